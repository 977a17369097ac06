// The "Settings" page of the Options dialog: five of the options as check boxes.
#pragma once

#include "app/settings_types.h"
#include "app/views/options_resource.h"
#include "platform/wtl/ddx.h"
#include "platform/wtl/dialog.h"

class CSettingsDlgPage : public CDialogImpl<CSettingsDlgPage>, public CWinDataExchange<CSettingsDlgPage> {
public:
    enum { IDD = IDD_SETTINGS };

    // options: the caller's; written by a save exchange, and by a load where a value is out of range.
    explicit CSettingsDlgPage(AppOptions* options) : m_options(options) {}

    BEGIN_MSG_MAP(CSettingsDlgPage)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    // Load (DDX_LOAD): the options into the check boxes, a value below 0 or above 2 first set to 0
    // in the caller's record. Save (DDX_SAVE): the check states into the options.
    BOOL DoDataExchange(BOOL bSaveAndValidate = DDX_LOAD);

    // Sets the page's options that are below 0 or above 2 to 0, as a load does.
    static void ResetOutOfRange(AppOptions& options);

private:
    AppOptions* m_options;
};
