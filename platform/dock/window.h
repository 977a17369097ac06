// Dock windows: panes that the docking frame places in its bars. A docked pane is a child of the
// frame and draws its caption in a strip above its client area.
#pragma once

#include "platform/dock/frame.h"

#include <algorithm>

namespace dockwins {

// A flat caption: the pane's text on the button face colour, a shadow line below.
class COutlookLikeCaption {
public:
    // Height of the caption strip, from the caption font.
    int GetHeight() const;
    void Draw(HDC dc, const RECT& rect, LPCSTR text) const;

private:
    mutable int m_height = 0;
};

template <class TCaption, DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
struct CDockingWindowTraits : CWinTraits<t_dwStyle, t_dwExStyle> {
    typedef TCaption CCaption;
};

typedef CDockingWindowTraits<COutlookLikeCaption,
                             WS_OVERLAPPEDWINDOW | WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                             WS_EX_TOOLWINDOW>
    COutlookLikeTitleDockingWindowTraits;

// What every pane shares: where it belongs and the requests it makes to its docking frame.
template <class T, class TBase = CWindow, class TWinTraits = COutlookLikeTitleDockingWindowTraits>
class CDockingWindowBaseImpl : public CWindowImpl<T, TBase, TWinTraits> {
public:
    bool IsDocked() const { return (this->GetStyle() & WS_CHILD) != 0; }
    // The frame whose bars the pane goes into: its parent while docked, its owner otherwise.
    HWND GetDockingFrame() const { return IsDocked() ? this->GetParent() : this->GetWindow(GW_OWNER); }

    virtual bool Undock()
    {
        DockRequest request = {DockRequest::Undock, this->m_hWnd, {}};
        return SendRequest(request);
    }
    virtual bool Dock(const DockingPosition& position)
    {
        DockRequest request = {DockRequest::Dock, this->m_hWnd, position};
        return SendRequest(request);
    }
    bool GetDockingPosition(DockingPosition& position) const
    {
        DockRequest request = {DockRequest::GetPosition, this->m_hWnd, {}};
        if (!SendRequest(request))
            return false;
        position = request.position;
        return true;
    }

    BEGIN_MSG_MAP(CDockingWindowBaseImpl)
    END_MSG_MAP()

private:
    bool SendRequest(DockRequest& request) const
    {
        HWND frame = GetDockingFrame();
        return frame && ::SendMessageA(frame, WMDF_DOCK, 0, reinterpret_cast<LPARAM>(&request)) != 0;
    }
};

// A pane with a caption. While docked the caption lies in the non-client area, so the client area
// (what the pane's own content fills on WM_SIZE) is the space below it.
template <class T, class TBase = CWindow, class TWinTraits = COutlookLikeTitleDockingWindowTraits>
class CTitleDockingWindowImpl : public CDockingWindowBaseImpl<T, TBase, TWinTraits> {
public:
    typedef CDockingWindowBaseImpl<T, TBase, TWinTraits> baseClass;

    typename TWinTraits::CCaption m_caption;

    BEGIN_MSG_MAP(CTitleDockingWindowImpl)
        MESSAGE_HANDLER(WM_NCCALCSIZE, OnNcCalcSize)
        MESSAGE_HANDLER(WM_NCPAINT, OnNcPaint)
        MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        MESSAGE_HANDLER(WM_NCLBUTTONDOWN, OnNcLButtonDown)
        MESSAGE_HANDLER(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
        MESSAGE_HANDLER(WM_SETTEXT, OnSetText)
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    // The caption strip in window coordinates (empty while not docked).
    RECT GetCaptionRect() const
    {
        RECT rect = {0, 0, 0, 0};
        if (!this->IsDocked())
            return rect;
        RECT window;
        this->GetWindowRect(&window);
        rect.right = window.right - window.left;
        rect.bottom = std::min<LONG>(m_caption.GetHeight(), window.bottom - window.top);
        return rect;
    }

    LRESULT OnNcCalcSize(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        if (!this->IsDocked()) {
            bHandled = FALSE;
            return 0;
        }
        RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
        rect->top = std::min<LONG>(rect->top + m_caption.GetHeight(), rect->bottom);
        return 0;
    }
    LRESULT OnNcPaint(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        if (!this->IsDocked()) {
            bHandled = FALSE;
            return 0;
        }
        char text[256] = "";
        this->GetWindowText(text, sizeof(text));
        RECT caption = GetCaptionRect();
        HDC dc = ::GetWindowDC(this->m_hWnd);
        if (dc) {
            m_caption.Draw(dc, caption, text);
            ::ReleaseDC(this->m_hWnd, dc);
        }
        return 0;
    }
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
    {
        if (this->IsDocked()) {
            RECT window;
            this->GetWindowRect(&window);
            POINT point = {static_cast<short>(LOWORD(lParam)) - window.left,
                           static_cast<short>(HIWORD(lParam)) - window.top};
            RECT caption = GetCaptionRect();
            if (::PtInRect(&caption, point))
                return HTCAPTION;
        }
        bHandled = FALSE;
        return 0;
    }
    // A press on the caption of a docked pane gives it the focus. (Dragging it out of its bar and
    // floating it on a double click belong here.)
    LRESULT OnNcLButtonDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        if (!this->IsDocked() || wParam != HTCAPTION) {
            bHandled = FALSE;
            return 0;
        }
        if (!this->IsChild(::GetFocus()))
            this->SetFocus();
        return 0;
    }
    LRESULT OnNcLButtonDblClk(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        if (!this->IsDocked() || wParam != HTCAPTION)
            bHandled = FALSE;
        return 0;
    }
    LRESULT OnSetText(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        LRESULT result = this->DefWindowProc(uMsg, wParam, lParam);
        if (this->IsDocked())
            ::RedrawWindow(this->m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
        return result;
    }
};

}  // namespace dockwins
