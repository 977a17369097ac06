/*
 * Hosts the file list control as this window's filled child, created in OnCreate (a failed
 * creation makes WM_CREATE return -1); hands it each file the folder reader reports, opened
 * through the main frame, and passes it the control's row deletions, cell requests and state
 * changes.
 */
#include "app/views/file_list_view.h"

// A row's file is opened and read the way the main frame opens the focused file.
#include "app/mainframe.h"

BOOL CFileListView::AddFile(IShellFolder* folder, LPCITEMIDLIST child)
{
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return FALSE;
    // The lambda holds the frame by pointer; the control calls it only inside this AddFile.
    return m_list.AddFile(folder, child, [frame](const char* path) { return frame->OpenImageFile(path); });
}

BOOL CFileListView::PreTranslateMessage(MSG* /*pMsg*/)
{
    return FALSE;
}

LRESULT CFileListView::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    if (!m_list.Create(m_hWnd, rcDefault, nullptr))
        return -1;
    m_list.Initialize();
    return 0;
}

LRESULT CFileListView::OnDeleteItem(int, LPNMHDR pnmh, BOOL&)
{
    return m_list.OnDeleteItem(reinterpret_cast<const NMLISTVIEW*>(pnmh));
}

LRESULT CFileListView::OnGetDispInfo(int, LPNMHDR pnmh, BOOL&)
{
    return m_list.OnGetDispInfo(reinterpret_cast<NMLVDISPINFOA*>(pnmh));
}

LRESULT CFileListView::OnItemChanged(int, LPNMHDR pnmh, BOOL& bHandled)
{
    m_list.OnItemChanged(reinterpret_cast<const NMLISTVIEW*>(pnmh));
    bHandled = FALSE;
    return 0;
}
