// The file list's control: one row per image file with the values of the configured columns,
// cell texts made only when the control asks, sorting by the values of a column.
#pragma once

#include "app/settings_types.h"
#include "app/views/item_id_list.h"
#include "metadata/image/tav_image.h"
#include "platform/wtl/sort_list_view.h"

#include <functional>
#include <memory>
#include <vector>

// The record of one row. It owns its references: the folder, its copy of the file's list and
// the values, which are the library's shared value objects and outlive the image they came from.
struct FileListItem {
    CComPtr<IShellFolder> spFolder;
    CItemIDList pidl;  // relative to spFolder
    DWORD dwAttributes = 0;
    // One per column entry at the time the row was added; null: the file lacks the tag.
    std::vector<TAVLib::CTavVarPtr> arrValues;
    // The row's small system icon, found when the control first asks for it.
    int iconIndex = kIconNotLooked;

    static const int kIconNotLooked = -3;
};

typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL
                       | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                   0>
    CFileListViewCtrlTraits;

class CFileListViewCtrl : public CSortListViewCtrlImpl<CFileListViewCtrl, CListViewCtrl, CFileListViewCtrlTraits> {
public:
    typedef CSortListViewCtrlImpl<CFileListViewCtrl, CListViewCtrl, CFileListViewCtrlTraits> baseClass;
    // Opens and reads one file by its path; null when it cannot be opened.
    typedef std::function<TAVLib::CTavImagePtr(const char* path)> ImageOpener;

    DECLARE_WND_SUPERCLASS(nullptr, CListViewCtrl::GetWndClassName())

    // The column list belongs to the caller; the control reads it and writes widths back.
    explicit CFileListViewCtrl(std::vector<ColumnDesc>* columns) : m_columns(columns) {}
    ~CFileListViewCtrl() override = default;

    CFileListViewCtrl(const CFileListViewCtrl&) = delete;
    CFileListViewCtrl& operator=(const CFileListViewCtrl&) = delete;

    // Extended styles, and the shell's system image lists (shared, never destroyed here).
    void Initialize();

    // Drops every row, then makes one column per column entry whose tag id names a tag of the
    // registry; an entry without a tag gets no column and the others keep their own entries.
    void SetupColumns();
    // The column entry a list column shows; -1 for none.
    int GetColumnEntry(int column) const;

    // Adds the row of one file the library can open: the folder's attributes for it, its parsing
    // name, the image through open, one value per column entry. The first row of an empty list
    // takes the focus and the selection. FALSE (and no row) when any step fails.
    BOOL AddFile(IShellFolder* folder, LPCITEMIDLIST child, const ImageOpener& open);

    // The record of a row's item data; raises E_FAIL (TAVLib::CTavException) for a position that
    // names no record.
    FileListItem& GetItem(DWORD_PTR position) const;
    // The same, null for a position that names no record (such as a row's data while sorting).
    FileListItem* FindItem(DWORD_PTR position) const { return FindRecord(position); }
    // The item data of the focused row; 0 when no row has the focus.
    DWORD_PTR GetFocusedItem() const;
    // Deletes every row (each deletion frees its record), then any record left; no column stays
    // marked as sorted.
    void ClearAll();

    // Around the rows of one folder read. Wine's list view redraws its scroll bar for every row
    // inserted, which costs more than reading the file: while a folder is read the list is drawn
    // a few times a second instead, the rows that came into view since the last time only. What
    // changes the rows in view (a sort, a column's width, a selection or focus) has them drawn again
    // at once.
    void BeginFill();
    void EndFill();
    // A row's state changed (LVN_ITEMCHANGED, which goes to the parent).
    void OnItemChanged(const NMLISTVIEW* info);
    bool IsFilling() const { return m_filling; }
    int GetRecordCount() const { return static_cast<int>(m_records.size() - m_freeSlots.size()); }

    // The parent's answers to the control's notifications.
    LRESULT OnGetDispInfo(NMLVDISPINFOA* info);
    LRESULT OnDeleteItem(const NMLISTVIEW* info);

    // Rows by the values of the column's entry, whatever the column's sort kind: date and time
    // values compare as moments (their display texts need not parse back).
    int CompareItemsCustom(LVCompareParam* first, LVCompareParam* second, int column);
    // The order of two cells of one column: no value first, two without a value equal, otherwise
    // the values' own order, values of different classes in a fixed order of their classes.
    // -1, 0 or 1.
    static int CompareCellValues(const TAVLib::CTavVar* first, const TAVLib::CTavVar* second);

    BEGIN_MSG_MAP(CFileListViewCtrl)
        MESSAGE_HANDLER(WM_TIMER, OnTimer)
        MESSAGE_HANDLER(kDrawRowsInView, OnDrawRowsInView)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        MESSAGE_HANDLER(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        NOTIFY_CODE_HANDLER(HDN_ITEMCHANGEDA, OnHeaderItemChanged)
        NOTIFY_CODE_HANDLER(HDN_ITEMCHANGEDW, OnHeaderItemChanged)
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    // The header tells the list view of width changes, and Wine's list view does not pass them on
    // to its parent: the new width is written into the column's entry here. A sort changes the
    // header too (its mark), after the rows have their order.
    LRESULT OnHeaderItemChanged(int, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnTimer(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDrawRowsInView(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnPaint(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // Wine's list view takes its new size here; what it leaves drawn for the old size is drawn
    // again.
    LRESULT OnWindowPosChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    // Posted to itself: the rows in view are drawn again while a folder is read.
    static const UINT kDrawRowsInView = WM_APP + 0x46;

    FileListItem* FindRecord(DWORD_PTR position) const;
    // While filling: draws the rows new in view, or the whole list when something asked for it.
    void DrawWhileFilling();
    // While filling: the rows in view are drawn again as soon as the messages waiting are handled.
    void RequestDrawRowsInView();
    DWORD_PTR AddRecord(std::unique_ptr<FileListItem> record);
    void RemoveRecord(DWORD_PTR position);
    int GetIconIndex(FileListItem& record);
    // The file's list from the desktop down.
    LPITEMIDLIST GetAbsoluteList(const FileListItem& record);

    std::vector<ColumnDesc>* m_columns;
    // Entry index of each list column, by column index.
    std::vector<int> m_columnEntries;
    // Positions are slot + 1, so that 0 names no record.
    std::vector<std::unique_ptr<FileListItem>> m_records;
    std::vector<size_t> m_freeSlots;
    bool m_filling = false;
    // While filling: the rows and the top row at the last drawing, and whether something else
    // (an exposed area, a scroll) needs the whole list drawn.
    int m_rowsShown = 0;
    int m_topShown = 0;
    bool m_drawAll = false;
    bool m_drawing = false;
    bool m_drawPosted = false;
    // The folder whose rows were last given icons, and its list from the desktop down.
    CComPtr<IShellFolder> m_iconFolder;
    CItemIDList m_iconFolderList;
};
