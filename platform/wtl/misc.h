// Small helpers of the window layer.
#pragma once

#include <windows.h>

#include "platform/wtl/msgmap.h"

// A window's device context with the window's own font selected, for measuring its texts as the
// window draws them; the font and the context are given back at the end of the object.
class CWindowFontDC {
public:
    explicit CWindowFontDC(HWND window)
        : m_window(window), m_dc(::GetDC(window)),
          m_old(::SelectObject(m_dc, reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0))))
    {
    }
    ~CWindowFontDC()
    {
        ::SelectObject(m_dc, m_old);
        ::ReleaseDC(m_window, m_dc);
    }
    CWindowFontDC(const CWindowFontDC&) = delete;
    CWindowFontDC& operator=(const CWindowFontDC&) = delete;

    // The size of a one-line text; 0 x 0 when it cannot be measured.
    SIZE TextExtent(LPCSTR text, int length) const
    {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(m_dc, text, length, &extent);
        return extent;
    }
    TEXTMETRICA Metrics() const
    {
        TEXTMETRICA metrics = {};
        ::GetTextMetricsA(m_dc, &metrics);
        return metrics;
    }

private:
    HWND m_window;
    HDC m_dc;
    HGDIOBJ m_old;
};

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

// Turns a window's drawing off (WM_SETREDRAW) for the lifetime of the object, for changes drawn
// once at the end: drawing comes back on and the window is drawn again with RedrawWindow's flags
// (the default: invalidated and erased, as InvalidateRect does). Not `off`: the object does
// nothing, for callers whose drawing is off already.
class CRedrawOff {
public:
    explicit CRedrawOff(HWND hWnd, bool off = true, UINT redrawFlags = RDW_INVALIDATE | RDW_ERASE)
        : m_hWnd(off ? hWnd : nullptr), m_flags(redrawFlags)
    {
        if (m_hWnd)
            ::SendMessageA(m_hWnd, WM_SETREDRAW, FALSE, 0);
    }
    ~CRedrawOff()
    {
        if (!m_hWnd)
            return;
        ::SendMessageA(m_hWnd, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, m_flags);
    }
    CRedrawOff(const CRedrawOff&) = delete;
    CRedrawOff& operator=(const CRedrawOff&) = delete;

private:
    HWND m_hWnd;
    UINT m_flags;
};

// Fills a rectangle with a colour; nothing for an empty rectangle.
inline void FillSolidRect(HDC dc, const RECT& rect, COLORREF color)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    HBRUSH brush = ::CreateSolidBrush(color);
    if (brush) {
        ::FillRect(dc, &rect, brush);
        ::DeleteObject(brush);
    }
}

// Fills a rectangle with a system colour (COLOR_*), by the system's own brush.
inline void FillSysColorRect(HDC dc, const RECT& rect, int colorIndex)
{
    ::FillRect(dc, &rect, ::GetSysColorBrush(colorIndex));
}

// For a window whose background is one system colour: WM_ERASEBKGND fills the client area with it
// and answers 0. T chains this map.
template <class T, int colorIndex = COLOR_BTNFACE>
class CSysColorBackground {
public:
    BEGIN_MSG_MAP(CSysColorBackground)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBackground)
    END_MSG_MAP()

    LRESULT OnEraseBackground(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        RECT client;
        ::GetClientRect(static_cast<T*>(this)->m_hWnd, &client);
        FillSysColorRect(reinterpret_cast<HDC>(wParam), client, colorIndex);
        return 0;
    }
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
