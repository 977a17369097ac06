// The file list: the main frame's client window, one row per image file of the current folder
// with one column per configured tag.
#pragma once

#include "app/settings_types.h"
#include "app/views/file_list_ctrl.h"
#include "platform/wtl/misc.h"
#include "platform/wtl/window.h"

#include <vector>

class CFileListView : public CWindowImpl<CFileListView>, public CFilledByChild<CFileListView> {
public:
    DECLARE_WND_CLASS_EX("CFileListView", 0, -1)

    // columns: the main frame's column list, read and given the widths the user sets.
    explicit CFileListView(std::vector<ColumnDesc>* columns) : m_list(columns), m_columns(columns) {}

    CFileListViewCtrl& GetListCtrl() { return m_list; }
    const CFileListViewCtrl& GetListCtrl() const { return m_list; }

    // Adds the row of one file reported by the folder reader; the file is opened through the main
    // frame. FALSE, and no row, when it cannot be read.
    BOOL AddFile(IShellFolder* folder, LPCITEMIDLIST child);
    // The record at a row's item data; raises E_FAIL for a position that names none.
    FileListItem& GetItem(DWORD_PTR position) const { return m_list.GetItem(position); }
    // The same, null for a position that names none.
    FileListItem* FindItem(DWORD_PTR position) const { return m_list.FindItem(position); }
    // The item data of the focused row, 0 when no row has the focus.
    DWORD_PTR GetFocusedItem() const { return m_list.GetFocusedItem(); }
    void ClearAll() { m_list.ClearAll(); }
    // Makes the list's columns from the column list; the rows are gone afterwards.
    void SetupColumns() { m_list.SetupColumns(); }
    // The list's own key handling; FALSE: the message goes on.
    BOOL PreTranslateMessage(MSG* pMsg);

    // The control's row deletions and cell requests are answered here; everything else it sends
    // goes on to the main frame.
    BEGIN_MSG_MAP(CFileListView)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        CHAIN_MSG_MAP(CFilledByChild<CFileListView>)
        NOTIFY_CODE_HANDLER(LVN_DELETEITEM, OnDeleteItem)
        NOTIFY_CODE_HANDLER(LVN_GETDISPINFOA, OnGetDispInfo)
        NOTIFY_CODE_HANDLER(LVN_ITEMCHANGED, OnItemChanged)
        FORWARD_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDeleteItem(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnGetDispInfo(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    // Tells the control, then goes on to the main frame.
    LRESULT OnItemChanged(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);

    HWND GetFilledChild() const { return m_list; }

private:
    CFileListViewCtrl m_list;
    std::vector<ColumnDesc>* m_columns;
};
