// The frame window (status bar, client window, layout, menu prompts), the update-UI map of menu
// check states, the multi-pane status bar and the command bar in its least form.
#pragma once

#include "platform/wtl/controls.h"
#include "platform/wtl/resource_ids.h"
#include "platform/wtl/window.h"

#include <vector>

enum { ID_DEFAULT_PANE = 0 };

// A status bar whose parts are named by ids; the default pane (id 0) takes the width the others
// leave. Usually takes over an existing status bar with SubclassWindow.
class CMultiPaneStatusBarCtrl : public CWindowImpl<CMultiPaneStatusBarCtrl, CStatusBarCtrl> {
public:
    DECLARE_WND_SUPERCLASS("KorviMultiPaneStatusBar", STATUSCLASSNAMEA)

    // With setText, each pane shows its string resource (the default pane: "Ready").
    BOOL SetPanes(const int* paneIds, int count, bool setText = true);
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    int GetPaneIndex(int paneId) const;
    BOOL SetPaneText(int paneId, LPCSTR text, int type = 0);
    BOOL GetPaneText(int paneId, CString& text) const;
    // Width of a pane other than the default one (100 pixels unless set).
    BOOL SetPaneWidth(int paneId, int width);
    void UpdatePanesLayout();

    BEGIN_MSG_MAP(CMultiPaneStatusBarCtrl)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()

    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    std::vector<int> m_panes;
    std::vector<int> m_widths;
};

#define ATL_SIMPLE_CMDBAR_PANE_STYLE                                                             \
    (WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | CCS_NODIVIDER | CCS_NORESIZE    \
     | CCS_NOPARENTALIGN)

// The command bar in its least form: an empty child window of no size that keeps the images of a
// toolbar resource by command id. It is not part of the frame's layout and attaches no menu; the
// frame keeps its standard menu bar.
class CCommandBarCtrl : public CWindowImpl<CCommandBarCtrl> {
public:
    DECLARE_WND_CLASS_EX("KorviCommandBar", 0, -1)

    CCommandBarCtrl() = default;
    ~CCommandBarCtrl() override;
    CCommandBarCtrl(const CCommandBarCtrl&) = delete;
    CCommandBarCtrl& operator=(const CCommandBarCtrl&) = delete;

    // Loads toolbar resource `id` (its button command ids) and the bitmap of the same id (its
    // images, the light grey of the toolbar bitmaps transparent). FALSE when either is missing.
    BOOL LoadImages(UINT id);
    HIMAGELIST GetImageList() const { return m_images; }
    // The image of a command, or -1.
    int GetImageIndex(UINT commandId) const;

    BEGIN_MSG_MAP(CCommandBarCtrl)
    END_MSG_MAP()

private:
    HIMAGELIST m_images = nullptr;
    std::vector<UINT> m_commands;
};

// Menu items whose check and enabled states the frame keeps; applied when a popup menu opens.
class CUpdateUIBase {
public:
    enum : WORD {
        UPDUI_MENUPOPUP = 0x0001,
        UPDUI_MENUBAR = 0x0002,
        UPDUI_ENABLED = 0x0000,
        UPDUI_DISABLED = 0x0100,
        UPDUI_CHECKED = 0x0200,
    };
    struct UIMapEntry {
        WORD m_nID;
        WORD m_wType;
    };

    // nCheck: 0 unchecked, otherwise checked. FALSE for an id not in the map.
    BOOL UISetCheck(int nID, int nCheck);
    BOOL UISetCheck(int nID, bool bCheck) { return UISetCheck(nID, bCheck ? 1 : 0); }
    BOOL UIEnable(int nID, BOOL bEnable);
    // The UPDUI_* state bits of an id; 0 for an id not in the map.
    DWORD UIGetState(int nID) const;
    // Puts the states into the items of a menu (and its submenus) that carry the map's ids.
    void UIUpdateMenu(HMENU menu) const;

    BEGIN_MSG_MAP(CUpdateUIBase)
        MESSAGE_HANDLER(WM_INITMENUPOPUP, OnInitMenuPopup)
    END_MSG_MAP()

    LRESULT OnInitMenuPopup(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

protected:
    void SetUIMap(const UIMapEntry* map);

private:
    int Find(int nID) const;

    const UIMapEntry* m_pUIMap = nullptr;
    std::vector<WORD> m_states;
};

template <class T>
class CUpdateUI : public CUpdateUIBase {
public:
    CUpdateUI() { SetUIMap(T::GetUpdateUIMap()); }
};

#define BEGIN_UPDATE_UI_MAP(thisClass)                                                         \
    static const CUpdateUIBase::UIMapEntry* GetUpdateUIMap()                                   \
    {                                                                                          \
        static const CUpdateUIBase::UIMapEntry theMap[] = {
#define UPDATE_ELEMENT(nID, wType) {static_cast<WORD>(nID), static_cast<WORD>(wType)},
#define END_UPDATE_UI_MAP()                                                                    \
        {static_cast<WORD>(-1), 0}};                                                           \
        return theMap;                                                                         \
    }

// A frame's window class: the common resource id names its title string, menu, accelerators and
// icon.
struct CFrameWndClassInfo : CWndClassInfo {
    UINT m_uCommonResourceID;

