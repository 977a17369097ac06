/*
 * The Options dialog's column page keeps two list boxes in step: the available list shows the
 * registry's tags below the chosen group, and the chosen list holds the columns in order. The rows
 * of both lists carry their tag id as item data, and RowIds reads the chosen ids back from the
 * list, so the controls themselves are the page's state. Selection changes on the left go into the
 * chosen list through SyncChosenColumns. Delete, Move and Default work on the chosen list, and
 * ApplyColumns writes its ids into the caller's working vector.
 */
#include "app/views/customize_columns_page.h"

#include "app/default_columns.h"
// The library's front object is the main frame's: views reach it through CTavLibrary::GetInstance
// (null while there is none).
#include "metadata/registry/tav_library.h"
#include "platform/wtl/misc.h"

#include <algorithm>
#include <unordered_map>

using namespace TAVLib;

namespace {

// The tag id of every row.
std::vector<UINT32> RowIds(const CListBox& list)
{
    // A negative count (LB_ERR) becomes an empty vector through the max with 0.
    std::vector<UINT32> ids(static_cast<size_t>(std::max(list.GetCount(), 0)));
    for (size_t row = 0; row < ids.size(); ++row)
        ids[row] = static_cast<UINT32>(list.GetItemData(static_cast<int>(row)));
    return ids;
}

// A row with the tag's title at an index (-1: at the end).
int InsertTagRow(CListBox& list, int index, UINT32 id)
{
    CTavLibrary* library = CTavLibrary::GetInstance();
    // With no library the row gets an empty title but still carries the id, so ApplyColumns keeps
    // the column.
    CString title = library ? library->GetTagTitle(id) : CString();
    int row = list.InsertString(index, title);
    // A failed insert sets no item data and hands the negative row back, and each caller then
    // skips the id.
    if (row >= 0)
        list.SetItemData(row, id);
    return row;
}

bool Contains(const std::vector<UINT32>& ids, UINT32 id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool ShiftOrControlDown()
{
    // GetKeyState sets the high bit while the key is down, which makes the SHORT negative.
    return ::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0;
}

}  // namespace

LRESULT CSelectedListBox::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    int button = 0;
    switch (wParam) {
    case VK_UP:
        button = IDC_MOVE_UP;
        break;
    case VK_DOWN:
        button = IDC_MOVE_DOWN;
        break;
    case VK_DELETE:
        button = IDC_DELETE_COLUMN;
        break;
    default:
        break;
    }
    // Plain Up, Down and Delete go on to the list box's own handling. With Shift or Ctrl down, the
    // page gets the matching button's id with code 0, which is BN_CLICKED.
    if (!button || !ShiftOrControlDown()) {
        bHandled = FALSE;
        return 0;
    }
    ::SendMessageA(GetParent(), WM_COMMAND, MAKEWPARAM(button, 0), 0);
    return 0;
}

LRESULT CSelectedListBox::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // Gives the keyboard moves a row to act on. With bHandled false the list box still handles the
    // focus itself.
    if (GetCurSel() == LB_ERR && GetCount() > 0)
        SetCurSel(0);
    bHandled = FALSE;
    return 0;
}

LRESULT CCustomizeColumnsDlgPage::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    DoDataExchange(DDX_LOAD);

    // "All" carries id 0, which FillAvailableTags reads as the registry root, so every tag is
    // listed.
    int all = m_groups.AddString("All");
    m_groups.SetItemData(all, 0);
    m_groups.SetCurSel(all);

    if (CTavLibrary* library = CTavLibrary::GetInstance()) {
        const CTagsRegistryServer& registry = library->GetRegistry();
        // Adds one entry per container below the root, with the container's id as the item data
        // that OnGroupChanged passes on.
        for (CTagsRegNodeIterator it(registry.FindNodeByPath("/"), TAV_RUNTIME_CLASS(CTagsRegNodeContainer));
             it.IsValid(); it.Next()) {
            CTagsRegNode* node = it.GetNode();
            CString path = registry.GetNodePath(node);
            int entry = m_groups.AddString(path.GetString());
            if (entry >= 0)
                m_groups.SetItemData(entry, CTagsRegistryServer::GetNodeTagId(node));
        }
    }

    RefreshChosenColumns();
    return TRUE;
}

void CCustomizeColumnsDlgPage::RefreshChosenColumns()
{
    {
        CRedrawOff redraw(m_chosen);
        m_chosen.ResetContent();
        for (UINT32 id : *m_tagIds)
            InsertTagRow(m_chosen, -1, id);
    }
    FillAvailableTags(0);
}

void CCustomizeColumnsDlgPage::FillAvailableTags(UINT32 id)
{
    CRedrawOff redraw(m_available);
    m_available.ResetContent();

    CTavLibrary* library = CTavLibrary::GetInstance();
    if (!library)
        return;
    const CTagsRegistryServer& registry = library->GetRegistry();
    CTagsRegNode* start = id == 0 ? registry.GetRoot() : registry.FindNodeById(id);

    // The first row of each tag, for the selection below.
    std::unordered_map<UINT32, int> rowOfId;
    for (CTagsRegNodeIterator it(start, TAV_RUNTIME_CLASS(CTagsRegNodeTag)); it.IsValid(); it.Next()) {
        // The node's own id, not one read back from its path: a name may hold a "/" (XMP's
        // "Contact Info-State/Province"), and such a path leads nowhere.
        UINT32 tagId = CTagsRegistryServer::GetNodeTagId(it.GetNode());
        int row = InsertTagRow(m_available, -1, tagId);
        if (row >= 0)
            rowOfId.emplace(tagId, row);
    }
    // emplace keeps the first row of a tag listed twice, so only that row is selected for it.
    for (UINT32 chosen : RowIds(m_chosen)) {
        auto found = rowOfId.find(chosen);
        if (found != rowOfId.end())
            m_available.SetSel(found->second, TRUE);
    }
}

