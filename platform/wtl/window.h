// The window layer's core: CWindow, window traits and classes, message maps and the window
// procedure that drives them, subclassing and superclassing, and the one hook that receives every
// C++ exception caught at an entry from Win32.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <olectl.h>  // OCM_* (reflected messages)

#include "platform/atl/cstring.h"
#include "platform/wtl/msgmap.h"

// Every window and dialog procedure of the layer catches what its handlers throw and hands it to
// this hook, inside the catch block (so `throw;` or std::current_exception() show the exception).
// `where` names the entry ("window procedure", "dialog procedure", "OnFinalMessage", ...). When the
// hook returns, the message counts as handled with result 0 (WM_CREATE: -1, WM_NCCREATE: FALSE, so
// that a window whose creation threw does not exist half-built). The default hook writes one line
// to stderr. A C++ exception must never unwind into the system's window code.
using UnhandledExceptionHandler = void (*)(const char* where);

// Installs the hook; null puts the default back. Returns the previous hook.
UnhandledExceptionHandler SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);

// For other entries from Win32 (thread procedures, sort and enumeration callbacks): call from
// inside a catch (...) block. Never throws.
void HandleUnhandledException(const char* where) noexcept;

namespace ModuleHelper {
// The instance windows are registered with and resources are loaded from (the program's unless
// CAppModule::Init was given another).
HINSTANCE GetModuleInstance();
HINSTANCE GetResourceInstance();
void SetInstances(HINSTANCE module, HINSTANCE resources);
}  // namespace ModuleHelper

// A rectangle argument that takes a RECT*, a RECT& or nothing.
class URect {
public:
    URect(LPRECT rect) : m_lpRect(rect) {}
    URect(RECT& rect) : m_lpRect(&rect) {}
    LPRECT m_lpRect;
};

// The point a mouse or context-menu message carries in its LPARAM: each coordinate is a signed
// 16-bit number, negative left of and above the window (or screen) it is measured from.
inline POINT PointFromLParam(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// A menu handle or a child-window id.
class UMenuOrID {
public:
    UMenuOrID(HMENU menu) : m_hMenu(menu) {}
    UMenuOrID(UINT id) : m_hMenu(reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))) {}
    UMenuOrID(int id) : m_hMenu(reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))) {}
    HMENU m_hMenu;
};

// A thin HWND wrapper: one-line forwards to the user functions.
class CWindow {
public:
    HWND m_hWnd = nullptr;

    // Default creation rectangle: the system chooses position and size.
    static inline RECT rcDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

    CWindow(HWND hWnd = nullptr) : m_hWnd(hWnd) {}
    CWindow& operator=(HWND hWnd) { m_hWnd = hWnd; return *this; }
    operator HWND() const { return m_hWnd; }

    static LPCSTR GetWndClassName() { return nullptr; }

    void Attach(HWND hWnd) { m_hWnd = hWnd; }
    HWND Detach() { HWND hWnd = m_hWnd; m_hWnd = nullptr; return hWnd; }

