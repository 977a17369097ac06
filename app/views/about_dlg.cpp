#include "app/views/about_dlg.h"

#include "app/version.h"

#include <cstdio>

namespace {

CString LoadResourceString(UINT id)
{
    char text[256] = "";
    ::LoadStringA(ModuleHelper::GetResourceInstance(), id, text, sizeof text);
    return CString(text);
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
