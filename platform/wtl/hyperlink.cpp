/*
 * Draws a static control's text underlined in kLinkColor with the hand cursor, and opens that text
 * through s_open when a left press and its release both land inside the control. MakeFont builds
 * m_font when the window is subclassed and again on each WM_SETFONT, and DoPaint selects it for
 * both WM_PAINT and WM_PRINTCLIENT. m_pressed and mouse capture tie each button-up to a
 * button-down on this control, and Navigate opens only texts that IsWebAddress accepts.
 */
#include "platform/wtl/hyperlink.h"

#include <shellapi.h>

#include <vector>

namespace {

BOOL OpenWithShell(LPCSTR address)
{
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    // The shell's own error box would block this thread under Wine.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = address;
    info.nShow = SW_SHOWNORMAL;
    return ::ShellExecuteExA(&info);
}

}  // namespace

// Every CHyperLink opens through this pointer, so replacing it changes how all of them open their
// text.
CHyperLink::OpenCall CHyperLink::s_open = OpenWithShell;

CHyperLink::~CHyperLink()
{
    if (m_font)
        ::DeleteObject(m_font);
}

BOOL CHyperLink::SubclassWindow(HWND hWnd)
{
    if (!CWindowImpl<CHyperLink>::SubclassWindow(hWnd))
        return FALSE;
    MakeFont();
    Invalidate();
    return TRUE;
}

bool CHyperLink::IsWebAddress(LPCSTR text)
{
    if (!text)
        return false;
    for (LPCSTR scheme : {"http://", "https://"}) {
        int length = lstrlenA(scheme);
        if (lstrlenA(text) > length
            && ::CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, text, length, scheme, length) == CSTR_EQUAL)
            return true;
    }
    return false;
}

BOOL CHyperLink::Navigate()
{
    // GetWindowText cuts a longer text to fit this buffer, and the cut text is what gets checked
    // and opened.
    char text[2084] = "";
    GetWindowText(text, sizeof text);
    if (!IsWebAddress(text))
        return FALSE;
    return s_open(text);
}

void CHyperLink::MakeFont()
{
    // This runs again on every WM_SETFONT, so the earlier underlined font is freed first.
    if (m_font)
        ::DeleteObject(m_font);
    // A null answer means the static uses the system font, so the copy is made from
    // DEFAULT_GUI_FONT instead.
    HFONT base = reinterpret_cast<HFONT>(DefWindowProc(WM_GETFONT, 0, 0));
    LOGFONTA logFont = {};
    ::GetObjectA(base ? base : ::GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    logFont.lfUnderline = TRUE;
    m_font = ::CreateFontIndirectA(&logFont);
}

LRESULT CHyperLink::OnPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(&paint);
    if (dc)
        DoPaint(dc);
    EndPaint(&paint);
    return 0;
}

LRESULT CHyperLink::OnPrintClient(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // wParam carries the target HDC; a null one draws nothing.
    if (wParam)
        DoPaint(reinterpret_cast<HDC>(wParam));
    return 0;
}

void CHyperLink::DoPaint(HDC dc)
{
    RECT client;
    GetClientRect(&client);
    // The parent chooses the background, as for any static control (a null brush: none).
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        ::SendMessageA(GetParent(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(m_hWnd)));
    if (brush)
        ::FillRect(dc, &client, brush);
    char text[2084] = "";
    int length = GetWindowText(text, sizeof text);
    HGDIOBJ oldFont = ::SelectObject(dc, m_font);
    ::SetTextColor(dc, kLinkColor);
    ::SetBkMode(dc, TRANSPARENT);
    // Wine places the glyphs by their own rounded advances, which can fall short of (or run past)
    // the widths it reports, while the underline runs the reported width: placed at those widths,
    // the text fills its underline exactly.
    std::vector<INT> ends(static_cast<size_t>(length) + 1);
    SIZE extent = {0, 0};
    ::GetTextExtentExPointA(dc, text, length, 0, nullptr, ends.data(), &extent);
    std::vector<INT> advances(static_cast<size_t>(length) + 1);
    // ends[i] is the width of the first i+1 characters, so widths 7, 14, 22 give advances 7, 7, 8.
    // The extra last entry stays 0.
    for (int i = 0; i < length; ++i)
        advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
    DWORD style = GetStyle() & SS_TYPEMASK;
    // With client.right 100 and a 60-wide text, SS_RIGHT starts at 40, SS_CENTER at 20, and any
    // other style at 0.
    int x = style == SS_RIGHT    ? client.right - extent.cx
            : style == SS_CENTER ? (client.right - extent.cx) / 2
                                 : 0;
    ::ExtTextOutA(dc, x, 0, ETO_CLIPPED, &client, text, static_cast<UINT>(length), advances.data());
    ::SelectObject(dc, oldFont);
}

LRESULT CHyperLink::OnSetFont(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // Default processing runs first so the static stores the new font; MakeFont then reads it back
    // through WM_GETFONT.
    LRESULT result = DefWindowProc(uMsg, wParam, lParam);
    MakeFont();
    return result;
}

LRESULT CHyperLink::OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&)
{
    // A plain static lets the mouse through to its parent.
    return HTCLIENT;
}

LRESULT CHyperLink::OnSetCursor(UINT, WPARAM, LPARAM, BOOL&)
{
    ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
    return TRUE;
}

LRESULT CHyperLink::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL&)
{
    m_pressed = true;
    // Capture sends the button-up here even when it happens outside the control.
    SetCapture();
    return 0;
}

LRESULT CHyperLink::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    // A button-up without a button-down on this control does nothing.
    if (!m_pressed)
        return 0;
    m_pressed = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    POINT point = PointFromLParam(lParam);
    RECT client;
    GetClientRect(&client);
    // A release outside the client area cancels the click.
    if (::PtInRect(&client, point))
        Navigate();
    return 0;
}