    HWND Create(LPCSTR className, HWND hWndParent, URect rect = nullptr, LPCSTR windowName = nullptr,
                DWORD style = 0, DWORD exStyle = 0, UMenuOrID menuOrID = 0U, LPVOID createParam = nullptr);
    BOOL DestroyWindow()
    {
        if (!::DestroyWindow(m_hWnd))
            return FALSE;
        m_hWnd = nullptr;
        return TRUE;
    }

    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    BOOL IsChild(HWND hWnd) const { return ::IsChild(m_hWnd, hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL ShowWindow(int cmdShow) { return ::ShowWindow(m_hWnd, cmdShow); }

    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }
    // Removes, then adds style bits; flags other than 0 also call SetWindowPos with them.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    LONG_PTR GetWindowLongPtr(int index) const { return ::GetWindowLongPtrA(m_hWnd, index); }
    LONG_PTR SetWindowLongPtr(int index, LONG_PTR value) { return ::SetWindowLongPtrA(m_hWnd, index, value); }

    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageA(m_hWnd, msg, wParam, lParam);
    }
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageA(m_hWnd, msg, wParam, lParam);
    }

    BOOL SetWindowText(LPCSTR text) { return ::SetWindowTextA(m_hWnd, text); }
    int GetWindowText(LPSTR buffer, int maxCount) const { return ::GetWindowTextA(m_hWnd, buffer, maxCount); }
    int GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
    void SetFont(HFONT font, BOOL redraw = TRUE)
    {
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
    }
    HFONT GetFont() const { return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)); }
    void SetRedraw(BOOL redraw = TRUE) { SendMessage(WM_SETREDRAW, static_cast<WPARAM>(redraw)); }

    HMENU GetMenu() const { return ::GetMenu(m_hWnd); }
    BOOL SetMenu(HMENU menu) { return ::SetMenu(m_hWnd, menu); }
    BOOL DrawMenuBar() { return ::DrawMenuBar(m_hWnd); }

    BOOL GetClientRect(LPRECT rect) const { return ::GetClientRect(m_hWnd, rect); }
    BOOL GetWindowRect(LPRECT rect) const { return ::GetWindowRect(m_hWnd, rect); }
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
    BOOL ClientToScreen(LPPOINT point) const { return ::ClientToScreen(m_hWnd, point); }
    BOOL ClientToScreen(LPRECT rect) const;
    BOOL ScreenToClient(LPPOINT point) const { return ::ScreenToClient(m_hWnd, point); }
    BOOL ScreenToClient(LPRECT rect) const;
    int MapWindowPoints(HWND hWndTo, LPPOINT points, UINT count) const
    {
        return ::MapWindowPoints(m_hWnd, hWndTo, points, count);
    }
    int MapWindowPoints(HWND hWndTo, LPRECT rect) const
    {
        return ::MapWindowPoints(m_hWnd, hWndTo, reinterpret_cast<LPPOINT>(rect), 2);
    }
    BOOL MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, x, y, width, height, repaint);
    }
    BOOL MoveWindow(LPCRECT rect, BOOL repaint = TRUE)
    {
        return ::MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
    }
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int cx, int cy, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, insertAfter, x, y, cx, cy, flags);
    }
    BOOL SetWindowPos(HWND insertAfter, LPCRECT rect, UINT flags)
    {
        return ::SetWindowPos(m_hWnd, insertAfter, rect->left, rect->top, rect->right - rect->left,
                              rect->bottom - rect->top, flags);
    }
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement) { return ::SetWindowPlacement(m_hWnd, placement); }
    // Centres over hWndCenter (the owner by default); over the work area when that window is hidden
    // or minimised; the result is kept inside the work area.
    BOOL CenterWindow(HWND hWndCenter = nullptr);

    BOOL Invalidate(BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, nullptr, erase); }
    BOOL InvalidateRect(LPCRECT rect, BOOL erase = TRUE) { return ::InvalidateRect(m_hWnd, rect, erase); }
    BOOL UpdateWindow() { return ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, rect, region, flags);
    }
    HDC GetDC() { return ::GetDC(m_hWnd); }
    HDC GetWindowDC() { return ::GetWindowDC(m_hWnd); }
    int ReleaseDC(HDC dc) { return ::ReleaseDC(m_hWnd, dc); }
    HDC BeginPaint(LPPAINTSTRUCT paint) { return ::BeginPaint(m_hWnd, paint); }
    void EndPaint(LPPAINTSTRUCT paint) { ::EndPaint(m_hWnd, paint); }

    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    HWND SetCapture() { return ::SetCapture(m_hWnd); }
    HWND GetParent() const { return ::GetParent(m_hWnd); }
    HWND SetParent(HWND newParent) { return ::SetParent(m_hWnd, newParent); }
    HWND GetWindow(UINT cmd) const { return ::GetWindow(m_hWnd, cmd); }
    HWND GetTopLevelParent() const;

    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongPtrA(m_hWnd, GWLP_ID, id)); }
    LRESULT SendDlgItemMessage(int id, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendDlgItemMessageA(m_hWnd, id, msg, wParam, lParam);
    }
    BOOL SetDlgItemText(int id, LPCSTR text) { return ::SetDlgItemTextA(m_hWnd, id, text); }
    UINT GetDlgItemText(int id, LPSTR buffer, int maxCount) const
    {
        return ::GetDlgItemTextA(m_hWnd, id, buffer, maxCount);
    }
    BOOL CheckDlgButton(int id, UINT check) { return ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr)
    {
        return ::SetTimer(m_hWnd, id, elapse, proc);
    }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK)
    {
        return ::MessageBoxA(m_hWnd, text, caption, type);
    }
};

// Default styles of a window implementation: used when Create is given style 0.
template <DWORD t_dwStyle = 0, DWORD t_dwExStyle = 0>
class CWinTraits {
public:
    static DWORD GetWndStyle(DWORD style) { return style == 0 ? t_dwStyle : style; }
    static DWORD GetWndExStyle(DWORD exStyle) { return exStyle == 0 ? t_dwExStyle : exStyle; }
};

typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0> CControlWinTraits;
typedef CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE>
    CFrameWinTraits;
typedef CWinTraits<0, 0> CNullTraits;

// A window class, registered in single-byte form (RegisterClassExA), so that the common controls
// send their parents the single-byte notifications (TVN_SELCHANGEDA and so on). With an original
// class name it registers a superclass of that class.
struct CWndClassInfo {
    WNDCLASSEXA m_wc;
    LPCSTR m_lpszOrigName;   // class to superclass, or null
    WNDPROC pWndProc;        // that class's procedure, once registered
    LPCSTR m_lpszCursorID;
    BOOL m_bSystemCursor;
    ATOM m_atom;
    char m_szAutoName[32];

    // Registers once; *superProc receives the procedure the window's default handling goes to.
    ATOM Register(WNDPROC* superProc);
};

// Declares the window class of a window implementation (name null: a generated name).
#define DECLARE_WND_CLASS(WndClassName)                                                        \
    DECLARE_WND_CLASS_EX(WndClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW)

// style: class style; bkgnd: a system colour index for the background brush, -1 for none.
#define DECLARE_WND_CLASS_EX(WndClassName, style, bkgnd)                                       \
    static CWndClassInfo& GetWndClassInfo()                                                    \
    {                                                                                          \
        static CWndClassInfo wc = {                                                            \
            {sizeof(WNDCLASSEXA), static_cast<UINT>(style), WindowProc, 0, 0, nullptr, nullptr,   \
             nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>((bkgnd) + 1)), nullptr,    \
             WndClassName, nullptr},                                                           \
            nullptr, nullptr, IDC_ARROW, TRUE, 0, ""};                                         \
        return wc;                                                                             \
    }

#define DECLARE_WND_SUPERCLASS(WndClassName, OrigWndClassName)                                 \
    static CWndClassInfo& GetWndClassInfo()                                                    \
    {                                                                                          \
        static CWndClassInfo wc = {                                                            \
            {sizeof(WNDCLASSEXA), 0, WindowProc, 0, 0, nullptr, nullptr, nullptr, nullptr,     \
             nullptr, WndClassName, nullptr},                                                  \
            OrigWndClassName, nullptr, nullptr, TRUE, 0, ""};                                  \
        return wc;                                                                             \
    }

namespace wtl {
namespace detail {

// Which object a window belongs to, per window procedure (tag), process-wide.
void BindWindow(HWND hWnd, const void* tag, void* object);
void* FindWindowObject(HWND hWnd, const void* tag);
void UnbindWindow(HWND hWnd, const void* tag);

// The object that the next window created on this thread for the given procedure belongs to:
// set around CreateWindowEx and the dialog calls, taken by the procedure's first message.
struct PendingCreation {
    const void* tag;
    void* object;
};
PendingCreation ExchangePendingCreation(PendingCreation pending);
void* TakePendingCreation(const void* tag);

class PendingCreationScope {
public:
    PendingCreationScope(const void* tag, void* object) : m_saved(ExchangePendingCreation({tag, object})) {}
    ~PendingCreationScope() { ExchangePendingCreation(m_saved); }
    PendingCreationScope(const PendingCreationScope&) = delete;
    PendingCreationScope& operator=(const PendingCreationScope&) = delete;

private:
    PendingCreation m_saved;
};

// The object of type T bound to hWnd for the procedure `tag`; on the window's first message, the
// object waiting for its creation, which is bound to it then. Null for a window of no object.
template <class T>
T* BindOnFirstMessage(HWND hWnd, const void* tag)
{
    T* self = static_cast<T*>(FindWindowObject(hWnd, tag));
    if (!self) {
        self = static_cast<T*>(TakePendingCreation(tag));
        if (self) {
            self->m_hWnd = hWnd;
            BindWindow(hWnd, tag, self);
        }
    }
    return self;
}

// WM_CTLCOLORMSGBOX to WM_CTLCOLORSTATIC.
bool IsControlColorMessage(UINT uMsg);

LRESULT ForwardNotifications(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
LRESULT ReflectNotifications(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled, HWND filter);
BOOL DefaultReflectionHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult);

// The result a message gets when its handler threw.
LRESULT ResultAfterException(UINT uMsg);

// The create rectangle as CreateWindowEx wants it (rcDefault gives CW_USEDEFAULT throughout).
void CreateGeometry(const RECT* rect, int& x, int& y, int& cx, int& cy);

}  // namespace detail
}  // namespace wtl

