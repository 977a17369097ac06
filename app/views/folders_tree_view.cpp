#include "app/views/folders_tree_view.h"

LRESULT CFoldersTreeDockView::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    return m_tree.Create(m_hWnd) ? 0 : -1;
}

LRESULT CFoldersTreeDockView::OnSetFocus(UINT, WPARAM, LPARAM, BOOL&)
{
    if (m_tree.IsWindow())
        m_tree.SetFocus();
    return 0;
}

LRESULT CFoldersTreeDockView::OnSize(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (m_tree.IsWindow())
        m_tree.SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                            SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return 0;
}

LRESULT CFoldersTreeDockView::OnItemExpanding(int, LPNMHDR pnmh, BOOL&)
{
    return m_tree.OnItemExpanding(reinterpret_cast<const NMTREEVIEWA*>(pnmh));
}

LRESULT CFoldersTreeDockView::OnDeleteItem(int, LPNMHDR pnmh, BOOL&)
{
    return m_tree.OnDeleteItem(reinterpret_cast<const NMTREEVIEWA*>(pnmh));
}
