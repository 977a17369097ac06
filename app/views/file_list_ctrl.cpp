#include "app/views/file_list_ctrl.h"

// The library's front object is the main frame's: views reach it through CTavLibrary::GetInstance
// (null while there is none).
#include "metadata/registry/tav_library.h"

#include <algorithm>

using namespace TAVLib;

namespace {

// Shows the rows added while a folder is read; an id the list view does not use itself.
const UINT_PTR kFillTimer = 0x4B46;
const UINT kFillRedrawMs = 250;

// Cuts the text to the buffer (always terminated); a buffer of no size gets nothing.
void CopyCellText(char* buffer, int size, const char* text)
{
    if (!buffer || size <= 0)
        return;
    ::lstrcpynA(buffer, text, size);
}

bool IsRightAligned(const CTagsRegNodeTag& tag)
{
    if (tag.IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeEnum)))
        return false;
    switch (tag.GetType()) {
    case tavUShort:
    case tavULong:
    case tavURational:
    case tavSLong:
    case tavSRational:
        return true;
    default:
        return false;
    }
}

WORD SortKindOfType(int type)
{
    switch (type) {
    case tavIptcDate:
        return LVCOLSORT_DATE;
    case tavIptcTime:
        return LVCOLSORT_TIME;
    case tavSysDateTime:
        return LVCOLSORT_DATETIME;
    default:
        return LVCOLSORT_CUSTOM;
    }
}

}  // namespace

void CFileListViewCtrl::Initialize()
{
    SetExtendedListViewStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, 0);
    HWND owner = GetParent();
    SetImageList(GetSystemImageList(owner, 0), LVSIL_NORMAL);
    SetImageList(GetSystemImageList(owner, SHGFI_SMALLICON), LVSIL_SMALL);
}

void CFileListViewCtrl::SetupColumns()
{
    if (GetItemCount() > 0)
        DeleteAllItems();
    int count = GetHeader().GetItemCount();
    for (int i = 0; i < count; ++i)
        DeleteColumn(0);
    m_columnEntries.clear();

    CTavLibrary* library = CTavLibrary::GetInstance();
    if (!library || !m_columns)
        return;
    for (size_t entry = 0; entry < m_columns->size(); ++entry) {
        UINT32 tagId = (*m_columns)[entry].tagId;
        const CTagsRegNodeTag* tag = library->GetRegistry().FindTagById(tagId);
        if (!tag)
            continue;
        CString title = library->GetTagTitle(tagId);
        // Sub-item and column index coincide (Wine's list view knows no other numbering); the
        // entry a column shows is kept here.
        int column = static_cast<int>(m_columnEntries.size());
        LVCOLUMNA lvc = {};
        lvc.mask = LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM;
        lvc.fmt = IsRightAligned(*tag) ? LVCFMT_RIGHT : LVCFMT_LEFT;
        lvc.pszText = const_cast<char*>(title.GetString());
        lvc.iSubItem = column;
        INT32 width = (*m_columns)[entry].width;
        if (width != -1) {
            lvc.mask |= LVCF_WIDTH;
            lvc.cx = width;
        }
        int inserted = InsertColumn(column, &lvc);
        if (inserted < 0)
            continue;
        m_columnEntries.push_back(static_cast<int>(entry));
        SetColumnSortType(inserted, SortKindOfType(tag->GetType()));
    }
}

int CFileListViewCtrl::GetColumnEntry(int column) const
{
    return column >= 0 && column < static_cast<int>(m_columnEntries.size()) ? m_columnEntries[column] : -1;
}

BOOL CFileListViewCtrl::AddFile(IShellFolder* folder, LPCITEMIDLIST child, const ImageOpener& open)
{
    if (!folder || !child || !m_columns)
        return FALSE;
    SFGAOF attributes = SFGAO_DISPLAYATTRMASK | SFGAO_FOLDER;
    if (FAILED(folder->GetAttributesOf(1, &child, &attributes)))
        return FALSE;
    char path[kPathBufferSize];
    if (!GetFileSystemPath(folder, child, path))
        return FALSE;
    CTavImagePtr image = open(path);
    if (!image)
        return FALSE;

    std::unique_ptr<FileListItem> record(new FileListItem);
    record->spFolder = folder;
    record->pidl.Assign(child);
    record->dwAttributes = attributes;
    record->arrValues.resize(m_columns->size());
    if (CTavMetadataPtr metadata = image->GetMetadata()) {
        for (size_t entry = 0; entry < m_columns->size(); ++entry)
            record->arrValues[entry] = metadata->GetValue((*m_columns)[entry].tagId);
    }
    image.Release();
    DWORD_PTR position = AddRecord(std::move(record));

    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = GetItemCount();
    item.pszText = LPSTR_TEXTCALLBACKA;
    item.iImage = I_IMAGECALLBACK;
    item.lParam = static_cast<LPARAM>(position);
    int row = InsertItem(&item);
    if (row < 0) {
        RemoveRecord(position);
        return FALSE;
    }
    for (int column = 1; column < static_cast<int>(m_columnEntries.size()); ++column)
        SetItemText(row, column, LPSTR_TEXTCALLBACKA);
    if (GetItemCount() == 1 && GetNextItem(-1, LVNI_FOCUSED) == -1)
        SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    return TRUE;
}

