// Tools > Options: the dialog on copies of the column tag ids and the options; with OK the file
// list's columns are made again, the property view and the preview are emptied and the selected
// folder is read again.
#include "app/mainframe.h"

#include "app/default_columns.h"
#include "app/views/options_dlg.h"

#include <algorithm>

LRESULT CMainFrame::OnToolsOptions(WORD, WORD, HWND, BOOL&)
{
    m_columnTagIds.clear();
    for (const ColumnDesc& column : m_columns)
        m_columnTagIds.push_back(column.tagId);
    AppOptions options = m_options;

    // Owned by the frame, whatever pane is active: the frame and its floating panes wait for it.
    COptionsPropertyDlg dialog(&m_columnTagIds, &options);
    if (dialog.DoModal(m_hWnd) != IDOK) {
        // The Settings page showed out-of-range values unchecked and reset them; that stays.
        CSettingsDlgPage::ResetOutOfRange(m_options);
        return 0;
    }
    m_options = options;

    // The focused file is shown again only when a row gets the focus in the folder read anew.
    ClearFileView(false);

    // Kept columns keep their widths.
    std::vector<ColumnDesc> columns;
    for (UINT32 tagId : m_columnTagIds) {
        auto kept = std::find_if(m_columns.begin(), m_columns.end(),
                                 [tagId](const ColumnDesc& column) { return column.tagId == tagId; });
        columns.push_back(kept != m_columns.end() ? *kept : ColumnDesc{tagId, kDefaultColumnWidth});
    }
    m_columns = std::move(columns);
    m_fileList.SetupColumns();

    CFolderTreeCtrl& tree = m_folderPane.GetTree();
    if (HTREEITEM selected = tree.GetSelectedItem()) {
        if (const FolderNode* node = tree.GetNode(selected))
            NavigateToFolder(*node);
    }
    return 0;
}