class CMessageMap {
public:
    virtual BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,
                                      DWORD dwMsgMapID) = 0;
};

// What window and dialog implementations share: the current message, forwarding, reflection.
template <class TBase = CWindow>
class CWindowImplRoot : public TBase, public CMessageMap {
public:
    enum { WINSTATE_DESTROYED = 0x00000001 };

    const MSG* m_pCurrentMsg = nullptr;
    DWORD m_dwState = 0;

    virtual ~CWindowImplRoot() = default;

    const MSG* GetCurrentMessage() const { return m_pCurrentMsg; }

    virtual void OnFinalMessage(HWND /*hWnd*/) {}

    LRESULT ForwardNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        return wtl::detail::ForwardNotifications(this->m_hWnd, uMsg, wParam, lParam, bHandled);
    }
    LRESULT ReflectNotifications(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled, HWND filter = nullptr)
    {
        return wtl::detail::ReflectNotifications(this->m_hWnd, uMsg, wParam, lParam, bHandled, filter);
    }
    static BOOL DefaultReflectionHandler(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
    {
        return wtl::detail::DefaultReflectionHandler(hWnd, uMsg, wParam, lParam, lResult);
    }

protected:
    // Makes msg the current message; answers the one it interrupts (null for an outermost message).
    const MSG* EnterMessage(const MSG& msg)
    {
        const MSG* previous = m_pCurrentMsg;
        m_pCurrentMsg = &msg;
        return previous;
    }

    // Runs the message map on msg; what a handler throws goes to the hook (at the entry `where`) and
    // leaves the message handled with resultOnThrow.
    BOOL RunMessageMap(const MSG& msg, LRESULT& result, const char* where, LRESULT resultOnThrow)
    {
        try {
            return this->ProcessWindowMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam, result, 0);
        } catch (...) {
            HandleUnhandledException(where);
            result = resultOnThrow;
            return TRUE;
        }
    }

    // Ends a message: once the window is destroyed, the object lets go of it only when the
    // outermost message of this window has returned, so that a handler that destroyed its own
    // window does not run on after OnFinalMessage. Answers the window let go of, or null when the
    // previous message is current again.
    HWND LeaveMessage(const MSG* previous, const void* tag)
    {
        if (!(m_dwState & WINSTATE_DESTROYED) || previous) {
            m_pCurrentMsg = previous;
            return nullptr;
        }
        m_dwState &= ~static_cast<DWORD>(WINSTATE_DESTROYED);
        HWND hWnd = this->m_hWnd;
        this->m_hWnd = nullptr;
        m_pCurrentMsg = nullptr;
        wtl::detail::UnbindWindow(hWnd, tag);
        return hWnd;
    }

    // OnFinalMessage may delete the object: nothing of it is touched after.
    void CallFinalMessage(HWND hWnd)
    {
        try {
            OnFinalMessage(hWnd);
        } catch (...) {
            HandleUnhandledException("OnFinalMessage");
        }
    }
};

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase> {
public:
    WNDPROC m_pfnSuperWindowProc = ::DefWindowProcA;

    ~CWindowImplBaseT() override
    {
        // The object goes before its window: detach, giving a subclassed window its procedure back.
        if (this->m_hWnd && wtl::detail::FindWindowObject(this->m_hWnd, BindingTag()) == this) {
            if (m_pfnSuperWindowProc != ::DefWindowProcA
                && reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(this->m_hWnd, GWLP_WNDPROC)) == WindowProc)
                ::SetWindowLongPtrA(this->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
            wtl::detail::UnbindWindow(this->m_hWnd, BindingTag());
        }
    }

    static DWORD GetWndStyle(DWORD style) { return TWinTraits::GetWndStyle(style); }
    static DWORD GetWndExStyle(DWORD exStyle) { return TWinTraits::GetWndExStyle(exStyle); }

    virtual WNDPROC GetWindowProc() { return WindowProc; }

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    HWND Create(HWND hWndParent, URect rect, LPCSTR windowName, DWORD style, DWORD exStyle, UMenuOrID menuOrID,
                ATOM atom, LPVOID createParam)
    {
        if (atom == 0 || this->m_hWnd)
            return nullptr;
        int x, y, cx, cy;
        wtl::detail::CreateGeometry(rect.m_lpRect, x, y, cx, cy);
        wtl::detail::PendingCreationScope pending(BindingTag(), static_cast<CWindowImplBaseT*>(this));
        HWND hWnd = ::CreateWindowExA(exStyle, MAKEINTATOM(atom), windowName, style, x, y, cx, cy, hWndParent,
                                      menuOrID.m_hMenu, ModuleHelper::GetModuleInstance(), createParam);
        return hWnd;
    }

    BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }

    // Takes over an existing window (a control): its messages come to this map first, then to its
    // own procedure.
    BOOL SubclassWindow(HWND hWnd)
    {
        if (this->m_hWnd || !::IsWindow(hWnd))
            return FALSE;
        if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == GetWindowProc())
            return FALSE;
        wtl::detail::BindWindow(hWnd, BindingTag(), static_cast<CWindowImplBaseT*>(this));
        this->m_hWnd = hWnd;
        WNDPROC old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetWindowProc())));
        if (!old) {
            wtl::detail::UnbindWindow(hWnd, BindingTag());
            this->m_hWnd = nullptr;
            return FALSE;
        }
        m_pfnSuperWindowProc = old;
        return TRUE;
    }

    // Gives the window its procedure back; refused (null) when another procedure was installed over
    // ours since, unless forced.
    HWND UnsubclassWindow(BOOL force = FALSE)
    {
        if (!this->m_hWnd)
            return nullptr;
        WNDPROC current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(this->m_hWnd, GWLP_WNDPROC));
        if (current != GetWindowProc() && !force)
            return nullptr;
        ::SetWindowLongPtrA(this->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
        m_pfnSuperWindowProc = ::DefWindowProcA;
        wtl::detail::UnbindWindow(this->m_hWnd, BindingTag());
        return this->Detach();
    }

    LRESULT DefWindowProc(UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        return ::CallWindowProcA(m_pfnSuperWindowProc, this->m_hWnd, uMsg, wParam, lParam);
    }
    // The default handling of the message being processed.
    LRESULT DefWindowProc()
    {
        const MSG* msg = this->m_pCurrentMsg;
        return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
    }

