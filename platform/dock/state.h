// The window-state manager: stores and restores the main window's placement and its panes' dock
// layout under a registry key. In this form it keeps no state yet: restoring shows the window
// with the default show command, storing stores nothing.
#pragma once

#include "platform/atl/cstring.h"

#include <windows.h>

namespace sstate {

class CWindowStateMgr {
public:
    // key: below HKEY_CURRENT_USER; hWnd: the main window; defaultShowCommand: how the window is
    // shown when nothing is stored.
    void Initialize(LPCSTR key, HWND hWnd, int defaultShowCommand = SW_SHOWNOACTIVATE)
    {
        m_key = key;
        m_hWnd = hWnd;
        m_defaultShowCommand = defaultShowCommand;
    }
    bool Restore()
    {
        if (!::IsWindow(m_hWnd))
            return false;
        ::ShowWindow(m_hWnd, m_defaultShowCommand);
        return true;
    }
    // Never for a window that no longer exists.
    bool Store() { return ::IsWindow(m_hWnd) != FALSE; }

    HWND GetWindow() const { return m_hWnd; }
    const CString& GetKey() const { return m_key; }

private:
    CString m_key;
    HWND m_hWnd = nullptr;
    int m_defaultShowCommand = SW_SHOWNOACTIVATE;
};

}  // namespace sstate
