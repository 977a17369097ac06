/*
 * Exchanges five integer AppOptions fields with the page's check boxes. One table of control ids
 * and member pointers drives it, so loading, saving and range repair visit the same fields in the
 * same order.
 */
#include "app/views/settings_page.h"

namespace {

// The check boxes in the order of their exchange.
const struct {
    int control;
    INT32 AppOptions::*field;
} kChecks[] = {
    {IDC_MOVE_TO_RECYCLE_BIN, &AppOptions::bMoveToRecycleBin},
    {IDC_FIT_THUMBNAIL, &AppOptions::bFitThumbnail},
    {IDC_SHOW_NON_EXIF_THUMBNAIL, &AppOptions::bShowNonExifThumbnail},
    {IDC_CREATE_EXIF_THUMBNAIL, &AppOptions::bCreateExifThumbnail},
    {IDC_SHOW_SYSTEM_TAGS, &AppOptions::bShowSystemTags},
};

}  // namespace

LRESULT CSettingsDlgPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    DoDataExchange(DDX_LOAD);
    return TRUE;
}

BOOL CSettingsDlgPage::DoDataExchange(BOOL bSaveAndValidate)
{
    if (!bSaveAndValidate)
        ResetOutOfRange(*m_options);
    for (const auto& check : kChecks)
        DDX_Check(m_hWnd, check.control, m_options->*check.field, bSaveAndValidate);
    return TRUE;
}

void CSettingsDlgPage::ResetOutOfRange(AppOptions& options)
{
    for (const auto& check : kChecks) {
        INT32& value = options.*check.field;
        // Only 0, 1 and 2 are kept; a value such as -1 or 3 becomes 0 before a load shows it.
        if (value < 0 || value > 2)
            value = 0;
    }
}
