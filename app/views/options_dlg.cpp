/*
 * Builds the Options dialog's tab strip over its two pages. On OK it has each page write its
 * choices back before the dialog ends.
 */
#include "app/views/options_dlg.h"

// The main frame is shown (not activated) whenever the dialog's activation changes.
#include "app/mainframe.h"

COptionsPropertyDlg::COptionsPropertyDlg(std::vector<UINT32>* tagIds, AppOptions* options)
    : m_columnsPage(tagIds), m_settingsPage(options)
{
}

LRESULT COptionsPropertyDlg::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    CenterWindow();
    // Both pages are children of the dialog. Each is added to the strip with its tab, and
    // selecting tab 0 starts on the columns page.
    m_tabCtrl.SubclassWindow(GetDlgItem(IDC_OPTIONS_TAB));
    m_columnsPage.Create(m_hWnd);
    m_settingsPage.Create(m_hWnd);

    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>("Customize columns");
    m_tabCtrl.AddTab(0, &item, m_columnsPage);
    item.pszText = const_cast<char*>("Settings");
    m_tabCtrl.AddTab(1, &item, m_settingsPage);
    m_tabCtrl.SelectTab(0);
    return TRUE;
}

LRESULT COptionsPropertyDlg::OnActivate(UINT, WPARAM, LPARAM, BOOL&)
{
    // This runs on activation and deactivation alike; SW_SHOWNA shows the frame without taking
    // activation from the dialog.
    if (CMainFrame* frame = GetMainFrame()) {
        if (frame->IsWindow())
            frame->ShowWindow(SW_SHOWNA);
    }
    return 0;
}

LRESULT COptionsPropertyDlg::OnOK(WORD, WORD, HWND, BOOL&)
{
    m_columnsPage.ApplyColumns();
    // The columns are applied first, then the settings controls are read into the options record.
    // Cancel skips both.
    m_settingsPage.DoDataExchange(DDX_SAVE);
    EndDialog(IDOK);
    return 0;
}

LRESULT COptionsPropertyDlg::OnCancel(WORD, WORD, HWND, BOOL&)
{
    EndDialog(IDCANCEL);
    return 0;
}