    ATOM Register(WNDPROC* superProc);
};

#define DECLARE_FRAME_WND_CLASS(WndClassName, uCommonResourceID)                               \
    DECLARE_FRAME_WND_CLASS_EX(WndClassName, uCommonResourceID, 0, COLOR_WINDOW)

#define DECLARE_FRAME_WND_CLASS_EX(WndClassName, uCommonResourceID, style, bkgnd)              \
    static CFrameWndClassInfo& GetWndClassInfo()                                               \
    {                                                                                          \
        static CFrameWndClassInfo wc = {                                                       \
            {{sizeof(WNDCLASSEXA), static_cast<UINT>(style), WindowProc, 0, 0, nullptr, nullptr,  \
              nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>((bkgnd) + 1)), nullptr,   \
              WndClassName, nullptr},                                                          \
             nullptr, nullptr, IDC_ARROW, TRUE, 0, ""},                                        \
            static_cast<UINT>(uCommonResourceID)};                                             \
        return wc;                                                                             \
    }

namespace wtl {
namespace detail {
// Status-bar text for WM_MENUSELECT: the item's string resource up to its first newline in the
// simple mode while a menu is open, the normal panes again when it closes.
void ShowMenuPrompt(HWND statusBar, WPARAM wParam, LPARAM lParam);
// Moves the status bar to the bottom of its parent and draws all of it again: moved, it would keep
// what it drew at its old width, its size grip among it. The grip shows only with sizeGrip.
void FitStatusBar(HWND statusBar, bool sizeGrip);
}  // namespace detail

// Whether a window that had the focus inside a window can have it back: it is still there, shown
// and enabled.
inline bool CanTakeFocusBack(HWND container, HWND hWnd)
{
    return hWnd && ::IsWindow(hWnd) && (hWnd == container || ::IsChild(container, hWnd)) && ::IsWindowVisible(hWnd)
           && ::IsWindowEnabled(hWnd);
}
}  // namespace wtl

template <class TBase = CWindow, class TWinTraits = CFrameWinTraits>
class CFrameWindowImplBase : public CWindowImplBaseT<TBase, TWinTraits> {
public:
    HWND m_hWndToolBar = nullptr;
    HWND m_hWndStatusBar = nullptr;
    HWND m_hWndClient = nullptr;
    HACCEL m_hAccel = nullptr;
    // Whether the status bar was made with a size grip.
    bool m_statusBarGrip = false;
    // The window inside the frame that had the focus when the frame was last deactivated (by a
    // dialog, another program): it has it again when the frame gets the focus back.
    HWND m_hWndFocus = nullptr;

    BOOL CreateSimpleStatusBar(LPCSTR text,
                               DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | SBARS_SIZEGRIP,
                               UINT id = ATL_IDW_STATUS_BAR)
    {
        m_hWndStatusBar = ::CreateStatusWindowA(static_cast<LONG>(style), text, this->m_hWnd, id);
        m_statusBarGrip = (style & SBARS_SIZEGRIP) != 0;
        return m_hWndStatusBar != nullptr;
    }
    BOOL CreateSimpleStatusBar(UINT textId = ATL_IDS_IDLEMESSAGE,
                               DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | SBARS_SIZEGRIP,
                               UINT id = ATL_IDW_STATUS_BAR)
    {
        char text[256] = "";
        ::LoadStringA(ModuleHelper::GetResourceInstance(), textId, text, sizeof(text));
        return CreateSimpleStatusBar(text, style, id);
    }

    // Takes the toolbar (top) and status bar (bottom) out of rect; with resizeBars they are first
    // told to fit the frame.
    void UpdateBarsPosition(RECT& rect, BOOL resizeBars = TRUE)
    {
        if (m_hWndToolBar && (::GetWindowLongA(m_hWndToolBar, GWL_STYLE) & WS_VISIBLE)) {
            if (resizeBars)
                ::SendMessageA(m_hWndToolBar, WM_SIZE, 0, 0);
            RECT bar;
            ::GetWindowRect(m_hWndToolBar, &bar);
            rect.top += bar.bottom - bar.top;
        }
        if (m_hWndStatusBar && (::GetWindowLongA(m_hWndStatusBar, GWL_STYLE) & WS_VISIBLE)) {
            // No grip on a maximised frame: it cannot be sized.
            if (resizeBars)
                wtl::detail::FitStatusBar(m_hWndStatusBar, m_statusBarGrip && !this->IsZoomed());
            RECT bar;
            ::GetWindowRect(m_hWndStatusBar, &bar);
            rect.bottom -= bar.bottom - bar.top;
        }
        if (rect.bottom < rect.top)
            rect.bottom = rect.top;
    }

