// The folder pane "Folders": a tree of the shell namespace below the desktop.
#pragma once

#include "app/views/folder_tree_ctrl.h"
#include "platform/dock/window.h"
#include "platform/wtl/misc.h"

class CFoldersTreeDockView : public dockwins::CTitleDockingWindowImpl<CFoldersTreeDockView>,
                             public CFilledByChild<CFoldersTreeDockView> {
public:
    DECLARE_WND_CLASS_EX("CFoldersTreeDockView", 0, -1)
    typedef dockwins::CTitleDockingWindowImpl<CFoldersTreeDockView> baseClass;

    // The tree control: the frame's focus cycle, the selected item and its FolderNode.
    HWND GetTreeCtrl() const { return m_tree; }
    CFolderTreeCtrl& GetTree() { return m_tree; }

    // Inserts the sub-folders of folder under the tree item parent (TVI_ROOT: the root level);
    // parentList is the absolute item-id list of parent, null for the root.
    HRESULT InsertChildren(IShellFolder* folder, LPCITEMIDLIST parentList, HTREEITEM parent)
    {
        return m_tree.InsertChildren(folder, parentList, parent);
    }
    // Expands the tree along an absolute item-id list and selects the item it names, or the first
    // root item.
    void SelectPath(LPCITEMIDLIST absoluteList) { m_tree.SelectPath(absoluteList); }
    HTREEITEM FindChildItem(LPCITEMIDLIST item, HTREEITEM parent) const { return m_tree.FindChildItem(item, parent); }

    // The tree's selection and expansion notifications, and everything else it sends, go on to
    // the parent (the main frame).
    BEGIN_MSG_MAP(CFoldersTreeDockView)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        CHAIN_MSG_MAP(CFilledByChild<CFoldersTreeDockView>)
        NOTIFY_CODE_HANDLER(TVN_ITEMEXPANDINGA, OnItemExpanding)
        NOTIFY_CODE_HANDLER(TVN_DELETEITEMA, OnDeleteItem)
        MESSAGE_HANDLER(WM_CONTEXTMENU, OnContextMenu)
        FORWARD_NOTIFICATIONS()
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnItemExpanding(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnDeleteItem(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    // The tree's context-menu requests reach the frame as the pane's, docked or floating (a
    // floating pane is no child that the system would pass them up from).
    LRESULT OnContextMenu(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        if (HWND frame = GetDockingFrame())
            ::SendMessageA(frame, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), lParam);
        return 0;
    }

    HWND GetFilledChild() const { return m_tree; }

private:
    CFolderTreeCtrl m_tree;
};
