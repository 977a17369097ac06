// The main frame's part in showing the focused file: the property view's tabs and rows, the
// description panel, the collapsed categories, the preview's thumbnail, and the owner-draw
// messages of the property list sent back to it.
#include "app/mainframe.h"

#include "metadata/registry/defs/tag_defs.h"
#include "metadata/registry/tag_id.h"

#include <algorithm>
#include <map>

using namespace TAVLib;

namespace {

// The item data of the one tab that lists the column tags.
const LPARAM kCustomGroup = 0;

// The recorded state of a category, null when there is none.
CategoryState* FindCategoryState(std::vector<CategoryState>& states, UINT32 categoryId)
{
    auto state = std::find_if(states.begin(), states.end(),
                              [categoryId](const CategoryState& s) { return s.categoryId == categoryId; });
    return state != states.end() ? &*state : nullptr;
}

}  // namespace

std::vector<int> GroupsOfMetadata(const CTavMetadata& metadata)
{
    std::vector<int> groups;
    for (POSITION position = metadata.GetHeadPosition(); position; metadata.GetNextPosition(position)) {
        int group = PropertyGroupOfId(metadata.GetAt(position).GetContainerId());
        if (group != 0 && std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
    return groups;
}

void CMainFrame::ClearFileView(bool repaintTabs)
{
    m_propertyPane.GetDialog().ResetContent(repaintTabs ? 1 : 0);
    ClearPreview();
}

void CMainFrame::ClearPreview()
{
    m_thumbnailer.Cancel();
    m_previewPane.SetImage(nullptr);
}

LRESULT CMainFrame::OnListItemChanged(int, LPNMHDR pnmh, BOOL&)
{
    const NMLISTVIEW* info = reinterpret_cast<const NMLISTVIEW*>(pnmh);
    CFileListViewCtrl& list = m_fileList.GetListCtrl();
    if (pnmh->hwndFrom != list.m_hWnd || !(info->uChanged & LVIF_STATE) || (!info->uOldState && !info->uNewState)
        || info->iItem == -1 || !(info->uNewState & LVIS_FOCUSED))
        return 0;
    // Moving the focus, Wine's list view first takes the selection from the row it leaves, which
    // keeps the focus a moment longer: a change that only takes state away shows nothing again.
    if (!(info->uNewState & ~info->uOldState))
        return 0;
    ClearPreview();
    // While the list sorts, a row's data is not a record's position.
    if (const FileListItem* item = m_fileList.FindItem(list.GetItemData(info->iItem)))
        ShowFileProperties(*item);
    return 0;
}

BOOL CMainFrame::ShowFileProperties(const FileListItem& item)
{
    char path[kPathBufferSize] = "";
    if (!GetFileSystemPath(item.spFolder, item.pidl, path))
        path[0] = '\0';

    CPropertyListDialog& dialog = m_propertyPane.GetDialog();
    dialog.BeginUpdate();
    dialog.ResetContent(0);
    // A thumbnail still coming for what was shown before is not this file's.
    m_thumbnailer.Cancel();
    m_currentImage = path[0] ? OpenImageFile(path) : CTavImagePtr();
    if (m_currentImage) {
        CTavMetadataPtr metadata = m_currentImage->GetMetadata();
        if (!m_options.bSelectedTagsOnly && metadata) {
            // The first tab added is selected and filled at once, which records its group as the
            // last group: in effect the tab selected below is always the first.
            int remembered = -1;
            for (int group : GroupsOfMetadata(*metadata)) {
                int index = dialog.AddTab(CTavLibrary::GetInstance()->GetTagTitle(static_cast<UINT32>(group)), group,
                                          FALSE);
                if (remembered < 0 && group == m_options.nLastGroup)
                    remembered = index;
            }
            m_rememberGroup = 0;
            dialog.SelectTab(remembered >= 0 ? remembered : 0);
            m_rememberGroup = 1;
        }
        if (m_options.bSelectedTagsOnly)
            dialog.AddTab("Custom", kCustomGroup, TRUE);
        // Without a thumbnail of its own, a file whose tags were shown gets one made from its
        // picture, read afresh by the worker: the image is closed now.
        if (!ShowThumbnail() && m_options.bShowNonExifThumbnail && dialog.GetTabCtrl().GetItemCount() > 0)
            m_thumbnailer.Request(m_hWnd, WM_PICTURE_THUMBNAIL, path);
        m_currentImage->Close();
    } else {
        ClearPreview();
    }
    dialog.EndUpdate();
    return TRUE;
}

LRESULT CMainFrame::OnTabClick(int, LPNMHDR pnmh, BOOL&)
{
    if (pnmh->hwndFrom == m_propertyPane.GetDialog().GetTabCtrl().m_hWnd)
        m_tabClicked = true;
    return 0;
}

LRESULT CMainFrame::FillPropertyList(int, LPNMHDR pnmh, BOOL&)
{
    CPropertyListDialog& dialog = m_propertyPane.GetDialog();
    CPropertyListDialog::CTabCtrl& tabs = dialog.GetTabCtrl();
    if (pnmh->hwndFrom != tabs.m_hWnd)
        return 0;
    int current = tabs.GetCurSel();
    if (m_tabClicked) {
        m_rememberedTab = current;
        m_tabClicked = false;
    }
    if (current == -1)
        return 0;

    CPropertyListCtrl& list = dialog.GetPropertyList();
    list.SetRedraw(FALSE);
    list.ResetContent();
    CTavMetadataPtr metadata = m_currentImage ? m_currentImage->GetMetadata() : CTavMetadataPtr();
    if (metadata) {
        int group = static_cast<int>(tabs.GetItemData(current));
        if (m_rememberGroup == 1)
            m_options.nLastGroup = group;
        if (group == kCustomGroup) {
            FillColumnTags(*metadata);
        } else {
            // The group shown is the one at the remembered position among the file's groups.
            std::vector<int> groups = GroupsOfMetadata(*metadata);
            if (m_rememberedTab < 0 || m_rememberedTab >= static_cast<int>(groups.size()))
                m_rememberedTab = 0;
            if (!groups.empty())
                FillGroup(*metadata, groups[static_cast<size_t>(m_rememberedTab)]);
        }
    }
    list.SetRedraw(TRUE);
    tabs.SetCurSel(m_rememberedTab, false);
    ShowThumbnail();
    return 0;
}

void CMainFrame::FillColumnTags(const CTavMetadata& metadata)
{
    const CTavLibrary& library = *CTavLibrary::GetInstance();
    CPropertyListCtrl& list = m_propertyPane.GetDialog().GetPropertyList();
    for (const ColumnDesc& column : m_columns) {
        CTavVarPtr value = metadata.GetValue(column.tagId);
        if (!value)
            continue;
        IProperty* row = CreateReadOnlyItem(library.GetTagTitle(column.tagId),
                                            library.FormatTagValue(column.tagId, value), column.tagId);
        if (row && !list.AddItem(row))
            delete row;
    }
}

void CMainFrame::FillGroup(const CTavMetadata& metadata, int group)
{
    // The group's items by container, the containers in the order they first occur.
    std::vector<WORD> containers;
    std::map<WORD, std::vector<const CTavMetadataItem*>> items;
    for (POSITION position = metadata.GetHeadPosition(); position; metadata.GetNextPosition(position)) {
        const CTavMetadataItem& item = metadata.GetAt(position);
        WORD container = item.GetContainerId();
        if (PropertyGroupOfId(container) != group)
            continue;
        std::vector<const CTavMetadataItem*>& held = items[container];
        if (held.empty())
            containers.push_back(container);
        held.push_back(&item);
    }

    const CTavLibrary& library = *CTavLibrary::GetInstance();
    CPropertyListCtrl& list = m_propertyPane.GetDialog().GetPropertyList();
    for (WORD container : containers) {
        IProperty* category = CreateCategoryItem(library.GetTagTitle(container), container);
        if (category && !list.AddItem(category)) {
            delete category;
            category = nullptr;
        }
        for (const CTavMetadataItem* item : items[container]) {
            UINT32 tagId = item->GetTagId();
            if (!m_options.bShowSystemTags
                && (!library.IsKnownTag(tagId) || (library.GetTagFlags(tagId) & kTagSystem)))
                continue;
            CString title = library.GetTagTitle(tagId);
            if (title == kUnknownXmpTagTitle)
                title = item->GetKey();
            IProperty* row = CreateReadOnlyItem(title, library.FormatTagValue(tagId, item->GetValue()), tagId);
            if (row && !list.AddItem(row))
                delete row;
        }
        const CategoryState* state = FindCategoryState(m_categoryStates, container);
        if (category && state && state->collapsed)
            list.CollapseItem(category);
    }
}

BOOL CMainFrame::ShowThumbnail()
{
    CTavThumbnailPtr thumbnail = m_currentImage ? m_currentImage->GetThumbnail() : CTavThumbnailPtr();
    return thumbnail ? HandToPreview(*thumbnail) : FALSE;
}

LRESULT CMainFrame::OnPictureThumbnail(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    // None when the focus has moved on, or the preview been emptied, since it was asked for.
    if (CTavThumbnailPtr thumbnail = m_thumbnailer.TakeResult(wParam))
        HandToPreview(*thumbnail);
    return 0;
}

BOOL CMainFrame::HandToPreview(const CTavThumbnail& thumbnail)
{
    if (!thumbnail.IsValid())
        return FALSE;
    HDC dc = GetDC();
    HBITMAP bitmap = thumbnail.MakeBitmap(dc);
    ReleaseDC(dc);
    if (!bitmap)
        return FALSE;
    m_previewPane.SetImage(bitmap);
    return TRUE;
}

LRESULT CMainFrame::OnPropertySelChange(WORD, WORD, HWND, BOOL& bHandled)
{
    bHandled = FALSE;
    CPropertyListDialog& dialog = m_propertyPane.GetDialog();
    CPropertyListCtrl& list = dialog.GetPropertyList();
    if (!list.IsWindow())
        return 0;
    IProperty* item = list.GetProperty(list.GetCurSel());
    if (!item)
        return 0;
    UINT32 id = static_cast<UINT32>(item->GetItemData());
    if (id && m_currentImage) {
        const CTavLibrary& library = *CTavLibrary::GetInstance();
        dialog.SetTagName(library.GetTagName(id));
        dialog.SetTagDescription(library.GetTagDescription(id));
    } else {
        dialog.SetTagName(item->GetName());
        dialog.SetTagDescription("");
    }
    return 0;
}

LRESULT CMainFrame::OnSelectedTagsOnly(WORD, WORD, HWND, BOOL&)
{
    m_options.bSelectedTagsOnly = !m_options.bSelectedTagsOnly;
    if (const FileListItem* item = m_fileList.FindItem(m_fileList.GetFocusedItem()))
        ShowFileProperties(*item);
    return 0;
}

LRESULT CMainFrame::OnCategoryToggled(int, LPNMHDR pnmh, BOOL&)
{
    IProperty* item = reinterpret_cast<const NMPROPERTYLIST*>(pnmh)->prop;
    if (!item || item->GetKind() != PROPKIND_CATEGORY)
        return 0;
    UINT32 id = static_cast<UINT32>(item->GetItemData());
    INT32 collapsed = static_cast<CCategoryProperty*>(item)->IsExpanded() ? 0 : 1;
    if (CategoryState* state = FindCategoryState(m_categoryStates, id))
        state->collapsed = collapsed;
    else
        m_categoryStates.push_back({id, collapsed});
    return 0;
}

LRESULT CMainFrame::OnMeasurePropertyItem(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The list is known by its id and its own window, docked or floating.
    const MEASUREITEMSTRUCT* measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
    HWND list = m_propertyPane.GetDialog().GetPropertyList();
    if (!measure || measure->CtlType != ODT_LISTBOX || measure->CtlID != IDC_PROPERTY_LIST || !::IsWindow(list)) {
        bHandled = FALSE;
        return 0;
    }
    return ::SendMessageA(list, OCM_MEASUREITEM, wParam, lParam);
}
