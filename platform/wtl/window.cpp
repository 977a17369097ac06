/*
 * Provides the shared runtime beneath the window templates: reporting of exceptions caught in
 * callbacks through a replaceable hook, lookup of the module and resource instances, a locked map
 * from (window, tag) pairs to objects, and a per-thread slot that hands an object from the code
 * creating a window to that window's first messages. It also routes control notifications either
 * up to the parent (forwarding) or back to the sending control at OCM__BASE plus the message
 * (reflection). The rest registers window classes, including superclasses of existing ones, and
 * implements CWindow helpers. ExchangePendingCreation must fill the slot before the window is
 * created so that TakePendingCreation can claim it, once, with the matching tag.
 */
#include "platform/wtl/window.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Rethrows the exception being handled to learn its type, so it may only be called from inside a
// catch block; a bare throw with no active exception calls std::terminate.
void DefaultExceptionHandler(const char* where)
{
    std::string what = "an exception that is not a std::exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "Unhandled exception in %s: %s\n", where ? where : "?", what.c_str());
    std::fflush(stderr);
}

// Null means DefaultExceptionHandler is used; the atomic lets the hook be swapped while other
// threads report exceptions.
std::atomic<UnhandledExceptionHandler> g_exceptionHandler{nullptr};

// Null means GetModuleInstance falls back to the executable's handle, and GetResourceInstance
// falls back to the module.
HINSTANCE g_moduleInstance = nullptr;
HINSTANCE g_resourceInstance = nullptr;

std::mutex g_bindingsLock;
// Keyed by window and tag, so one window can carry several objects, one per tag.
std::map<std::pair<HWND, const void*>, void*> g_bindings;

// Each thread has its own slot, so windows created at the same time on different threads never
// take each other's objects.
thread_local wtl::detail::PendingCreation t_pending = {nullptr, nullptr};

// Depth-first search below parent for a window with the given control id.
HWND FindDescendantById(HWND parent, int id)
{
    // Checks each child and then its whole subtree before moving to the next sibling, so with
    // repeated ids the first match in that order wins.
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id)
            return child;
        if (HWND found = FindDescendantById(child, id))
            return found;
    }
    return nullptr;
}

// The control an owner-draw or parent-notify message names by id: with a filter, only that window.
HWND ChildById(HWND hWnd, int id, HWND filter)
{
    // IsChild accepts any descendant, so a filter deeper than the direct children still matches
    // when its id agrees.
    if (filter)
        return ::GetDlgCtrlID(filter) == id && ::IsChild(hWnd, filter) ? filter : nullptr;
    // Forwarded messages come from controls further down than the direct children.
    HWND child = ::GetDlgItem(hWnd, id);
    return child ? child : FindDescendantById(hWnd, id);
}

// The messages a control sends its parent: the ones the layer forwards and reflects.
bool IsNotificationMessage(UINT uMsg)
{
    switch (uMsg) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return true;
    default:
        return wtl::detail::IsControlColorMessage(uMsg);
    }
}

// The control that sent a message the layer forwards or reflects; null for other messages.
HWND ReflectionSource(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, HWND filter)
{
    switch (uMsg) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam);  // null for menus and accelerators
    case WM_NOTIFY:
        return lParam ? reinterpret_cast<LPNMHDR>(lParam)->hwndFrom : nullptr;
    case WM_PARENTNOTIFY:
        // Only creation and destruction carry the child's handle in lParam; for other events the
        // control is looked up by the id in wParam's high word.
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
            return reinterpret_cast<HWND>(lParam);
        return ChildById(hWnd, HIWORD(wParam), filter);
    // A zero wParam means a menu item sent the message, so there is no control to reflect to.
    case WM_DRAWITEM:
        return wParam && lParam ? reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)->hwndItem : nullptr;
    // MEASUREITEMSTRUCT holds no window handle, so the control is found by its CtlID.
    case WM_MEASUREITEM:
        return wParam && lParam
                   ? ChildById(hWnd, static_cast<int>(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->CtlID), filter)
                   : nullptr;
    case WM_COMPAREITEM:
        return wParam && lParam ? reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem : nullptr;
    case WM_DELETEITEM:
        return wParam && lParam ? reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem : nullptr;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return reinterpret_cast<HWND>(lParam);
    default:
        return wtl::detail::IsControlColorMessage(uMsg) ? reinterpret_cast<HWND>(lParam) : nullptr;
    }
}

