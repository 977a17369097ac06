/*
 * Fills a tree view with the shell namespace one level at a time. InsertChildren enumerates a
 * folder and inserts one item per sub-folder, each owning a heap FolderNode with its parent
 * folder, relative list and absolute list. OnItemExpanding binds to an item's folder, reads it
 * again and sorts the children with CompareItems, and OnDeleteItem frees the node. SelectPath
 * walks an absolute list down the tree with FindChildItem, expanding each level it finds so that
 * the next one exists, and ShowItem brings the result into view, across as well as down.
 */
#include "app/views/folder_tree_ctrl.h"

#include "app/os_version.h"
#include "platform/wtl/misc.h"

#include <algorithm>
#include <new>

namespace {

// Archives the shell also shows as folders are left out from Windows 5.1 on (the test is on the
// minor version alone, so 5.0 and 6.0 keep them).
bool SkipsStreamFolders()
{
    // When the stored size is zero and ReadWindowsVersion fails, nothing is skipped.
    if (g_osVersion.dwOSVersionInfoSize == 0 && !ReadWindowsVersion())
        return false;
    return g_osVersion.dwMajorVersion >= 5 && g_osVersion.dwMinorVersion > 0;
}

}  // namespace

HWND CFolderTreeCtrl::Create(HWND parent)
{
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_HASBUTTONS | TVS_HASLINES
        | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
    if (!CWindow::Create(GetWndClassName(), parent, rcDefault, nullptr, style, WS_EX_CLIENTEDGE))
        return nullptr;
    if (HIMAGELIST images = GetSystemImageList(GetParent(), SHGFI_SMALLICON))
        SetImageList(images, TVSIL_NORMAL);
    return m_hWnd;
}

HRESULT CFolderTreeCtrl::InsertChildren(IShellFolder* folder, LPCITEMIDLIST parentList, HTREEITEM parent)
{
    if (!folder)
        return E_POINTER;
    CComPtr<IEnumIDList> items;
    // Non-folders are enumerated as well; the attribute test below keeps only the items the shell
    // reports as folders.
    HRESULT hr = folder->EnumObjects(GetParent(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items);
    if (FAILED(hr))
        return hr;
    // The shell is read under the wait cursor.
    CWaitCursor wait;
    const bool skipStreams = SkipsStreamFolders();
    while (items) {
        LPITEMIDLIST fetched = nullptr;
        // Anything but S_OK, S_FALSE included, ends the enumeration; the list is freed in case one
        // came back anyway.
        if (items->Next(1, &fetched, nullptr) != S_OK) {
            FreeItemIDList(fetched);
            break;
        }
        CItemIDList item;
        item.Attach(fetched);

        LPCITEMIDLIST children[1] = {item};
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        // A failure clears the attributes, so the item is passed over as a non-folder.
        if (FAILED(folder->GetAttributesOf(1, children, &attributes)))
            attributes = 0;
        if ((attributes & SFGAO_STREAM) && skipStreams)
            continue;
        if (!(attributes & SFGAO_FOLDER))
            continue;

        // Returning here leaves the items inserted so far in the tree, each still owning its node.
        FolderNode* node = new (std::nothrow) FolderNode;
        if (!node)
            return E_FAIL;
        char name[kPathBufferSize];
        if (!GetChildDisplayName(folder, item, SHGDN_NORMAL, name)) {
            delete node;
            return E_FAIL;
        }
        node->spParentFolder = folder;
        node->relativeList = item;
        node->absoluteList.Attach(CItemIDList::Concat(parentList, item));

        TVINSERTSTRUCTA insert = {};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
        insert.item.pszText = name;
        insert.item.iImage = node->absoluteList.GetIconIndex(SHGFI_SYSICONINDEX | SHGFI_SMALLICON);
        insert.item.iSelectedImage =
            node->absoluteList.GetIconIndex(SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON);
        insert.item.lParam = reinterpret_cast<LPARAM>(node);
        // A child count of 1 shows an expand button before the sub-folders are read;
        // OnItemExpanding reads them when the item is opened.
        if (attributes & SFGAO_HASSUBFOLDER) {
            insert.item.mask |= TVIF_CHILDREN;
            insert.item.cChildren = 1;
        }
        if (!InsertItem(&insert))
            delete node;  // no item, so no TVN_DELETEITEM will free it
    }
    return hr;
}

void CFolderTreeCtrl::SelectPath(LPCITEMIDLIST absolute)
{
    CItemIDList path(absolute);
    HTREEITEM current = nullptr;
    UINT count = CItemIDList::GetCount(path);
    // Expanding a found item makes OnItemExpanding insert its children, so that the next part can
    // be found under it; after a miss, current is null and the next part is looked for at the root
    // level.
    for (UINT i = 0; i < count; ++i) {
        CItemIDList item = path.GetItem(i);
        HTREEITEM found = FindChildItem(item, current);
        if (found)
            Expand(found, TVE_EXPAND);
        current = found;
    }
    if (!current)
        current = GetRootItem();
    SelectItem(current, TVGN_CARET);
    ShowItem(current);
}

void CFolderTreeCtrl::ShowItem(HTREEITEM item)
{
    RECT label, client;
    if (!item)
        return;
    EnsureVisible(item);
    if (!GetItemRect(item, &label, TRUE) || !GetClientRect(&client))
        return;
    // The tree scrolls an item into view only down and up: a deep one may lie right of the pane.
    // Across, its name's right end comes into view, but not at the cost of its left end.
    LONG shift = 0;
    // Example: label 150..400 in a client area 0..200 overflows by 200 but lies 150 from the left,
    // so the shift is 150 and the name's left end stops at the pane's edge.
    if (label.right > client.right)
        shift = std::min(label.right - client.right, label.left - client.left);
    else if (label.left < client.left)
        shift = label.left - client.left;
    if (shift != 0)
        SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, GetScrollPos(SB_HORZ) + shift), 0);
}

