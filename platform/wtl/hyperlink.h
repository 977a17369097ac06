// A static control shown as a link: its own text, underlined in the link colour, with the hand
// cursor. A click opens the text with the shell, but only when it is a web address.
#pragma once

#include "platform/wtl/window.h"

class CHyperLink : public CWindowImpl<CHyperLink> {
public:
    // Opens an address; the shell's by default, a test may put its own in.
    typedef BOOL (*OpenCall)(LPCSTR address);
    static OpenCall s_open;

    CHyperLink() = default;
    ~CHyperLink() override;
    CHyperLink(const CHyperLink&) = delete;
    CHyperLink& operator=(const CHyperLink&) = delete;

    // Takes over an existing static control.
    BOOL SubclassWindow(HWND hWnd);

    // Whether a text begins with "http://" or "https://" (in any case).
    static bool IsWebAddress(LPCSTR text);
    // Opens the control's text when it is a web address; FALSE otherwise or when opening failed.
    BOOL Navigate();

    BEGIN_MSG_MAP(CHyperLink)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_PRINTCLIENT, OnPrintClient)
        MESSAGE_HANDLER(WM_SETFONT, OnSetFont)
        MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
    END_MSG_MAP()

    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnPrintClient(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSetFont(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnNcHitTest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSetCursor(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    // The colour of the link's text.
    static const COLORREF kLinkColor = RGB(0, 0, 238);

private:
    // An underlined copy of the control's font.
    void MakeFont();
    // Straight onto the target, not through an off-screen bitmap: where the parent gives no
    // background brush, what lies beneath shows through.
    void DoPaint(HDC dc);

    HFONT m_font = nullptr;
    bool m_pressed = false;
};