// ModifyStyle and ModifyStyleEx: index is GWL_STYLE or GWL_EXSTYLE.
BOOL ModifyStyleBits(HWND hWnd, int index, DWORD remove, DWORD add, UINT flags)
{
    // Returns FALSE without writing when nothing changes; for example, removing and adding the
    // same bit 0x10 from a style that has it leaves it equal.
    DWORD style = static_cast<DWORD>(::GetWindowLongA(hWnd, index));
    DWORD newStyle = (style & ~remove) | add;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLongA(hWnd, index, static_cast<LONG>(newStyle));
    // The move, size and z-order are all suppressed, so SetWindowPos only applies the extra flags,
    // such as a frame change.
    if (flags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

}  // namespace

UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler)
{
    // The previous hook is returned so that the caller can put it back.
    return g_exceptionHandler.exchange(handler);
}

void HandleUnhandledException(const char* where) noexcept
{
    // The function is noexcept, so anything escaping it would call std::terminate; both attempts
    // are therefore wrapped.
    UnhandledExceptionHandler handler = g_exceptionHandler.load();
    try {
        (handler ? handler : DefaultExceptionHandler)(where);
    } catch (...) {
        // A hook that throws must not let that escape either.
        try {
            DefaultExceptionHandler(where);
        } catch (...) {
        }
    }
}

namespace ModuleHelper {

HINSTANCE GetModuleInstance()
{
    return g_moduleInstance ? g_moduleInstance : ::GetModuleHandleA(nullptr);
}

HINSTANCE GetResourceInstance()
{
    return g_resourceInstance ? g_resourceInstance : GetModuleInstance();
}

void SetInstances(HINSTANCE module, HINSTANCE resources)
{
    // These are plain globals written without a lock, unlike the exception hook.
    g_moduleInstance = module;
    g_resourceInstance = resources;
}

}  // namespace ModuleHelper

namespace wtl {
namespace detail {

bool IsControlColorMessage(UINT uMsg)
{
    switch (uMsg) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        return true;
    default:
        return false;
    }
}

void BindWindow(HWND hWnd, const void* tag, void* object)
{
    std::lock_guard<std::mutex> lock(g_bindingsLock);
    // A second binding for the same window and tag replaces the first.
    g_bindings[{hWnd, tag}] = object;
}

void* FindWindowObject(HWND hWnd, const void* tag)
{
    std::lock_guard<std::mutex> lock(g_bindingsLock);
    auto it = g_bindings.find({hWnd, tag});
    return it == g_bindings.end() ? nullptr : it->second;
}

void UnbindWindow(HWND hWnd, const void* tag)
{
    std::lock_guard<std::mutex> lock(g_bindingsLock);
    g_bindings.erase({hWnd, tag});
}

PendingCreation ExchangePendingCreation(PendingCreation pending)
{
    // The previous slot is returned so that a nested creation can restore the outer one
    // afterwards.
    PendingCreation previous = t_pending;
    t_pending = pending;
    return previous;
}

void* TakePendingCreation(const void* tag)
{
    // Only the matching tag claims the object, and claiming clears the slot, so each pending
    // object is handed out once.
    if (!t_pending.object || t_pending.tag != tag)
        return nullptr;
    void* object = t_pending.object;
    t_pending = {nullptr, nullptr};
    return object;
}

LRESULT ForwardNotifications(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The parent's result becomes this message's result, and bHandled stays set.
    if (IsNotificationMessage(uMsg))
        return ::SendMessageA(::GetParent(hWnd), uMsg, wParam, lParam);
    bHandled = FALSE;
    return 0;
}

LRESULT ReflectNotifications(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled, HWND filter)
{
    HWND source = ReflectionSource(hWnd, uMsg, wParam, lParam, filter);
    // With a filter, only notifications from that one control are reflected; everything else is
    // left to later handlers.
    if (!source || (filter && source != filter)) {
        bHandled = FALSE;
        return 1;
    }
    // The control receives, for example, OCM_DRAWITEM, which is what COwnerDraw maps to DrawItem.
    return ::SendMessageA(source, OCM__BASE + uMsg, wParam, lParam);
}

BOOL DefaultReflectionHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // A reflected message the control did not handle gets default processing of the original
    // message.
    if (uMsg < OCM__BASE || !IsNotificationMessage(uMsg - OCM__BASE))
        return FALSE;
    lResult = ::DefWindowProcA(hWnd, uMsg - OCM__BASE, wParam, lParam);
    return TRUE;
}

