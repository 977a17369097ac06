// The main frame's commands: the About box, help topics, the shell's context menu for a file or
// a folder, and opening a file with its program.
#include "app/commands.h"

#include "app/mainframe.h"
#include "app/module_path.h"
#include "app/views/about_dlg.h"

#include <htmlhelp.h>

#include <cstdio>
#include <cstring>

namespace commands {

namespace {

UINT SystemTrackPopupMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    return static_cast<UINT>(::TrackPopupMenu(menu, flags, x, y, 0, owner, nullptr));
}

BOOL SystemShellExecuteEx(SHELLEXECUTEINFOA* info)
{
    return ::ShellExecuteExA(info);
}

HWND SystemHtmlHelp(HWND owner, LPCSTR file, UINT command, DWORD_PTR data)
{
    return ::HtmlHelpA(owner, file, command, data);
}

}  // namespace

TrackPopupMenuCall g_trackPopupMenu = SystemTrackPopupMenu;
ShellExecuteExCall g_shellExecuteEx = SystemShellExecuteEx;
HtmlHelpCall g_htmlHelp = SystemHtmlHelp;

bool IsExistingFile(LPCSTR path)
{
    DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)))
        return false;
    // A device's name (NUL, CON, COM1, ...) names the device in any folder and with any extension,
    // and Wine answers for it as for a plain file: only its full path, "\\.\NUL", tells.
    char full[MAX_PATH];
    DWORD length = ::GetFullPathNameA(path, sizeof full, full, nullptr);
    return !(length > 4 && length < sizeof full && strncmp(full, "\\\\.\\", 4) == 0);
}

BOOL OpenFileByExtension(LPCSTR path, HWND owner, HINSTANCE instance)
{
    if (!IsExistingFile(path))
        return FALSE;
    // The program is the one registered for the extension, not one guessed from the content.
    LPCSTR name = path;
    for (LPCSTR p = path; *p; ++p) {
        if (*p == '\\' || *p == '/')
            name = p + 1;
    }
    LPCSTR extension = strrchr(name, '.');
    if (!extension || !extension[1])
        return FALSE;

    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof info;
    // No SEE_MASK_FLAG_NO_UI: for a file no program is registered for, the shell's own message is
    // the only answer the user gets (under Wine a modal box that waits on this thread), owned by
    // the owner, which it keeps from answering while it is open.
    info.fMask = SEE_MASK_CLASSNAME;
    info.hwnd = owner;
    info.lpVerb = "Open";
    info.lpFile = path;
    info.lpParameters = "";
    info.lpDirectory = "";
    info.nShow = SW_SHOWNORMAL;
    info.hInstApp = instance;
    info.lpClass = extension;
    return g_shellExecuteEx(&info);
}

}  // namespace commands

namespace {

// WM_CONTEXTMENU's screen point is (-1, -1) for a request by keyboard.
bool IsKeyboardRequest(POINT point)
{
    return point.x == -1 && point.y == -1;
}

// Where a context menu asked for at a screen point opens: there, or for a request by keyboard at
// the lower left corner of its item's rectangle (in the window's client coordinates).
POINT MenuPoint(POINT point, HWND window, RECT item)
{
    if (!IsKeyboardRequest(point))
        return point;
    ::MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&item), 2);
    return {item.left, item.bottom};
}

POINT ClientPoint(HWND window, POINT screen)
{
    ::ScreenToClient(window, &screen);
    return screen;
}

// The row, respectively the tree item, whose label lies at a screen point; -1 or null for none.
int RowLabelAt(const CListViewCtrl& list, POINT point)
{
    LVHITTESTINFO hit = {};
    hit.pt = ClientPoint(list, point);
    int row = list.HitTest(&hit);
    return (hit.flags & LVHT_ONITEMLABEL) ? row : -1;
}

HTREEITEM ItemLabelAt(const CTreeViewCtrl& tree, POINT point)
{
    TVHITTESTINFO hit = {};
    hit.pt = ClientPoint(tree, point);
    HTREEITEM item = tree.HitTest(&hit);
    return (hit.flags & TVHT_ONITEMLABEL) ? item : nullptr;
}

}  // namespace

LRESULT CMainFrame::OnAppAbout(WORD, WORD, HWND, BOOL&)
{
    // Owned by the frame, whatever pane is active: the frame and its floating panes wait for it.
    CAboutDlg dialog;
    dialog.DoModal(m_hWnd);
    return 0;
}

LRESULT CMainFrame::OnHelpContents(WORD, WORD, HWND, BOOL&)
{
    ShowHelpTopic(1);
    return 0;
}

LRESULT CMainFrame::OnHelpInfo(WORD, WORD, HWND, BOOL&)
{
    ShowHelpTopic(9);
    return 0;
}

void CMainFrame::ShowHelpTopic(UINT topic)
{
    char topicName[32];
    std::snprintf(topicName, sizeof topicName, "/%u.htm", topic);
    CString target = ModulePathWithExtension(".chm");
    target += "::";
    target += topicName;
    target += ">$global_main";
    if (!commands::g_htmlHelp(m_hWnd, target, HH_DISPLAY_TOPIC, 0))
        ::MessageBoxA(m_hWnd, "ExifKorviRoro.chm not found", nullptr, MB_ICONSTOP);
}

