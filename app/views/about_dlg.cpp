#include "app/views/about_dlg.h"

#include "app/version.h"
#include "platform/wtl/misc.h"

#include <cstdio>

namespace {

CString LoadResourceString(UINT id)
{
    char text[256] = "";
    ::LoadStringA(ModuleHelper::GetResourceInstance(), id, text, sizeof text);
    return CString(text);
}

// The width of a control's one-line text in the control's font, in pixels.
int TextWidth(HWND control)
{
    char text[256] = "";
    int length = ::GetWindowTextA(control, text, sizeof text);
    return CWindowFontDC(control).TextExtent(text, length).cx;
}

// The template's sizes were made for a narrower font than the one the box gets here: a label
// narrower than its text wraps, and shows only its first words. It is widened away from the edge
// it is aligned to, so that a right-aligned label still ends where its link begins.
void WidenToText(HWND dialog, HWND label)
{
    RECT rect;
    ::GetWindowRect(label, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    int missing = TextWidth(label) - (rect.right - rect.left);
    if (missing <= 0)
        return;
    if ((::GetWindowLongA(label, GWL_STYLE) & SS_TYPEMASK) == SS_RIGHT)
        rect.left -= missing;
    else
        rect.right += missing;
    ::SetWindowPos(label, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

LRESULT CAboutDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    HMODULE module = ModuleHelper::GetResourceInstance();
    // Without the picture the box still shows its edge, texts and links.
    if (HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(IDR_ABOUT_PICTURE), "IMAGE"))
        m_picture.LoadResource(resource, CXIMAGE_FORMAT_JPG, module);

    m_copyright = LoadResourceString(IDS_COPYRIGHT);
    char version[64];
    std::snprintf(version, sizeof version, "%s %u.%01u.%01u", static_cast<LPCSTR>(LoadResourceString(IDS_VERSION)),
                  KORVI_VERSION_MAJOR, KORVI_VERSION_MINOR, KORVI_VERSION_PATCH);
    m_version = version;

    // The labels and links; the hidden places of the version and the copyright keep their sizes.
    for (HWND child = GetWindow(GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char className[16] = "";
        ::GetClassNameA(child, className, sizeof className);
        if (lstrcmpiA(className, "Static") == 0 && (::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE))
            WidenToText(m_hWnd, child);
    }

    m_productLink.SubclassWindow(GetDlgItem(IDC_ABOUT_PRODUCT_LINK));
    m_proLink.SubclassWindow(GetDlgItem(IDC_ABOUT_PRO_LINK));
    m_supportLink.SubclassWindow(GetDlgItem(IDC_ABOUT_SUPPORT_LINK));

    CenterWindow(GetParent());
    return TRUE;
}

LRESULT CAboutDlg::OnEraseBkgnd(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    HDC dc = reinterpret_cast<HDC>(wParam);
    RECT client;
    GetClientRect(&client);
    if (m_picture.IsValid())
        m_picture.Draw2(dc, client);
    ::DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
    DrawTextAt(dc, IDC_ABOUT_VERSION, m_version);
    DrawTextAt(dc, IDC_ABOUT_COPYRIGHT, m_copyright);
    return 0;
}

void CAboutDlg::DrawTextAt(HDC dc, int controlId, const CString& text)
{
    HWND control = GetDlgItem(controlId);
    if (!control)
        return;
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    HGDIOBJ oldFont = ::SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextA(dc, text, -1, &rect, DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(dc, oldFont);
}

LRESULT CAboutDlg::OnCtlColorStatic(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
}

LRESULT CAboutDlg::OnCloseCmd(WORD, WORD wID, HWND, BOOL&)
{
    EndDialog(wID);
    return 0;
}