LRESULT ResultAfterException(UINT uMsg)
{
    // Returning -1 from WM_CREATE or FALSE from WM_NCCREATE makes CreateWindowEx fail, so a window
    // whose creation handler threw is not created.
    switch (uMsg) {
    case WM_CREATE:
        return -1;
    case WM_NCCREATE:
        return FALSE;
    default:
        return 0;
    }
}

void CreateGeometry(const RECT* rect, int& x, int& y, int& cx, int& cy)
{
    // A rect of {10, 20, 110, 70} gives x 10, y 20, cx 100 and cy 50; a null rect or a left of
    // CW_USEDEFAULT lets the system place and size the window.
    if (!rect || rect->left == CW_USEDEFAULT) {
        x = y = cx = cy = CW_USEDEFAULT;
        return;
    }
    x = rect->left;
    y = rect->top;
    cx = rect->right - rect->left;
    cy = rect->bottom - rect->top;
}

}  // namespace detail
}  // namespace wtl

ATOM CWndClassInfo::Register(WNDPROC* superProc)
{
    // Registration happens once per class-info object; later calls reuse the cached atom.
    if (m_atom == 0) {
        HINSTANCE instance = ModuleHelper::GetModuleInstance();
        if (m_lpszOrigName) {
            WNDCLASSEXA original = {};
            original.cbSize = sizeof(original);
            // System classes are found with a null instance, and classes registered by this module
            // are found with its handle.
            if (!::GetClassInfoExA(nullptr, m_lpszOrigName, &original)
                && !::GetClassInfoExA(instance, m_lpszOrigName, &original))
                return 0;
            // The original procedure is kept so that the superclass procedure can pass messages on
            // to it, and it is handed out through superProc.
            pWndProc = original.lpfnWndProc;
            WNDPROC ours = m_wc.lpfnWndProc;
            LPCSTR name = m_wc.lpszClassName;
            m_wc = original;
            m_wc.cbSize = sizeof(m_wc);
            // Everything else about the original class is copied, but the new class is registered
            // local to this module.
            m_wc.style &= ~static_cast<UINT>(CS_GLOBALCLASS);
            m_wc.lpfnWndProc = ours;
            m_wc.hInstance = instance;
            m_wc.lpszClassName = name;
        } else {
            m_wc.hInstance = instance;
            if (m_lpszCursorID)
                m_wc.hCursor = ::LoadCursorA(m_bSystemCursor ? nullptr : instance, m_lpszCursorID);
        }
        if (!m_wc.lpszClassName) {
            // A name built from this object's address differs for each class-info object in the
            // process.
            std::snprintf(m_szAutoName, sizeof(m_szAutoName), "Korvi:%p", static_cast<void*>(this));
            m_wc.lpszClassName = m_szAutoName;
        }
        m_atom = ::RegisterClassExA(&m_wc);
        if (!m_atom) {
            // Already registered under this name (by another implementation): use that class.
            WNDCLASSEXA existing = {};
            existing.cbSize = sizeof(existing);
            // On success GetClassInfoExA returns the class atom, so the existing class's atom is
            // cached instead of zero.
            m_atom = static_cast<ATOM>(::GetClassInfoExA(instance, m_wc.lpszClassName, &existing));
        }
    }
    // superProc is filled on every call, not only on the call that registers the class.
    if (m_lpszOrigName && superProc)
        *superProc = pWndProc;
    return m_atom;
}

