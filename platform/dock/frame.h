// The docking frame: a frame window whose client area gives room to docked panes in bars along
// its edges, with splitters the user can drag.
#pragma once

#include "platform/dock/manager.h"
#include "platform/wtl/frame.h"
#include "platform/wtl/misc.h"

#include <climits>
#include <vector>

namespace dockwins {

// Requests to the docking frame from its panes: wParam 0, lParam a DockRequest*, result TRUE when
// done.
enum { WMDF_DOCK = WM_USER + 1 };

struct DockRequest {
    // ReturnFocus: the pane, which had the focus, has been hidden. Hide: a docked pane leaves its
    // bar to be hidden, keeping its place there (position out); Show: it comes back (position in).
    // Deactivated: the floating pane lost the activation to the window named by other. FreePlace:
    // where the pane floats at rect's size near rect, covering no other floating pane (rect in
    // and out).
    enum Code { Dock = 1, Undock = 2, GetPosition = 3, ReturnFocus = 4, Hide = 5, Show = 6, Deactivated = 7,
                FreePlace = 8 };
    UINT code;
    HWND hWnd;
    DockingPosition position;  // in for Dock and Show, out for GetPosition and Hide
    HWND other = nullptr;  // for Deactivated
    RECT rect = {};        // for FreePlace, in screen coordinates
};

// A splitter of a fixed thickness, drawn in the button face colour.
template <int t_thickness>
struct CSimpleSplitterBar {
    static int GetThickness() { return t_thickness; }
};

template <class TSplitterBar, DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
struct CDockingFrameTraitsT : CWinTraits<t_dwStyle, t_dwExStyle> {
    typedef TSplitterBar CSplitterBar;
};

typedef CDockingFrameTraitsT<CSimpleSplitterBar<5>, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                             WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>
    CDockingFrameTraits;

template <class T, class TBase = CWindow, class TWinTraits = CDockingFrameTraits>
class CDockingFrameImpl : public CFrameWindowImpl<T, TBase, TWinTraits> {
public:
    typedef CFrameWindowImpl<T, TBase, TWinTraits> baseClass;

    CDockingFrameImpl() : m_docker(TWinTraits::CSplitterBar::GetThickness()) {}

    // Called once the frame window exists, before panes are docked. No styles are defined yet.
    void InitializeDockingFrame(DWORD /*style*/ = 0) { m_docker.SetFrame(this->m_hWnd); }

    template <class TPane>
    bool DockWindow(TPane& pane, CDockingSide side, unsigned bar, float pctPos, unsigned width, unsigned height)
    {
        return DockWindow(pane.m_hWnd, side, bar, pctPos, width, height);
    }
    bool DockWindow(HWND pane, CDockingSide side, unsigned bar, float pctPos, unsigned width, unsigned height)
    {
        DockingPosition position;
        position.side = side;
        position.bar = bar;
        position.pctPos = pctPos;
        position.width = width;
        position.height = height;
        position.index = UINT_MAX;  // after the panes that start where it does
        return DockWindow(pane, position);
    }
    bool DockWindow(HWND pane, const DockingPosition& position)
    {
        if (!m_docker.GetFrame())
            m_docker.SetFrame(this->m_hWnd);
        if (!m_docker.DockWindow(pane, position))
            return false;
        static_cast<T*>(this)->UpdateLayout(FALSE);
        return true;
    }
    bool UndockWindow(HWND pane)
    {
        if (!m_docker.UndockWindow(pane))
            return false;
        static_cast<T*>(this)->UpdateLayout(FALSE);
        return true;
    }
    // A docked pane that is hidden keeps its place and share in its bar, where Show puts it back.
    bool HideDockedWindow(HWND pane, DockingPosition& position)
    {
        if (!m_docker.HideWindow(pane, position))
            return false;
        static_cast<T*>(this)->UpdateLayout(FALSE);
        return true;
    }
    bool ShowDockedWindow(HWND pane, const DockingPosition& position)
    {
        if (!m_docker.ShowWindow(pane, position))
            return false;
        static_cast<T*>(this)->UpdateLayout(FALSE);
        return true;
    }
    bool GetDockingPosition(HWND pane, DockingPosition& position) const
    {
        return m_docker.GetDockingPosition(pane, position);
    }
    // The panes docked as in a layout taken before, at their shares of their bars.
    void SetLayout(const CDockingManager::Layout& layout)
    {
        m_docker.SetLayout(layout);
        static_cast<T*>(this)->UpdateLayout(FALSE);
    }
    CDockingManager& GetDockingManager() { return m_docker; }