protected:
    static const void* BindingTag()
    {
        static const char tag = 0;
        return &tag;
    }
};

template <class TBase, class TWinTraits>
LRESULT CALLBACK CWindowImplBaseT<TBase, TWinTraits>::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CWindowImplBaseT* self = nullptr;
    try {
        self = wtl::detail::BindOnFirstMessage<CWindowImplBaseT>(hWnd, BindingTag());
    } catch (...) {
        HandleUnhandledException("window procedure");
        return wtl::detail::ResultAfterException(uMsg);
    }
    if (!self)
        return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);

    MSG msg = {hWnd, uMsg, wParam, lParam, 0, {0, 0}};
    const MSG* oldMsg = self->EnterMessage(msg);
    LRESULT result = 0;
    BOOL handled = self->RunMessageMap(msg, result, "window procedure", wtl::detail::ResultAfterException(uMsg));
    if (uMsg == WM_NCDESTROY) {
        WNDPROC ours = reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC));
        if (!handled)
            result = self->DefWindowProc(uMsg, wParam, lParam);
        if (self->m_pfnSuperWindowProc != ::DefWindowProcA
            && reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(hWnd, GWLP_WNDPROC)) == ours)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(self->m_pfnSuperWindowProc));
        self->m_dwState |= CWindowImplBaseT::WINSTATE_DESTROYED;
    } else if (!handled) {
        result = self->DefWindowProc(uMsg, wParam, lParam);
    }
    if (HWND hWndThis = self->LeaveMessage(oldMsg, BindingTag())) {
        self->m_pfnSuperWindowProc = ::DefWindowProcA;
        self->CallFinalMessage(hWndThis);
    }
    return result;
}

// A window implementation: T declares its message map and, optionally, its window class.
template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
public:
    DECLARE_WND_CLASS(nullptr)

    using CWindowImplBaseT<TBase, TWinTraits>::WindowProc;

    HWND Create(HWND hWndParent, URect rect = nullptr, LPCSTR windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, UMenuOrID menuOrID = 0U, LPVOID createParam = nullptr)
    {
        CWndClassInfo& info = T::GetWndClassInfo();
        // Over a control wrapper (TBase names a class) the window class is that control's superclass.
        if (!info.m_lpszOrigName && info.m_atom == 0)
            info.m_lpszOrigName = TBase::GetWndClassName();
        ATOM atom = info.Register(&this->m_pfnSuperWindowProc);
        if (!rect.m_lpRect)
            rect.m_lpRect = &TBase::rcDefault;
        return CWindowImplBaseT<TBase, TWinTraits>::Create(hWndParent, rect, windowName, T::GetWndStyle(style),
                                                            T::GetWndExStyle(exStyle), menuOrID, atom,
                                                            createParam);
    }
};
