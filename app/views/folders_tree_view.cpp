/*
 * Hands the pane's creation to the tree control, and passes the tree's expanding and item-deletion
 * notifications to it.
 */
#include "app/views/folders_tree_view.h"

LRESULT CFoldersTreeDockView::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    // -1 fails the pane's creation when the tree cannot be made.
    return m_tree.Create(m_hWnd) ? 0 : -1;
}

LRESULT CFoldersTreeDockView::OnItemExpanding(int, LPNMHDR pnmh, BOOL&)
{
    return m_tree.OnItemExpanding(reinterpret_cast<const NMTREEVIEWA*>(pnmh));
}

LRESULT CFoldersTreeDockView::OnDeleteItem(int, LPNMHDR pnmh, BOOL&)
{
    return m_tree.OnDeleteItem(reinterpret_cast<const NMTREEVIEWA*>(pnmh));
}
