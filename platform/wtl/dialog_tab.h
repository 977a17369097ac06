// A tab control whose tabs show child dialogs: the tab control holds a container window on its
// display area, and the container shows the page of the selected tab.
//
// The tab control's parent must reflect notifications back to it (REFLECT_NOTIFICATIONS): the
// container follows the reflected TCN_SELCHANGE. In a modal dialog the pages change by keys, as in
// any tabbed dialog: Ctrl+Tab and Ctrl+PgDn to the next, Ctrl+Shift+Tab and Ctrl+PgUp to the one
// before, round the ends.
#pragma once

#include "platform/wtl/misc.h"
#include "platform/wtl/window.h"

#include <algorithm>
#include <vector>

// Holds the pages (child windows, usually modeless dialogs) and shows one at a time.
template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CDlgContainerImpl : public CWindowImpl<T, TBase, TWinTraits> {
public:
    using CWindowImpl<T, TBase, TWinTraits>::WindowProc;
    DECLARE_WND_CLASS("WTL_DlgContainer")

    // Appends a page, hidden; answers its index.
    int AddPage(HWND page)
    {
        m_pages.push_back(page);
        ::ShowWindow(page, SW_HIDE);
        ::SetWindowLongA(page, GWL_EXSTYLE, ::GetWindowLongA(page, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
        return static_cast<int>(m_pages.size()) - 1;
    }

    // The page at an index, or null outside the pages.
    HWND GetPage(int index) const
    {
        return index >= 0 && index < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(index)] : nullptr;
    }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    int GetActivePageIndex() const { return m_activeIndex; }
    HWND GetActivePage() const { return m_activePage; }

    // Shows the page at an index and hides the one shown before; FALSE outside the pages.
    BOOL SetActivePage(int index)
    {
        HWND page = GetPage(index);
        if (!page)
            return FALSE;
        if (index == m_activeIndex)
            return TRUE;
        HWND previous = m_activePage;
        bool focusInside = previous && ::IsChild(this->m_hWnd, ::GetFocus());
        if (previous)
            ::SetWindowPos(previous, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        m_activePage = page;
        m_activeIndex = index;
        FitActivePage();
        ::SetWindowPos(page, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        if (!previous)
            this->SetFocus();
        else if (focusInside)
            FocusFirstControl();
        return TRUE;
    }

    BEGIN_MSG_MAP(CDlgContainerImpl)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        this->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL&)
    {
        FitActivePage();
        return 0;
    }
    // The page covers the whole client area.
    LRESULT OnEraseBkgnd(UINT, WPARAM, LPARAM, BOOL&) { return 1; }
    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
    {
        FocusFirstControl();
        return 0;
    }
    LRESULT OnCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        return m_activePage ? ::SendMessageA(m_activePage, uMsg, wParam, lParam) : 0;
    }

private:
    // The focus to the first tab stop of the page shown (its first window when it has none), not
    // to a group box the user cannot see focused.
    void FocusFirstControl()
    {
        if (!m_activePage)
            return;
        HWND first = ::GetNextDlgTabItem(m_activePage, nullptr, FALSE);
        if (!first)
            first = ::GetWindow(m_activePage, GW_CHILD);
        if (first)
            ::SetFocus(first);
    }
    void FitActivePage()
    {
        if (!m_activePage)
            return;
        RECT client;
        this->GetClientRect(&client);
        ::SetWindowPos(m_activePage, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    std::vector<HWND> m_pages;
    HWND m_activePage = nullptr;
    int m_activeIndex = -1;
};

class CDlgContainerCtrl : public CDlgContainerImpl<CDlgContainerCtrl> {
};

// Takes over an existing tab control (SubclassWindow) and creates the container on it.
template <class T, class TContainer = CDlgContainerCtrl, class TBase = CWindow,
          class TWinTraits = CControlWinTraits>
class CDialogTabImpl : public CWindowImpl<T, TBase, TWinTraits> {
public:
    using CWindowImpl<T, TBase, TWinTraits>::DefaultReflectionHandler;

    static LPCSTR GetWndClassName() { return WC_TABCONTROLA; }

    ~CDialogTabImpl() { WatchPageKeys(false); }

    BOOL SubclassWindow(HWND hWnd)
    {
        if (!CWindowImpl<T, TBase, TWinTraits>::SubclassWindow(hWnd))
            return FALSE;
        m_hWndContainer = m_container.Create(this->m_hWnd, CWindow::rcDefault);
        this->ModifyStyleEx(0, WS_EX_CONTROLPARENT);
        WatchPageKeys(true);
        return TRUE;
    }

    // A key for a window of the dialog: a page key selects its page and is consumed (TRUE), unless
    // the window with the key wants every key itself.
    BOOL TranslatePageKey(const MSG* msg)
    {
        if (!msg || msg->message != WM_KEYDOWN || !this->IsWindow() || ::GetKeyState(VK_CONTROL) >= 0
            || ::GetKeyState(VK_MENU) < 0 || ::GetAncestor(msg->hwnd, GA_ROOT) != ::GetAncestor(this->m_hWnd, GA_ROOT))
            return FALSE;
        int step = 0;
        switch (msg->wParam) {
        case VK_TAB:
            step = ::GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
            break;
        case VK_NEXT:
            step = 1;
            break;
        case VK_PRIOR:
            step = -1;
            break;
        default:
            return FALSE;
        }
        LPARAM message = reinterpret_cast<LPARAM>(msg);
        if (::SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, message) & DLGC_WANTMESSAGE)
            return FALSE;
        int count = GetItemCount();
        if (count > 1)
            SelectTab((GetCurSel() + step + count) % count);
        return TRUE;
    }

    TContainer& GetContainer() { return m_container; }

    int GetItemCount() const { return static_cast<int>(this->SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(this->SendMessage(TCM_GETCURSEL)); }

    // Inserts a tab that shows the page; the page moves into the container.
    BOOL AddTab(int index, const TCITEMA* item, HWND page)
    {
        ::SetParent(page, m_hWndContainer);
        m_container.AddPage(page);
        int inserted = static_cast<int>(
            this->SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
        PlaceContainer();
        return inserted != -1;
    }

    // Selects a tab and shows its page. The stock control does not notify a selection made by
    // the program, so the notification is sent here, through the parent's reflection.
    BOOL SelectTab(int index)
    {
        if (index < 0 || index >= GetItemCount())
            return FALSE;
        this->SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index));
        NMHDR notify = {this->m_hWnd, static_cast<UINT_PTR>(this->GetDlgCtrlID()), static_cast<UINT>(TCN_SELCHANGE)};
        ::SendMessageA(this->GetParent(), WM_NOTIFY, notify.idFrom, reinterpret_cast<LPARAM>(&notify));
        return TRUE;
    }

    BEGIN_MSG_MAP(CDialogTabImpl)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        REFLECTED_NOTIFY_CODE_HANDLER(TCN_SELCHANGE, OnSelChange)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        WatchPageKeys(false);
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        LRESULT result = this->DefWindowProc(uMsg, wParam, lParam);
        PlaceContainer();
        return result;
    }
    // Only the strip around the display area: the container paints the rest.
    LRESULT OnEraseBkgnd(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT client;
        this->GetClientRect(&client);
        RECT display = DisplayRect();
        int saved = ::SaveDC(dc);
        ::ExcludeClipRect(dc, display.left, display.top, display.right, display.bottom);
        FillSysColorRect(dc, client, COLOR_BTNFACE);
        ::RestoreDC(dc, saved);
        return 1;
    }
    LRESULT OnCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        m_container.SendMessage(uMsg, wParam, lParam);
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnSelChange(int, LPNMHDR, BOOL&)
    {
        m_container.SetActivePage(GetCurSel());
        return 0;
    }

private:
    // A modal dialog's loop hands its keys to the message filters before the dialog manager takes
    // Tab for the focus: one filter of this thread serves every tab control that watches.
    static std::vector<CDialogTabImpl*>& Watchers()
    {
        static std::vector<CDialogTabImpl*> watchers;
        return watchers;
    }
    static HHOOK& Hook()
    {
        static HHOOK hook = nullptr;
        return hook;
    }
    void WatchPageKeys(bool watch)
    {
        std::vector<CDialogTabImpl*>& watchers = Watchers();
        auto found = std::find(watchers.begin(), watchers.end(), this);
        if (watch && found == watchers.end())
            watchers.push_back(this);
        else if (!watch && found != watchers.end())
            watchers.erase(found);
        HHOOK& hook = Hook();
        if (!watchers.empty() && !hook)
            hook = ::SetWindowsHookExA(WH_MSGFILTER, OnFilteredMessage, nullptr, ::GetCurrentThreadId());
        else if (watchers.empty() && hook) {
            ::UnhookWindowsHookEx(hook);
            hook = nullptr;
        }
    }
    static LRESULT CALLBACK OnFilteredMessage(int code, WPARAM wParam, LPARAM lParam)
    {
        try {
            const MSG* msg = reinterpret_cast<const MSG*>(lParam);
            if (code == MSGF_DIALOGBOX) {
                // A copy: a page change may end a watch.
                std::vector<CDialogTabImpl*> watchers = Watchers();
                for (CDialogTabImpl* watcher : watchers)
                    if (watcher->TranslatePageKey(msg))
                        return TRUE;
            }
        } catch (...) {
            HandleUnhandledException("dialog message filter");
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    RECT DisplayRect() const
    {
        RECT rect;
        this->GetClientRect(&rect);
        this->SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    void PlaceContainer()
    {
        if (!m_hWndContainer)
            return;
        RECT display = DisplayRect();
        ::SetWindowPos(m_hWndContainer, nullptr, display.left, display.top, display.right - display.left,
                       display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    TContainer m_container;
    HWND m_hWndContainer = nullptr;
};

class CDialogTabCtrl : public CDialogTabImpl<CDialogTabCtrl> {
};