FileListItem& CFileListViewCtrl::GetItem(DWORD_PTR position) const
{
    FileListItem* record = FindRecord(position);
    if (!record)
        TavThrow(E_FAIL);
    return *record;
}

DWORD_PTR CFileListViewCtrl::GetFocusedItem() const
{
    int row = GetNextItem(-1, LVNI_FOCUSED);
    return row < 0 ? 0 : GetItemData(row);
}

void CFileListViewCtrl::ClearAll()
{
    DeleteAllItems();
    m_records.clear();
    m_freeSlots.clear();
    m_rowsShown = 0;
    m_drawAll = true;
    // The rows to come are in the order the folder gives them.
    m_bSortDescending = false;
    SetSortColumn(-1);
}

void CFileListViewCtrl::BeginFill()
{
    if (m_filling || !IsWindow())
        return;
    m_filling = true;
    m_drawAll = true;
    m_rowsShown = 0;
    SetRedraw(FALSE);
    SetTimer(kFillTimer, kFillRedrawMs);
}

void CFileListViewCtrl::EndFill()
{
    if (!m_filling)
        return;
    m_filling = false;
    KillTimer(kFillTimer);
    SetRedraw(TRUE);
    Invalidate();
}

LRESULT CFileListViewCtrl::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (wParam != kFillTimer) {
        bHandled = FALSE;
        return 0;
    }
    DrawWhileFilling();
    return 0;
}

LRESULT CFileListViewCtrl::OnDrawRowsInView(UINT, WPARAM, LPARAM, BOOL&)
{
    m_drawPosted = false;
    DrawWhileFilling();
    return 0;
}

void CFileListViewCtrl::RequestDrawRowsInView()
{
    if (!m_filling)
        return;
    m_drawAll = true;
    if (!m_drawPosted)
        m_drawPosted = PostMessage(kDrawRowsInView) != FALSE;
}

void CFileListViewCtrl::OnItemChanged(const NMLISTVIEW* info)
{
    if (info && (info->uChanged & LVIF_STATE) && info->uOldState != info->uNewState)
        RequestDrawRowsInView();
}

void CFileListViewCtrl::DrawWhileFilling()
{
    if (!m_filling || m_drawing)
        return;
    int count = GetItemCount();
    int top = GetTopIndex();
    bool drawAll = m_drawAll || top != m_topShown;
    if (count == m_rowsShown && !drawAll)
        return;
    m_drawing = true;
    // Turning the drawing on updates the scroll bar and marks the whole list for drawing; only
    // the rows new in view need it.
    SetRedraw(TRUE);
    if (!drawAll) {
        ::ValidateRect(m_hWnd, nullptr);
        int last = top + GetCountPerPage();
        for (int row = std::max(m_rowsShown, top); row <= last && row < count; ++row) {
            RECT rect;
            if (GetItemRect(row, &rect, LVIR_BOUNDS))
                InvalidateRect(&rect, TRUE);
        }
    }
    UpdateWindow();
    SetRedraw(FALSE);
    m_drawing = false;
    m_drawAll = false;
    m_rowsShown = count;
    m_topShown = top;
}

LRESULT CFileListViewCtrl::OnPaint(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // Drawing asked for from outside (an exposed area) while the list does not draw: the next
    // drawing covers the whole list.
    if (m_filling && !m_drawing)
        m_drawAll = true;
    bHandled = FALSE;
    return 0;
}

LRESULT CFileListViewCtrl::OnWindowPosChanged(UINT, WPARAM, LPARAM, BOOL&)
{
    // When the new size moves the scroll position back into its range (a taller view, a scroll bar
    // gone), Wine's list view moves the drawn rows by as many pixels as the position moved rows
    // and draws only the strip that this uncovers: the rows left in place would show the values
    // of other rows. Its header, resized with it, keeps the edge it drew at its old right end.
    int top = GetTopIndex();
    CHeaderCtrl header = GetHeader();
    RECT headerBefore = {};
    header.GetClientRect(&headerBefore);
    LRESULT result = DefWindowProc();
    if (GetTopIndex() != top)
        Invalidate();
    RECT headerAfter = {};
    header.GetClientRect(&headerAfter);
    if (headerAfter.right != headerBefore.right)
        header.Invalidate();
    return result;
}