    // The window that takes the focus back from a pane that had it and was hidden. A frame that
    // follows the focus answers the window that had it before the pane; null: the frame itself.
    HWND GetFocusAfterHiding(HWND /*pane*/) const { return nullptr; }

    // Whether a window is one of the frame's panes while it is a top-level window of its own
    // (floating or hidden); a dialog the frame owns is not.
    bool IsFloatingPane(HWND hWnd) const
    {
        return m_docker.IsPane(hWnd) && !(::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD);
    }
    // The frame and its floating panes, which the activation moves between as within one program.
    bool IsOwnTopLevel(HWND hWnd) const { return hWnd && (hWnd == this->m_hWnd || IsFloatingPane(hWnd)); }

    // The accelerators, then the system keys of every window of the frame, floating panes included.
    BOOL PreTranslateMessage(MSG* pMsg)
    {
        if (baseClass::PreTranslateMessage(pMsg))
            return TRUE;
        HWND root = ::GetAncestor(pMsg->hwnd, GA_ROOT);
        const bool floating = root != this->m_hWnd && IsFloatingPane(root);
        if (root != this->m_hWnd && !floating)
            return FALSE;
        if (pMsg->message == WM_SYSKEYDOWN || pMsg->message == WM_SYSKEYUP) {
            // The system opens the menu bar when F10 or Alt alone is let go and closes the window on
            // Alt+F4, provided the default handling of the window the keys are for sees them; Wine's
            // tree view takes them as keys of its own. So the system has them here, and no control
            // does. Translated first, Alt+letter and Alt+Space still come as WM_SYSCHAR.
            ::TranslateMessage(pMsg);
            if (floating && pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F4
                && (HIWORD(pMsg->lParam) & KF_ALTDOWN)) {
                // The system would close the pane, the window the keys are in; Alt+F4 closes the
                // program, as from a docked pane. The pane's own close is its caption's button.
                this->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
                return TRUE;
            }
            ::DefWindowProcA(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        // A floating pane has no menu bar, and the system looks for one only up the parent chain,
        // which ends at the pane: Alt+letter typed in a control of the pane opens the frame's menu
        // here, as it does from a docked pane. (F10 and Alt alone reach the pane itself, which
        // passes them on.)
        if (!floating || pMsg->message != WM_SYSCHAR || !(HIWORD(pMsg->lParam) & KF_ALTDOWN)
            || !IsMenuMnemonic(pMsg->wParam))
            return FALSE;
        this->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, pMsg->wParam);
        return TRUE;
    }
    // Alt+Space opens the window's own system menu; Alt+Tab and Alt+Esc are not menu keys.
    static bool IsMenuMnemonic(WPARAM ch) { return ch != 0 && ch != ' ' && ch != '\t' && ch != 0x1B; }

    // Bars of the frame first, then the docked panes; the client window takes the rest.
    void UpdateLayout(BOOL resizeBars = TRUE)
    {
        RECT rect;
        this->GetClientRect(&rect);
        this->UpdateBarsPosition(rect, resizeBars);
        this->PlaceClient(m_docker.Arrange(rect));
    }

    BEGIN_MSG_MAP(CDockingFrameImpl)
        MESSAGE_HANDLER(WMDF_DOCK, OnDockRequest)
        MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(ActivatePaneMessage(), OnActivatePane)
        MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        MESSAGE_HANDLER(WM_ENABLE, OnEnable)
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    LRESULT OnDockRequest(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        DockRequest* request = reinterpret_cast<DockRequest*>(lParam);
        if (!request)
            return FALSE;
        switch (request->code) {
        case DockRequest::Dock:
            return DockWindow(request->hWnd, request->position);
        case DockRequest::Undock:
            return UndockWindow(request->hWnd);
        case DockRequest::GetPosition:
            return m_docker.GetDockingPosition(request->hWnd, request->position);
        case DockRequest::Hide:
            return HideDockedWindow(request->hWnd, request->position);
        case DockRequest::Show:
            return ShowDockedWindow(request->hWnd, request->position);
        case DockRequest::FreePlace:
            request->rect = m_docker.PlaceFloating(request->hWnd, request->rect);
            return TRUE;
        case DockRequest::Deactivated:
            if (!IsOwnTopLevel(request->other))
                m_activeAway = request->hWnd;
            return TRUE;
        case DockRequest::ReturnFocus: {
            HWND pane = request->hWnd;
            HWND target = static_cast<T*>(this)->GetFocusAfterHiding(pane);
            if (!target || !::IsWindow(target) || !::IsWindowVisible(target) || target == pane
                || ::IsChild(pane, target))
                target = this->m_hWnd;
            ::SetFocus(target);
            return TRUE;
        }
        default:
            return FALSE;
        }
    }
    LRESULT OnSetCursor(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        if (reinterpret_cast<HWND>(wParam) == this->m_hWnd && LOWORD(lParam) == HTCLIENT) {
            POINT point;
            ::GetCursorPos(&point);
            this->ScreenToClient(&point);
            if (HCURSOR cursor = m_docker.GetCursor(point)) {
                ::SetCursor(cursor);
                return TRUE;
            }
        }
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
    {
        if (!m_docker.BeginTrack(PointFromLParam(lParam))) {
            bHandled = FALSE;
            return 0;
        }
        this->SetCapture();
        return 0;
    }
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
    {
        if (!m_docker.IsTracking()) {
            bHandled = FALSE;
            return 0;
        }
        if (m_docker.Track(PointFromLParam(lParam)))
            static_cast<T*>(this)->UpdateLayout(FALSE);
        return 0;
    }
    LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        if (!m_docker.IsTracking()) {
            bHandled = FALSE;
            return 0;
        }
        OnMouseMove(uMsg, wParam, lParam, bHandled);
        m_docker.EndTrack();
        if (::GetCapture() == this->m_hWnd)
            ::ReleaseCapture();
        return 0;
    }
    LRESULT OnCaptureChanged(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
    {
        if (reinterpret_cast<HWND>(lParam) != this->m_hWnd)
            m_docker.EndTrack();
        bHandled = FALSE;
        return 0;
    }
    // Raised when it is activated, the frame would cover its floating panes; some time after, they
    // are put back above it. A dialog or message the frame owns takes the activation from the frame
    // or from a floating pane, each of which keeps its own focus; when it ends, the system activates
    // the frame, and a pane that was active before then takes the activation back.
    LRESULT OnActivate(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        HWND other = reinterpret_cast<HWND>(lParam);
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (!IsOwnTopLevel(other))
                m_activeAway = this->m_hWnd;
        } else {
            this->SetTimer(kRaiseTimer, kRaiseDelayMs);
            if (other && ::GetWindow(other, GW_OWNER) == this->m_hWnd && !IsFloatingPane(other)
                && IsFloatingPane(m_activeAway) && wtl::CanTakeFocusBack(m_activeAway, m_activeAway)) {
                // Once the frame's own activation is over.
                m_paneToActivate = m_activeAway;
                this->PostMessage(ActivatePaneMessage());
            }
        }
        bHandled = FALSE;
        return 0;
    }
    // So it may be when it is brought to the top without activation, as a modal dialog it owns
    // does to show it (SW_SHOWNA).
    LRESULT OnWindowPosChanged(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
    {
        const WINDOWPOS* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (position && !(position->flags & SWP_NOZORDER))
            this->SetTimer(kRaiseTimer, kRaiseDelayMs);
        bHandled = FALSE;
        return 0;
    }
    // The focus stays on the frame itself until a pane about to be activated has it.
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        bHandled = m_paneToActivate != nullptr;
        return 0;
    }
    LRESULT OnActivatePane(UINT, WPARAM, LPARAM, BOOL&)
    {
        HWND pane = m_paneToActivate;
        m_paneToActivate = nullptr;
        // Something else was activated meanwhile.
        if (::GetActiveWindow() != this->m_hWnd)
            return 0;
        if (IsFloatingPane(pane) && wtl::CanTakeFocusBack(pane, pane))
            ::SetActiveWindow(pane);
        else
            this->RestoreFocus();
        return 0;
    }
    LRESULT OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        if (wParam != kRaiseTimer) {
            bHandled = FALSE;
            return 0;
        }
        this->KillTimer(kRaiseTimer);
        RaiseOwnedWindows();
        return 0;
    }
    // Wine without a window manager raises the frame, on the screen, above the windows it owns
    // (floating panes, a dialog it shows), while its window order still has them above it. Down
    // and up again, each is restacked above it; raising one alone changes nothing in the window
    // order and is not passed on to the screen. The lowest goes first, so that they keep their
    // order among themselves and a dialog stays above the panes. Topmost windows (tooltips, menus)
    // stay above anyway, and sent to the bottom they would lose their place.
    void RaiseOwnedWindows()
    {
        std::vector<HWND> owned;  // from the top down
        ::EnumThreadWindows(::GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&owned));
        const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
            if (::GetWindow(*it, GW_OWNER) != this->m_hWnd || !::IsWindowVisible(*it)
                || (::GetWindowLongA(*it, GWL_EXSTYLE) & WS_EX_TOPMOST))
                continue;
            ::SetWindowPos(*it, HWND_BOTTOM, 0, 0, 0, 0, flags);
            ::SetWindowPos(*it, HWND_TOP, 0, 0, 0, 0, flags);
        }
    }
    // A modal dialog or message box owned by the frame disables it, and with it its docked panes;
    // the floating ones, top-level windows of their own, go with it, so that nothing of the frame
    // answers meanwhile.
    LRESULT OnEnable(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        std::vector<HWND> windows;
        ::EnumThreadWindows(::GetCurrentThreadId(), CollectOwned, reinterpret_cast<LPARAM>(&windows));
        for (HWND hWnd : windows)
            if (::GetWindow(hWnd, GW_OWNER) == this->m_hWnd && m_docker.IsPane(hWnd))
                ::EnableWindow(hWnd, wParam != 0);
        bHandled = FALSE;
        return 0;
    }
    // Splitters and any uncovered area; the children clip themselves out.
    LRESULT OnPaint(UINT, WPARAM, LPARAM, BOOL&)
    {
        PAINTSTRUCT paint;
        HDC dc = this->BeginPaint(&paint);
        FillSysColorRect(dc, paint.rcPaint, COLOR_BTNFACE);
        this->EndPaint(&paint);
        return 0;
    }

protected:
    // The top-level windows of the thread in their order, to be filtered by the caller.
    static BOOL CALLBACK CollectOwned(HWND hWnd, LPARAM windows)
    {
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hWnd);
        return TRUE;
    }

    enum : UINT_PTR { kRaiseTimer = 0x4B44 };
    static const UINT kRaiseDelayMs = 100;

    // Posted to the frame itself: a pane takes the activation back once the frame's is done.
    static UINT ActivatePaneMessage()
    {
        static const UINT message = ::RegisterWindowMessageA("dockwins.ActivatePane");
        return message;
    }

    CDockingManager m_docker;
    // The frame or the floating pane that was active when the program last lost the activation.
    HWND m_activeAway = nullptr;
    HWND m_paneToActivate = nullptr;
};

}  // namespace dockwins