LRESULT CCustomizeColumnsDlgPage::OnGroupChanged(WORD, WORD, HWND, BOOL&)
{
    int entry = m_groups.GetCurSel();
    if (entry != CB_ERR)
        FillAvailableTags(static_cast<UINT32>(m_groups.GetItemData(entry)));
    return 0;
}

void CCustomizeColumnsDlgPage::SyncChosenColumns()
{
    // chosen mirrors the chosen list index for index, so found - chosen.begin() is the row to
    // delete. Each insert and erase below changes both to keep that true. Only tags shown on the
    // left are touched, so chosen columns of other groups stay.
    std::vector<UINT32> chosen = RowIds(m_chosen);
    int count = m_available.GetCount();
    for (int row = 0; row < count; ++row) {
        UINT32 id = static_cast<UINT32>(m_available.GetItemData(row));
        auto found = std::find(chosen.begin(), chosen.end(), id);
        // GetSel gives a positive value for a selected row, 0 for an unselected one and a negative
        // one on error.
        bool selected = m_available.GetSel(row) > 0;
        if (found == chosen.end() && selected) {
            if (InsertTagRow(m_chosen, -1, id) >= 0)
                chosen.push_back(id);
        } else if (found != chosen.end() && !selected) {
            m_chosen.DeleteString(static_cast<int>(found - chosen.begin()));
            chosen.erase(found);
        }
    }
}

LRESULT CCustomizeColumnsDlgPage::OnAvailableSelChange(WORD, WORD, HWND, BOOL&)
{
    CRedrawOff redraw(m_chosen);
    SyncChosenColumns();
    return 0;
}

void CCustomizeColumnsDlgPage::SelectAllAvailable(bool select)
{
    {
        CRedrawOff redraw(m_available);
        // Index -1 sets the selection of every row of a multiple-selection list.
        m_available.SetSel(-1, select);
    }
    CRedrawOff redraw(m_chosen);
    SyncChosenColumns();
}

LRESULT CCustomizeColumnsDlgPage::OnSelectAll(WORD, WORD, HWND, BOOL&)
{
    SelectAllAvailable(true);
    return 0;
}

LRESULT CCustomizeColumnsDlgPage::OnDeselectAll(WORD, WORD, HWND, BOOL&)
{
    SelectAllAvailable(false);
    return 0;
}

void CCustomizeColumnsDlgPage::MoveChosenColumn(int offset)
{
    int row = m_chosen.GetCurSel();
    // Row 0 with offset -1 gives target -1, and the last row with +1 gives target == GetCount().
    // Both leave the list unchanged.
    int target = row + offset;
    if (row < 0 || target < 0 || target >= m_chosen.GetCount())
        return;
    CRedrawOff redraw(m_chosen);
    UINT32 id = static_cast<UINT32>(m_chosen.GetItemData(row));
    // The row is deleted before the insert. Moving row 2 down deletes it, row 3 shifts up to 2,
    // and inserting at 3 puts the moved row after it.
    m_chosen.DeleteString(row);
    m_chosen.SetCurSel(InsertTagRow(m_chosen, target, id));
}

LRESULT CCustomizeColumnsDlgPage::OnMoveUp(WORD, WORD, HWND, BOOL&)
{
    MoveChosenColumn(-1);
    return 0;
}

LRESULT CCustomizeColumnsDlgPage::OnMoveDown(WORD, WORD, HWND, BOOL&)
{
    MoveChosenColumn(+1);
    return 0;
}

LRESULT CCustomizeColumnsDlgPage::OnDelete(WORD, WORD, HWND, BOOL&)
{
    int row = m_chosen.GetCurSel();
    if (row < 0)
        return 0;
    CRedrawOff redraw(m_chosen);
    UINT32 deleted = static_cast<UINT32>(m_chosen.GetItemData(row));
    m_chosen.DeleteString(row);

    // The available list shows exactly the chosen tags as selected again.
    std::vector<UINT32> chosen = RowIds(m_chosen);
    // A tag held by more than one chosen row stays selected on the left while any of its rows
    // remain.
    bool stillChosen = Contains(chosen, deleted);
    int count = m_available.GetCount();
    for (int available = 0; available < count; ++available) {
        UINT32 id = static_cast<UINT32>(m_available.GetItemData(available));
        if (id == deleted && !stillChosen)
            m_available.SetSel(available, FALSE);
        else if (Contains(chosen, id))
            m_available.SetSel(available, TRUE);
    }
    // No chosen row stays selected, so another Delete does nothing until a row is picked.
    m_chosen.SetCurSel(-1);
    return 0;
}

LRESULT CCustomizeColumnsDlgPage::OnDefault(WORD, WORD, HWND, BOOL&)
{
    CTavLibrary* library = CTavLibrary::GetInstance();
    *m_tagIds = library ? DefaultColumnTagIds(library->GetRegistry()) : std::vector<UINT32>();
    // Rebuilds the chosen list from the new working list and fills the available list with every
    // tag.
    RefreshChosenColumns();
    return 0;
}

void CCustomizeColumnsDlgPage::ApplyColumns()
{
    *m_tagIds = RowIds(m_chosen);
}