LRESULT CMainFrame::OnContextMenu(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    HWND source = reinterpret_cast<HWND>(wParam);
    POINT point = PointFromLParam(lParam);
    if (source && (source == m_fileList.m_hWnd || source == m_fileList.GetListCtrl().m_hWnd))
        ShowFileContextMenu(point);
    else if (source && source == m_folderPane.m_hWnd)
        ShowFolderContextMenu(point);
    return 0;
}

void CMainFrame::ShowFileContextMenu(POINT point)
{
    CFileListViewCtrl& list = m_fileList.GetListCtrl();
    int row = IsKeyboardRequest(point) ? list.GetNextItem(-1, LVNI_SELECTED) : RowLabelAt(list, point);
    RECT bounds;
    if (row < 0 || !list.GetItemRect(row, &bounds, LVIR_BOUNDS))
        return;
    point = MenuPoint(point, list, bounds);

    // Own references: the menu's commands dispatch messages, and the row may go meanwhile.
    const FileListItem& item = m_fileList.GetItem(list.GetItemData(row));
    CComPtr<IShellFolder> folder = item.spFolder;
    CItemIDList child = item.pidl;
    if (!ShowShellContextMenu(m_fileList, folder, child, point.x, point.y))
        return;

    // A command that deleted, moved or renamed the file leaves its row naming nothing: list the
    // folder again.
    char path[kPathBufferSize];
    if (!GetFileSystemPath(folder, child, path) || !commands::IsExistingFile(path)) {
        CFolderTreeCtrl& tree = m_folderPane.GetTree();
        if (const FolderNode* node = tree.GetNode(tree.GetSelectedItem()))
            NavigateToFolder(*node);
    }
}

void CMainFrame::ShowFolderContextMenu(POINT point)
{
    CFolderTreeCtrl& tree = m_folderPane.GetTree();
    HTREEITEM item = IsKeyboardRequest(point) ? tree.GetSelectedItem() : ItemLabelAt(tree, point);
    RECT text;
    const FolderNode* node = item && tree.GetItemRect(item, &text, TRUE) ? tree.GetNode(item) : nullptr;
    if (!node)
        return;
    point = MenuPoint(point, tree, text);
    CComPtr<IShellFolder> folder = node->spParentFolder;
    CItemIDList child = node->relativeList;
    ShowShellContextMenu(m_folderPane, folder, child, point.x, point.y);
}

BOOL CMainFrame::ShowShellContextMenu(HWND owner, IShellFolder* folder, LPCITEMIDLIST child, int x, int y)
{
    if (!folder || !child)
        return FALSE;
    // The menu is the owner's; what its commands show is the frame's, whatever pane is active.
    CComPtr<IContextMenu> contextMenu;
    if (FAILED(folder->GetUIObjectOf(m_hWnd, 1, &child, IID_IContextMenu, nullptr,
                                     reinterpret_cast<void**>(&contextMenu)))
        || !contextMenu)
        return FALSE;
    HMENU menu = ::CreatePopupMenu();
    if (!menu)
        return FALSE;
    // The range of ids the shell gives its commands: 0 stays free for the menu dismissed, and the
    // chosen id less the first is the command's offset, which InvokeCommand takes as its verb.
    const UINT kFirstShellCommand = 1;
    const UINT kLastShellCommand = 0x7FFF;
    if (FAILED(contextMenu->QueryContextMenu(menu, 0, kFirstShellCommand, kLastShellCommand, CMF_EXPLORE))) {
        ::DestroyMenu(menu);
        return FALSE;
    }
    UINT command = commands::g_trackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, owner);
    if (command != 0) {
        CMINVOKECOMMANDINFO invoke = {};
        invoke.cbSize = sizeof invoke;
        invoke.hwnd = m_hWnd;
        invoke.lpVerb = MAKEINTRESOURCEA(command - kFirstShellCommand);
        invoke.nShow = SW_SHOWNORMAL;
        contextMenu->InvokeCommand(&invoke);
    }
    ::DestroyMenu(menu);
    return TRUE;
}

LRESULT CMainFrame::OnListDblClk(int, LPNMHDR pnmh, BOOL&)
{
    CFileListViewCtrl& list = m_fileList.GetListCtrl();
    if (pnmh->hwndFrom != list.m_hWnd)
        return 0;
    LVHITTESTINFO hit = {};
    ::GetCursorPos(&hit.pt);
    list.ScreenToClient(&hit.pt);
    int row = list.HitTest(&hit);
    if (row < 0 || !(hit.flags & LVHT_ONITEM))
        return 0;
    OpenListItem(m_fileList.GetItem(list.GetItemData(row)));
    return 0;
}

LRESULT CMainFrame::OnOpenSelected(UINT, WPARAM, LPARAM, BOOL&)
{
    CFileListViewCtrl& list = m_fileList.GetListCtrl();
    int row = list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0)
        OpenListItem(m_fileList.GetItem(list.GetItemData(row)));
    return 0;
}

void CMainFrame::OpenListItem(const FileListItem& item)
{
    if (item.dwAttributes & SFGAO_FOLDER)
        return;
    char path[kPathBufferSize];
    if (GetFileSystemPath(item.spFolder, item.pidl, path))
        commands::OpenFileByExtension(path, m_hWnd, ModuleHelper::GetModuleInstance());
}