LRESULT CFileListViewCtrl::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    if (m_filling) {
        m_filling = false;
        KillTimer(kFillTimer);
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CFileListViewCtrl::OnGetDispInfo(NMLVDISPINFOA* info)
{
    if (!info)
        return 0;
    FileListItem* record = FindRecord(static_cast<DWORD_PTR>(info->item.lParam));
    if (!record)
        return 0;
    info->item.iImage = GetIconIndex(*record);
    if (info->item.mask & LVIF_TEXT) {
        CString text;
        int entry = GetColumnEntry(info->item.iSubItem);
        CTavLibrary* library = CTavLibrary::GetInstance();
        if (entry >= 0 && static_cast<size_t>(entry) < record->arrValues.size() && record->arrValues[entry]
            && library && static_cast<size_t>(entry) < m_columns->size())
            text = library->FormatTagValue((*m_columns)[entry].tagId, record->arrValues[entry]);
        CopyCellText(info->item.pszText, info->item.cchTextMax, text);
    }
    return 0;
}

LRESULT CFileListViewCtrl::OnDeleteItem(const NMLISTVIEW* info)
{
    if (info)
        RemoveRecord(static_cast<DWORD_PTR>(info->lParam));
    return 0;
}

int CFileListViewCtrl::CompareItemsCustom(LVCompareParam* first, LVCompareParam* second, int column)
{
    int entry = GetColumnEntry(column);
    auto valueOf = [entry, this](const LVCompareParam* param) -> const CTavVar* {
        const FileListItem* record = FindRecord(param->dwItemData);
        if (!record || entry < 0 || static_cast<size_t>(entry) >= record->arrValues.size())
            return nullptr;
        return record->arrValues[entry].Get();
    };
    return CompareCellValues(valueOf(first), valueOf(second));
}

int CFileListViewCtrl::CompareCellValues(const CTavVar* first, const CTavVar* second)
{
    if (!first || !second)
        return first ? 1 : (second ? -1 : 0);
    int order = first->Compare(*second);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

LRESULT CFileListViewCtrl::OnHeaderItemChanged(int, LPNMHDR pnmh, BOOL&)
{
    // The list view takes the new width first; then it is read back.
    LRESULT result = DefWindowProc();
    int column = reinterpret_cast<const NMHEADERA*>(pnmh)->iItem;
    int entry = GetColumnEntry(column);
    if (entry >= 0 && m_columns && static_cast<size_t>(entry) < m_columns->size())
        (*m_columns)[entry].width = GetColumnWidth(column);
    RequestDrawRowsInView();
    return result;
}

FileListItem* CFileListViewCtrl::FindRecord(DWORD_PTR position) const
{
    if (position == 0 || position > m_records.size())
        return nullptr;
    return m_records[position - 1].get();
}

DWORD_PTR CFileListViewCtrl::AddRecord(std::unique_ptr<FileListItem> record)
{
    if (!m_freeSlots.empty()) {
        size_t slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_records[slot] = std::move(record);
        return slot + 1;
    }
    m_records.push_back(std::move(record));
    return m_records.size();
}

void CFileListViewCtrl::RemoveRecord(DWORD_PTR position)
{
    if (!FindRecord(position))
        return;
    m_records[position - 1].reset();
    m_freeSlots.push_back(position - 1);
}

LPITEMIDLIST CFileListViewCtrl::GetAbsoluteList(const FileListItem& record)
{
    // Parsing every file's name from the desktop takes Wine's shell milliseconds per row; the
    // folder's own list joined with the file's item is the same list.
    if (record.spFolder != m_iconFolder.p) {
        m_iconFolder = record.spFolder;
        m_iconFolderList.Free();
        CComPtr<IPersistFolder2> persist;
        LPITEMIDLIST folderList = nullptr;
        if (SUCCEEDED(record.spFolder->QueryInterface(IID_IPersistFolder2, reinterpret_cast<void**>(&persist)))
            && persist && SUCCEEDED(persist->GetCurFolder(&folderList)))
            m_iconFolderList.Attach(folderList);
    }
    if (!m_iconFolderList.IsEmpty())
        return CItemIDList::Concat(m_iconFolderList, record.pidl);
    return GetAbsoluteItemIDList(record.spFolder, record.pidl);
}

int CFileListViewCtrl::GetIconIndex(FileListItem& record)
{
    if (record.iconIndex == FileListItem::kIconNotLooked) {
        CItemIDList absolute;
        absolute.Attach(GetAbsoluteList(record));
        int index = absolute.IsEmpty() ? -1 : absolute.GetIconIndex(SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        record.iconIndex = index >= 0 ? index : I_IMAGENONE;
    }
    return record.iconIndex;
}
