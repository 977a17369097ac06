// Small helpers of the window layer.
#pragma once

#include <windows.h>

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
