// The folder tree's control: the shell namespace below the desktop, filled lazily, with the
// system's icons. Every item carries a FolderNode that lives exactly as long as the item; the
// window that holds the control routes TVN_ITEMEXPANDING and TVN_DELETEITEM here.
#pragma once

#include "app/views/item_id_list.h"
#include "platform/wtl/controls.h"

class CFolderTreeCtrl : public CTreeViewCtrl {
public:
    // Creates the control filling parent: buttons, lines, lines at the root, selection always
    // shown, a client edge; gives it the system's small icons.
    HWND Create(HWND parent);

    // Appends the folder's sub-folders under parent (TVI_ROOT for the root level). parentList is
    // the absolute list of parent's folder, null at the root. Returns the enumeration's result,
    // E_POINTER without a folder, E_FAIL when a node or a name cannot be made (what was inserted
    // stays).
    HRESULT InsertChildren(IShellFolder* folder, LPCITEMIDLIST parentList, HTREEITEM parent);
    // Expands the tree along an absolute list and selects the item it names, shown in view; the
    // first root item when the last part of the path is not found.
    void SelectPath(LPCITEMIDLIST absolute);
    // Scrolls the tree so that an item's name is in view, across too.
    void ShowItem(HTREEITEM item);
    // The child of parent (of the root level when null) the shell calls equal to a one-item list.
    HTREEITEM FindChildItem(LPCITEMIDLIST item, HTREEITEM parent) const;
    // Sort callback for children: the shell's order of two nodes.
    static int CALLBACK CompareItems(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    FolderNode* GetNode(HTREEITEM item) const { return reinterpret_cast<FolderNode*>(GetItemData(item)); }

    // TVN_ITEMEXPANDING, expanding or collapsing alike: the item's sub-folders are read again.
    // Non-zero (the bind's failure) refuses the change.
    LRESULT OnItemExpanding(const NMTREEVIEWA* info);
    // TVN_DELETEITEM: the item's node goes with it.
    LRESULT OnDeleteItem(const NMTREEVIEWA* info);
};
