// Dock windows: panes that the docking frame places in its bars. A docked pane is a child of the
// frame and draws its caption in a strip above its client area.
#pragma once

#include "platform/dock/frame.h"

#include <algorithm>
#include <cstdlib>

namespace dockwins {

// A flat caption: the pane's text on the button face colour, a close button at its right end, a
// shadow line below.
class COutlookLikeCaption {
public:
    // Height of the caption strip, from the caption font.
    int GetHeight() const;
    // The close button within a caption strip.
    RECT GetCloseButtonRect(const RECT& caption) const;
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

// What the window-state manager keeps of a pane.
struct DockWindowState {
    bool docked = false;
    bool visible = false;
    // Where the pane is docked; while it is not docked, where it was last docked, when known.
    bool hasPosition = false;
    DockingPosition position;
    RECT floatRect = {};  // empty while it never floated
};

// What every pane shares: where it belongs, the requests it makes to its docking frame, and the
// moves between docked, floating and hidden.
template <class T, class TBase = CWindow, class TWinTraits = COutlookLikeTitleDockingWindowTraits>
class CDockingWindowBaseImpl : public CWindowImpl<T, TBase, TWinTraits> {
public:
    bool IsDocked() const { return (this->GetStyle() & WS_CHILD) != 0; }
    // Docked or floating; the frame being hidden or minimised does not count.
    bool IsVisible() const { return (this->GetStyle() & WS_VISIBLE) != 0; }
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
    // A docked pane remembers where it was, leaves its bar and waits, hidden, at its floating
    // rectangle; a floating one forgets any remembered place. The focus, when it was inside, goes
    // back to the window the frame names.
    virtual bool Hide()
    {
        bool hadFocus = HasFocusInside();
        if (IsDocked()) {
            RECT rect = GetFloatingRect();
            if (LeaveBar(true))
                this->SetWindowPos(nullptr, &rect, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        } else {
            m_hasLastDocked = false;
        }
        this->ShowWindow(SW_HIDE);
        if (hadFocus) {
            DockRequest request = {DockRequest::ReturnFocus, this->m_hWnd, {}};
            SendRequest(request);
        }
        return true;
    }
    // Back where it was docked, at the size it had, or floating where it is.
    virtual bool Show()
    {
        if (m_hasLastDocked) {
            DockRequest request = {DockRequest::Show, this->m_hWnd, m_lastDocked};
            return SendRequest(request);
        }
        ShowFloating(SW_SHOW);
        return true;
    }

    bool Toggle() { return IsVisible() ? Hide() : Show(); }

    // Leaves the bar (remembering where it was docked) and floats at rect, or at its floating
    // rectangle.
    bool Float(const RECT* rect = nullptr)
    {
        RECT target = rect ? *rect : GetFloatingRect();
        HWND focus = ::GetFocus();
        bool hadFocus = HasFocusInside();
        if (IsDocked() && !LeaveBar())
            return false;
        this->SetWindowPos(nullptr, &target, SWP_SHOWWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
        if (hadFocus && ::IsWindow(focus))
            ::SetFocus(focus);
        return true;
    }
    // Shows a pane that is not docked where it is (or, never floated, at a place of its own).
    void ShowFloating(int showCommand)
    {
        if (!IsDocked() && ::IsRectEmpty(&m_floatRect)) {
            RECT rect = GetFloatingRect();
            this->SetWindowPos(nullptr, &rect, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        this->ShowWindow(showCommand);
    }
    bool HasRememberedPosition() const { return m_hasLastDocked; }
    bool DockAtRememberedPosition() { return m_hasLastDocked && Dock(m_lastDocked); }

    // Where the pane floats: the rectangle it last floated at; before it ever floated, its docked
    // size a little below and right of where it is docked, or a default size near the frame, moved
    // off the other floating panes.
    RECT GetFloatingRect() const
    {
        if (!::IsRectEmpty(&m_floatRect))
            return m_floatRect;
        const int offset = 24;
        RECT rect = {0, 0, 200, 300};
        if (IsDocked()) {
            this->GetWindowRect(&rect);
        } else {
            if (m_hasLastDocked && m_lastDocked.width > 0 && m_lastDocked.height > 0)
                rect = {0, 0, static_cast<LONG>(m_lastDocked.width), static_cast<LONG>(m_lastDocked.height)};
            RECT frame = {0, 0, 0, 0};
            if (HWND owner = GetDockingFrame())
                ::GetWindowRect(owner, &frame);
            ::OffsetRect(&rect, frame.left - rect.left, frame.top - rect.top);
        }
        ::OffsetRect(&rect, offset, offset);
        DockRequest request = {DockRequest::FreePlace, this->m_hWnd, {}, nullptr, rect};
        return SendRequest(request) ? request.rect : rect;
    }

    bool GetDockingPosition(DockingPosition& position) const
    {
        DockRequest request = {DockRequest::GetPosition, this->m_hWnd, {}};
        if (!SendRequest(request))
            return false;
        position = request.position;
        return true;
    }

    DockWindowState GetDockState() const
    {
        DockWindowState state;
        state.visible = IsVisible();
        state.docked = IsDocked() && GetDockingPosition(state.position);
        state.hasPosition = state.docked || m_hasLastDocked;
        if (!state.docked && m_hasLastDocked)
            state.position = m_lastDocked;
        state.floatRect = m_floatRect;
        return state;
    }
    // Docks, floats or hides the pane as the state says. A pane that is not to be docked is taken
    // out of its bar first.
    void SetDockState(const DockWindowState& state)
    {
        m_floatRect = state.floatRect;
        m_hasLastDocked = state.hasPosition;
        if (state.hasPosition)
            m_lastDocked = state.position;
        if (state.docked && state.hasPosition && Dock(state.position))
            return;
        if (IsDocked())
            Undock();
        RECT rect = GetFloatingRect();
        this->SetWindowPos(nullptr, &rect, (state.visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    BEGIN_MSG_MAP(CDockingWindowBaseImpl)
        MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
        MESSAGE_HANDLER(WM_CLOSE, OnClose)
        MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
        MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    END_MSG_MAP()

    // A floating pane has no menu bar: F10, Alt alone and Alt+letter open its frame's menu, as they
    // do from a docked pane. Alt+Space keeps the pane's own system menu.
    LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        HWND frame = this->GetDockingFrame();
        if ((wParam & 0xFFF0) != SC_KEYMENU || lParam == ' ' || this->IsDocked() || !frame) {
            bHandled = FALSE;
            return 0;
        }
        return ::SendMessageA(frame, uMsg, wParam, lParam);
    }

    // A floating pane, a top-level window of its own, keeps the focus it had when it was deactivated
    // and has it again when it is activated; its frame learns where the activation went.
    LRESULT OnActivate(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        if (LOWORD(wParam) == WA_INACTIVE) {
            m_focus = HasFocusInside() ? ::GetFocus() : nullptr;
            DockRequest request = {DockRequest::Deactivated, this->m_hWnd, {}, reinterpret_cast<HWND>(lParam)};
            SendRequest(request);
        } else if (!HIWORD(wParam) && m_focus != this->m_hWnd && wtl::CanTakeFocusBack(this->m_hWnd, m_focus)) {
            ::SetFocus(m_focus);
            return 0;
        }
        bHandled = FALSE;
        return 0;
    }

    // Closing a pane only hides it.
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL&)
    {
        Hide();
        return 0;
    }
    LRESULT OnWindowPosChanged(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        if (!IsDocked() && this->IsWindowVisible() && !this->IsIconic() && !this->IsZoomed())
            this->GetWindowRect(&m_floatRect);
        bHandled = FALSE;
        return 0;
    }

protected:
    // Takes a docked pane out of its bar, remembering where it was docked. One that is being
    // hidden keeps its place in the bar.
    bool LeaveBar(bool hiding = false)
    {
        DockingPosition position;
        if (hiding) {
            DockRequest request = {DockRequest::Hide, this->m_hWnd, {}};
            if (!SendRequest(request))
                return false;
            position = request.position;
        } else if (!GetDockingPosition(position) || !Undock()) {
            return false;
        }
        m_lastDocked = position;
        m_hasLastDocked = true;
        return true;
    }
    bool HasFocusInside() const
    {
        HWND focus = ::GetFocus();
        return focus && (focus == this->m_hWnd || this->IsChild(focus));
    }
    bool SendRequest(DockRequest& request) const
    {
        HWND frame = GetDockingFrame();
        return frame && ::SendMessageA(frame, WMDF_DOCK, 0, reinterpret_cast<LPARAM>(&request)) != 0;
    }

    RECT m_floatRect = {};
    DockingPosition m_lastDocked;
    bool m_hasLastDocked = false;
    HWND m_focus = nullptr;  // while floating and deactivated
};

// A pane with a caption. While docked the caption lies in the non-client area, so the client area
// (what the pane's own content fills on WM_SIZE) is the space below it. Dragging the caption floats
// a docked pane and moves a floating one; dropped near the frame's left or right edge it docks
// there. A double click on the caption floats or docks it again; the close button hides it.
template <class T, class TBase = CWindow, class TWinTraits = COutlookLikeTitleDockingWindowTraits>
class CTitleDockingWindowImpl : public CDockingWindowBaseImpl<T, TBase, TWinTraits> {
public:
    typedef CDockingWindowBaseImpl<T, TBase, TWinTraits> baseClass;

    // How near the frame's left or right edge a dropped pane docks, in pixels.
    static constexpr int kDockZone = 24;

    typename TWinTraits::CCaption m_caption;

    BEGIN_MSG_MAP(CTitleDockingWindowImpl)
        MESSAGE_HANDLER(WM_NCCALCSIZE, OnNcCalcSize)
        MESSAGE_HANDLER(WM_NCPAINT, OnNcPaint)
        MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        MESSAGE_HANDLER(WM_NCLBUTTONDOWN, OnNcLButtonDown)
        MESSAGE_HANDLER(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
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
    bool IsDragging() const { return m_drag.active; }

    // Where a pane dropped at a screen point docks: near the frame's left or right edge, at the
    // height of the point. False elsewhere.
    bool GetDropPosition(POINT point, DockingPosition& position) const
    {
        HWND frame = this->GetDockingFrame();
        RECT client;
        if (!frame || !::GetClientRect(frame, &client))
            return false;
        ::MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
        if (point.y < client.top || point.y >= client.bottom || client.bottom <= client.top)
            return false;
        CDockingSide side;
        if (std::abs(point.x - client.left) <= kDockZone)
            side = CDockingSide::sLeft;
        else if (std::abs(point.x - client.right) <= kDockZone)
            side = CDockingSide::sRight;
        else
            return false;
        RECT window;
        this->GetWindowRect(&window);
        position.side = side;
        position.bar = 0;
        position.pctPos = static_cast<float>(point.y - client.top) / static_cast<float>(client.bottom - client.top);
        bool sameSide = this->m_hasLastDocked && int(this->m_lastDocked.side) == int(side);
        position.width = sameSide ? this->m_lastDocked.width : static_cast<unsigned>(window.right - window.left);
        position.height = static_cast<unsigned>(window.bottom - window.top);
        return true;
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
            POINT point = PointFromLParam(lParam);
            point.x -= window.left;
            point.y -= window.top;
            RECT caption = GetCaptionRect();
            RECT close = m_caption.GetCloseButtonRect(caption);
            if (::PtInRect(&close, point))
                return HTCLOSE;
            if (::PtInRect(&caption, point))
                return HTCAPTION;
        }
        bHandled = FALSE;
        return 0;
    }
    // A press on the caption starts a drag (and gives a docked pane the focus); a press on the
    // docked close button closes the pane.
    LRESULT OnNcLButtonDown(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        if (this->IsDocked() && wParam == HTCLOSE) {
            this->PostMessage(WM_CLOSE);
            return 0;
        }
        if (wParam != HTCAPTION || this->IsIconic() || this->IsZoomed()) {
            bHandled = FALSE;
            return 0;
        }
        if (this->IsDocked() && !this->IsChild(::GetFocus()))
            this->SetFocus();
        m_drag.active = true;
        m_drag.moved = false;
        m_drag.start = PointFromLParam(lParam);
        this->GetWindowRect(&m_drag.startRect);
        this->SetCapture();
        return 0;
    }
    LRESULT OnNcLButtonDblClk(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        if (wParam == HTCLOSE && this->IsDocked())
            return 0;
        if (wParam != HTCAPTION || this->IsIconic() || this->IsZoomed()) {
            bHandled = FALSE;
            return 0;
        }
        if (this->IsDocked())
            this->Float();
        else
            this->DockAtRememberedPosition();
        return 0;
    }
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
    {
        if (!m_drag.active) {
            bHandled = FALSE;
            return 0;
        }
        DragTo(ScreenPoint(lParam));
        return 0;
    }
    LRESULT OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
    {
        if (!m_drag.active) {
            bHandled = FALSE;
            return 0;
        }
        POINT point = ScreenPoint(lParam);
        DragTo(point);
        bool moved = m_drag.moved;
        m_drag.active = false;
        if (::GetCapture() == this->m_hWnd)
            ::ReleaseCapture();
        DockingPosition position;
        if (moved && !this->IsDocked() && GetDropPosition(point, position))
            this->Dock(position);
        return 0;
    }
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
    {
        if (reinterpret_cast<HWND>(lParam) != this->m_hWnd && !m_drag.floating)
            m_drag.active = false;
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

private:
    struct DragState {
        bool active = false;
        bool moved = false;
        bool floating = false;  // while a docked pane is being floated under the mouse
        POINT start = {};
        RECT startRect = {};
    };

    POINT ScreenPoint(LPARAM lParam) const
    {
        POINT point = PointFromLParam(lParam);
        this->ClientToScreen(&point);
        return point;
    }
    // Past the drag distance a docked pane floats where it was; the floating pane follows the mouse.
    void DragTo(POINT point)
    {
        int dx = point.x - m_drag.start.x;
        int dy = point.y - m_drag.start.y;
        if (!m_drag.moved) {
            if (std::abs(dx) < ::GetSystemMetrics(SM_CXDRAG) && std::abs(dy) < ::GetSystemMetrics(SM_CYDRAG))
                return;
            m_drag.moved = true;
            if (this->IsDocked()) {
                m_drag.floating = true;
                bool floated = this->Float(&m_drag.startRect);
                m_drag.floating = false;
                if (!floated) {
                    m_drag.active = false;
                    ::ReleaseCapture();
                    return;
                }
                this->SetCapture();
            }
        }
        this->SetWindowPos(nullptr, m_drag.startRect.left + dx, m_drag.startRect.top + dy, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    DragState m_drag;
};

}  // namespace dockwins