    // The client window takes what the bars (and anything else) left of the frame.
    void PlaceClient(const RECT& rest)
    {
        if (m_hWndClient)
            ::SetWindowPos(m_hWndClient, nullptr, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // The frame's accelerators.
    BOOL PreTranslateMessage(MSG* pMsg)
    {
        return m_hAccel && ::TranslateAcceleratorA(this->m_hWnd, m_hAccel, pMsg);
    }

    // The focus back to the window inside the frame that had it before the frame lost it; to the
    // client window when none did, or when that one is gone, hidden or disabled.
    void RestoreFocus()
    {
        HWND target = m_hWndFocus;
        if (!wtl::CanTakeFocusBack(this->m_hWnd, target) || target == this->m_hWnd)
            target = m_hWndClient && ::IsWindowVisible(m_hWndClient) ? m_hWndClient : nullptr;
        if (target)
            ::SetFocus(target);
    }

    BEGIN_MSG_MAP(CFrameWindowImplBase)
        MESSAGE_HANDLER(WM_MENUSELECT, OnMenuSelect)
        MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    END_MSG_MAP()

    LRESULT OnMenuSelect(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        bHandled = FALSE;
        if (m_hWndStatusBar)
            wtl::detail::ShowMenuPrompt(m_hWndStatusBar, wParam, lParam);
        return 1;
    }
    LRESULT OnActivate(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            m_hWndFocus = focus && this->IsChild(focus) ? focus : nullptr;
        }
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        RestoreFocus();
        bHandled = FALSE;
        return 1;
    }
    // A top-level frame ends the message loop when it goes: WM_QUIT with exit code 1.
    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        if ((this->GetStyle() & (WS_CHILD | WS_POPUP)) == 0)
            ::PostQuitMessage(1);
        bHandled = FALSE;
        return 1;
    }
};

template <class T, class TBase = CWindow, class TWinTraits = CFrameWinTraits>
class CFrameWindowImpl : public CFrameWindowImplBase<TBase, TWinTraits> {
public:
    typedef CFrameWindowImplBase<TBase, TWinTraits> baseClass;
    using baseClass::WindowProc;

    DECLARE_FRAME_WND_CLASS(nullptr, 0)

    HWND Create(HWND hWndParent = nullptr, URect rect = nullptr, LPCSTR windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, HMENU menu = nullptr, LPVOID createParam = nullptr)
    {
        ATOM atom = T::GetWndClassInfo().Register(&this->m_pfnSuperWindowProc);
        if (!rect.m_lpRect)
            rect.m_lpRect = &TBase::rcDefault;
        return baseClass::Create(hWndParent, rect, windowName, T::GetWndStyle(style), T::GetWndExStyle(exStyle),
                                 menu, atom, createParam);
    }

    // Creates the frame from its common resource id: title string (up to 255 characters), menu,
    // then the accelerator table, which PreTranslateMessage uses.
    HWND CreateEx(HWND hWndParent = nullptr, URect rect = nullptr, DWORD style = 0, DWORD exStyle = 0,
                  LPVOID createParam = nullptr)
    {
        HINSTANCE resources = ModuleHelper::GetResourceInstance();
        UINT id = T::GetWndClassInfo().m_uCommonResourceID;
        char title[256] = "";
        ::LoadStringA(resources, id, title, sizeof(title));
        HMENU menu = ::LoadMenuA(resources, MAKEINTRESOURCEA(id));
        HWND hWnd = Create(hWndParent, rect, title, style, exStyle, menu, createParam);
        if (hWnd)
            this->m_hAccel = ::LoadAcceleratorsA(resources, MAKEINTRESOURCEA(id));
        else if (menu)
            ::DestroyMenu(menu);
        return hWnd;
    }

    // Bars first, the client window takes the rest.
    void UpdateLayout(BOOL resizeBars = TRUE)
    {
        RECT rect;
        this->GetClientRect(&rect);
        this->UpdateBarsPosition(rect, resizeBars);
        this->PlaceClient(rect);
    }

    BEGIN_MSG_MAP(CFrameWindowImpl)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    LRESULT OnSize(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        if (wParam != SIZE_MINIMIZED)
            static_cast<T*>(this)->UpdateLayout();
        bHandled = FALSE;
        return 1;
    }
    // The client window covers the background.
    LRESULT OnEraseBackground(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        if (this->m_hWndClient)
            return 1;
        bHandled = FALSE;
        return 0;
    }
};