HWND CWindow::Create(LPCSTR className, HWND hWndParent, URect rect, LPCSTR windowName, DWORD style, DWORD exStyle,
                     UMenuOrID menuOrID, LPVOID createParam)
{
    int x, y, cx, cy;
    wtl::detail::CreateGeometry(rect.m_lpRect, x, y, cx, cy);
    m_hWnd = ::CreateWindowExA(exStyle, className, windowName, style, x, y, cx, cy, hWndParent, menuOrID.m_hMenu,
                               ModuleHelper::GetModuleInstance(), createParam);
    return m_hWnd;
}

int CWindow::GetWindowText(CString& text) const
{
    int length = ::GetWindowTextLengthA(m_hWnd);
    // Reserves room for the terminator; ReleaseBuffer then sets the length to what was actually
    // copied, which can be less if the text shrank in between.
    char* buffer = text.GetBuffer(length + 1);
    int copied = ::GetWindowTextA(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer(copied);
    return copied;
}

BOOL CWindow::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleBits(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWindow::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

BOOL CWindow::ClientToScreen(LPRECT rect) const
{
    // A RECT is laid out as two POINTs, top-left then bottom-right, so converting both points
    // converts the rectangle.
    return ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(rect))
           && ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(rect) + 1);
}

BOOL CWindow::ScreenToClient(LPRECT rect) const
{
    return ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(rect))
           && ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(rect) + 1);
}

HWND CWindow::GetTopLevelParent() const
{
    HWND hWnd = m_hWnd;
    // Climbs past every window styled WS_CHILD; the result is null if the chain ends without
    // reaching a window that is not a child.
    while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

BOOL CWindow::CenterWindow(HWND hWndCenter)
{
    DWORD style = GetStyle();
    bool child = (style & WS_CHILD) != 0;
    // By default a child is centred over its parent and a top-level window over its owner, which
    // may be null.
    if (!hWndCenter)
        hWndCenter = child ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);

    RECT own;
    ::GetWindowRect(m_hWnd, &own);
    RECT area;
    RECT center;
    // For a child, everything is in its parent's client coordinates, and the parent's client area
    // bounds the result.
    if (child) {
        HWND parent = ::GetParent(m_hWnd);
        ::GetClientRect(parent, &area);
        if (hWndCenter) {
            ::GetWindowRect(hWndCenter, &center);
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&center), 2);
        } else {
            center = area;
        }
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&own), 2);
    } else {
        MONITORINFO monitor = {};
        monitor.cbSize = sizeof(monitor);
        HMONITOR handle = ::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST);
        // If the monitor cannot be queried, the work area from SystemParametersInfo is used
        // instead.
        if (!::GetMonitorInfoA(handle, &monitor))
            ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
        area = monitor.rcWork;
        // A hidden or minimized window is ignored, and the work area is centred on instead.
        if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
            ::GetWindowRect(hWndCenter, &center);
        else
            center = area;
    }

    int width = own.right - own.left;
    int height = own.bottom - own.top;
    // Centre 0..1000 with width 300 gives x = 500 - 150 = 350; if area.right is 400, the next
    // check moves it to 100.
    int x = (center.left + center.right) / 2 - width / 2;
    int y = (center.top + center.bottom) / 2 - height / 2;
    if (x + width > area.right)
        x = area.right - width;
    // The left and top checks run last, so a window larger than the area lines up with its left
    // and top edges.
    if (x < area.left)
        x = area.left;
    if (y + height > area.bottom)
        y = area.bottom - height;
    if (y < area.top)
        y = area.top;
    // The -1 sizes are ignored because SWP_NOSIZE is set.
    return ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