HTREEITEM CFolderTreeCtrl::FindChildItem(LPCITEMIDLIST item, HTREEITEM parent) const
{
    if (!item)
        return nullptr;
    for (HTREEITEM child = parent ? GetChildItem(parent) : GetRootItem(); child; child = GetNextSiblingItem(child)) {
        const FolderNode* node = GetNode(child);
        if (!node || !node->spParentFolder)
            continue;
        int order = 0;
        // A comparison that CompareIDsResult rejects counts as no match.
        if (CompareIDsResult(node->spParentFolder->CompareIDs(0, node->relativeList, item), order) && order == 0)
            return child;
    }
    return nullptr;
}

int CALLBACK CFolderTreeCtrl::CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM)
{
    try {
        const FolderNode* first = reinterpret_cast<const FolderNode*>(lParam1);
        const FolderNode* second = reinterpret_cast<const FolderNode*>(lParam2);
        // Siblings share a parent folder, so the first node's folder compares both.
        if (!first || !second || !first->spParentFolder)
            return 0;
        int order = 0;
        // A failed comparison says nothing about the order.
        if (!CompareIDsResult(first->spParentFolder->CompareIDs(0, first->relativeList, second->relativeList), order))
            return 0;
        return order;
    } catch (...) {
        HandleUnhandledException("folder tree sort callback");
        return 0;
    }
}

LRESULT CFolderTreeCtrl::OnItemExpanding(const NMTREEVIEWA* info)
{
    HTREEITEM item = info->itemNew.hItem;
    CWaitCursor wait;
    // An item expanded before loses its old children first, each freeing its node through
    // TVN_DELETEITEM, so that the read does not add them twice; a failed deletion ends the loop
    // instead of retrying the same child.
    if (GetItemState(item, TVIS_EXPANDEDONCE) & TVIS_EXPANDEDONCE) {
        while (HTREEITEM child = GetChildItem(item))
            if (!DeleteItem(child))
                break;
    }
    const FolderNode* node = GetNode(item);
    if (!node || !node->spParentFolder)
        return E_FAIL;
    CComPtr<IShellFolder> folder;
    HRESULT hr = node->spParentFolder->BindToObject(node->relativeList, nullptr, IID_IShellFolder,
                                                    reinterpret_cast<void**>(&folder));
    // A null folder that comes with a success code still refuses the change, with E_FAIL.
    if (FAILED(hr) || !folder)
        return FAILED(hr) ? hr : E_FAIL;
    // InsertChildren's result is not checked: whatever it inserted stays and is sorted.
    InsertChildren(folder, node->absoluteList, item);
    TVSORTCB sort = {item, CompareItems, 0};
    SortChildrenCB(&sort);
    return 0;
}

LRESULT CFolderTreeCtrl::OnDeleteItem(const NMTREEVIEWA* info)
{
    // A null lParam makes this delete do nothing.
    delete reinterpret_cast<FolderNode*>(info->itemOld.lParam);
    return 0;
}
