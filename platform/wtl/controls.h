// Wrappers of the common controls: a CWindow with the control's class name and one-line forwards
// to its messages. Usable on their own or as the base of a window implementation, which then
// registers a superclass of the control.
#pragma once

#include "platform/wtl/window.h"

class CStatusBarCtrl : public CWindow {
public:
    CStatusBarCtrl(HWND hWnd = nullptr) : CWindow(hWnd) {}
    CStatusBarCtrl& operator=(HWND hWnd)
    {
        m_hWnd = hWnd;
        return *this;
    }
    static LPCSTR GetWndClassName() { return STATUSCLASSNAMEA; }

    BOOL SetSimple(BOOL simple = TRUE) { return static_cast<BOOL>(SendMessage(SB_SIMPLE, simple)); }
    BOOL IsSimple() const { return static_cast<BOOL>(SendMessage(SB_ISSIMPLE)); }
    // Pane 255 (SB_SIMPLEID) sets the text of the simple mode; while the bar is simple, Wine answers
    // that text for part 0.
    BOOL SetText(int pane, LPCSTR text, int type = 0)
    {
        return static_cast<BOOL>(
            SendMessage(SB_SETTEXTA, static_cast<WPARAM>((pane & 0xFF) | type), reinterpret_cast<LPARAM>(text)));
    }
    int GetText(int pane, CString& text) const;
    BOOL SetParts(int count, const int* rightEdges)
    {
        return static_cast<BOOL>(
            SendMessage(SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
    }
    int GetParts(int count, int* rightEdges) const
    {
        return static_cast<int>(
            SendMessage(SB_GETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
    }
};
