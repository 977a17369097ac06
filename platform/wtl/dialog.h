// Dialogs: modal and modeless, from a dialog resource (T::IDD) or from a template built in memory.
#pragma once

#include "platform/wtl/window.h"

template <class TBase = CWindow>
class CDialogImplBaseT : public CWindowImplRoot<TBase> {
public:
    ~CDialogImplBaseT() override
    {
        // Unbinds only while the window is still bound to this object under the dialog tag, so a
        // window since bound to another object keeps that binding.
        if (this->m_hWnd && wtl::detail::FindWindowObject(this->m_hWnd, BindingTag()) == this)
            wtl::detail::UnbindWindow(this->m_hWnd, BindingTag());
    }

    // Virtual, so a derived class can supply another procedure; every creation call passes
    // whatever it returns.
    virtual DLGPROC GetDialogProc() { return DialogProc; }

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

    // A dialog has no default handling of its own here: the dialog manager does it.
    LRESULT DefWindowProc() { return 0; }
    LRESULT DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }

    BOOL EndDialog(int result) { return ::EndDialog(this->m_hWnd, result); }
    BOOL MapDialogRect(LPRECT rect) const { return ::MapDialogRect(this->m_hWnd, rect); }
    BOOL GotoDlgCtrl(HWND control)
    {
        // lParam TRUE makes wParam the handle of the control to focus, not a next/previous flag.
        return static_cast<BOOL>(this->SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE));
    }

    // From a template in memory (single-byte dialog functions, so the dialog is a single-byte window).
    INT_PTR DoModalIndirect(HWND hWndParent, LPCDLGTEMPLATEA dialogTemplate, LPARAM initParam = 0)
    {
        // The scope lives until the dialog call returns, and it uses the same tag that
        // DialogProc's BindOnFirstMessage uses to find this object.
        wtl::detail::PendingCreationScope pending(BindingTag(), static_cast<CDialogImplBaseT*>(this));
        return ::DialogBoxIndirectParamA(ModuleHelper::GetModuleInstance(), dialogTemplate, hWndParent,
                                         GetDialogProc(), initParam);
    }
    HWND CreateIndirect(HWND hWndParent, LPCDLGTEMPLATEA dialogTemplate, LPARAM initParam = 0)
    {
        // A wrapper that already holds a window creates nothing and answers null; modal calls have
        // no such check.
        if (this->m_hWnd)
            return nullptr;
        wtl::detail::PendingCreationScope pending(BindingTag(), static_cast<CDialogImplBaseT*>(this));
        return ::CreateDialogIndirectParamA(ModuleHelper::GetModuleInstance(), dialogTemplate, hWndParent,
                                            GetDialogProc(), initParam);
    }

protected:
    // Resource dialogs load from the resource instance, while in-memory templates use the module
    // instance; Init sets both to the same handle.
    INT_PTR DoModalResource(UINT id, HWND hWndParent, LPARAM initParam)
    {
        wtl::detail::PendingCreationScope pending(BindingTag(), static_cast<CDialogImplBaseT*>(this));
        return ::DialogBoxParamA(ModuleHelper::GetResourceInstance(), MAKEINTRESOURCEA(id), hWndParent,
                                 GetDialogProc(), initParam);
    }
    HWND CreateResource(UINT id, HWND hWndParent, LPARAM initParam)
    {
        if (this->m_hWnd)
            return nullptr;
        wtl::detail::PendingCreationScope pending(BindingTag(), static_cast<CDialogImplBaseT*>(this));
        return ::CreateDialogParamA(ModuleHelper::GetResourceInstance(), MAKEINTRESOURCEA(id), hWndParent,
                                    GetDialogProc(), initParam);
    }

    // The address of a function-local static is distinct for each TBase specialization, and it
    // keys dialog bindings apart from others.
    static const void* BindingTag()
    {
        static const char tag = 0;
        return &tag;
    }
};

template <class TBase>
INT_PTR CALLBACK CDialogImplBaseT<TBase>::DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    CDialogImplBaseT* self = nullptr;
    try {
        // Exceptions must not leave the system callback: they are reported and FALSE lets the
        // dialog manager handle the message.
        self = wtl::detail::BindOnFirstMessage<CDialogImplBaseT>(hWnd, BindingTag());
    } catch (...) {
        HandleUnhandledException("dialog procedure");
        return FALSE;
    }
    // No object is bound to the window, so the dialog manager handles the message.
    if (!self)
        return FALSE;

    MSG msg = {hWnd, uMsg, wParam, lParam, 0, {0, 0}};
    // The previous current message is kept so LeaveMessage can restore it after a message sent
    // from inside a handler.
    const MSG* oldMsg = self->EnterMessage(msg);
    LRESULT result = 0;
    BOOL handled = self->RunMessageMap(msg, result, "dialog procedure", 0);
    // For most messages the procedure answers TRUE/FALSE and the real result goes to
    // DWLP_MSGRESULT; the cases below answer the result itself.
    INT_PTR answer = handled;
    if (handled) {
        switch (uMsg) {
        // These messages answer through the procedure's own result.
        case WM_COMPAREITEM:
        // Example: a WM_CTLCOLORSTATIC handler's brush is answered directly, while a WM_NOTIFY
        // result of 1 is stored in DWLP_MSGRESULT with TRUE answered.
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_INITDIALOG:
        case WM_QUERYDRAGICON:
            answer = static_cast<INT_PTR>(result);
            break;
        default:
            if (wtl::detail::IsControlColorMessage(uMsg))
                answer = static_cast<INT_PTR>(result);
            else if (uMsg != WM_NCDESTROY)
                ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, result);
            break;
        }
    }
    // Set before LeaveMessage so that call sees the window as gone; any handle it answers goes to
    // CallFinalMessage.
    if (uMsg == WM_NCDESTROY)
        self->m_dwState |= CDialogImplBaseT::WINSTATE_DESTROYED;
    if (HWND hWndThis = self->LeaveMessage(oldMsg, BindingTag()))
        self->CallFinalMessage(hWndThis);
    return answer;
}

// A dialog on the resource T::IDD.
template <class T, class TBase = CWindow>
class CDialogImpl : public CDialogImplBaseT<TBase> {
public:
    // The default parent is evaluated at each call.
    INT_PTR DoModal(HWND hWndParent = ::GetActiveWindow(), LPARAM initParam = 0)
    {
        return this->DoModalResource(static_cast<UINT>(T::IDD), hWndParent, initParam);
    }
    HWND Create(HWND hWndParent, LPARAM initParam = 0)
    {
        return this->CreateResource(static_cast<UINT>(T::IDD), hWndParent, initParam);
    }
    // For modeless dialogs made by Create; a modal one ends through EndDialog.
    BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }
};
