// Small helpers of the window layer.
#pragma once

#include <windows.h>

#include "platform/wtl/msgmap.h"

// Shows a cursor (the system's wait cursor by default) until Restore or the end of the object.
class CWaitCursor {
public:
    explicit CWaitCursor(bool set = true, LPCSTR cursorId = IDC_WAIT)
        : m_cursor(::LoadCursorA(nullptr, cursorId))
    {
        if (set)
            Set();
    }
    ~CWaitCursor() { Restore(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Set()
    {
        HCURSOR previous = ::SetCursor(m_cursor);
        if (!m_shown) {
            m_previous = previous;
            m_shown = true;
        }
    }
    void Restore()
    {
        if (!m_shown)
            return;
        ::SetCursor(m_previous);
        m_shown = false;
    }
    bool IsShown() const { return m_shown; }

private:
    HCURSOR m_cursor;
    HCURSOR m_previous = nullptr;
    bool m_shown = false;
};

// For a view that one child window fills: the child takes the view's whole client area (kept as it
// is while the view is minimized) and its focus. T answers that child from GetFilledChild() and
// chains its map to this one.
template <class T>
class CFilledByChild {
public:
    BEGIN_MSG_MAP(CFilledByChild)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
    END_MSG_MAP()

    LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
    {
        HWND child = static_cast<T*>(this)->GetFilledChild();
        if (::IsWindow(child))
            ::SetFocus(child);
        return 0;
    }
    LRESULT OnSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        HWND child = static_cast<T*>(this)->GetFilledChild();
        if (wParam != SIZE_MINIMIZED && ::IsWindow(child))
            ::SetWindowPos(child, nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return 0;
    }
};
