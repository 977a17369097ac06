// The Options dialog: the pages "Customize columns" and "Settings" in a tab strip.
#pragma once

#include "app/settings_types.h"
#include "app/views/customize_columns_page.h"
#include "app/views/options_resource.h"
#include "app/views/settings_page.h"
#include "platform/wtl/dialog.h"
#include "platform/wtl/dialog_tab.h"

#include <vector>

class COptionsPropertyDlg : public CDialogImpl<COptionsPropertyDlg> {
public:
    enum { IDD = IDD_OPTIONS };

    // The records are the caller's: with OK the chosen column tag ids and the check states are
    // written into them; the caller ignores the tag ids after Cancel.
    COptionsPropertyDlg(std::vector<UINT32>* tagIds, AppOptions* options);

    // Everything else the controls send goes back to them: the tab strip follows its own
    // TCN_SELCHANGE.
    BEGIN_MSG_MAP(COptionsPropertyDlg)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
        COMMAND_ID_HANDLER(IDOK, OnOK)
        COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnActivate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnOK(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnCancel(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);

private:
    CDialogTabCtrl m_tabCtrl;
    CCustomizeColumnsDlgPage m_columnsPage;
    CSettingsDlgPage m_settingsPage;
};
