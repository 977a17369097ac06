// The main frame's commands: the About box, help topics, the shell's context menu for a file or
// a folder, and opening a file with its program.
#include "app/commands.h"

#include "app/mainframe.h"
#include "app/module_path.h"
#include "app/views/about_dlg.h"

#include <htmlhelp.h>

#include <cstdio>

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
    return attributes != INVALID_FILE_ATTRIBUTES
           && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

BOOL OpenFileByExtension(LPCSTR path, HINSTANCE instance)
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
    // the only answer the user gets (under Wine a modal box that waits on this thread).
    info.fMask = SEE_MASK_CLASSNAME;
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

// The file-system path of a row's file; false when it has none.
bool GetItemPath(IShellFolder* folder, LPCITEMIDLIST child, char* path)
{
    char name[kPathBufferSize];
    return GetChildDisplayName(folder, child, SHGDN_FORPARSING, name) && ToFileSystemPath(name, path);
}

// Signed screen coordinates of WM_CONTEXTMENU; both -1 for a request by keyboard.
POINT ContextMenuPoint(LPARAM lParam)
{
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return point;
}

bool IsKeyboardRequest(POINT point)
{
    return point.x == -1 && point.y == -1;
}

}  // namespace

LRESULT CMainFrame::OnAppAbout(WORD, WORD, HWND, BOOL&)
{
    CAboutDlg dialog;
    dialog.DoModal(::GetActiveWindow());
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
    POINT point = ContextMenuPoint(lParam);
    if (source && (source == m_fileList.m_hWnd || source == m_fileList.GetListCtrl().m_hWnd))
        ShowFileContextMenu(point);
    else if (source && source == m_folderPane.m_hWnd)
        ShowFolderContextMenu(point);
    return 0;
}

void CMainFrame::ShowFileContextMenu(POINT point)
{
    CFileListViewCtrl& list = m_fileList.GetListCtrl();
    int row = -1;
    if (IsKeyboardRequest(point)) {
        row = list.GetNextItem(-1, LVNI_SELECTED);
        RECT bounds;
        if (row < 0 || !ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS))
            return;
        ::MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
        point.x = bounds.left;
        point.y = bounds.bottom;
    } else {
        LVHITTESTINFO hit = {};
        hit.pt = point;
        list.ScreenToClient(&hit.pt);
        row = ListView_HitTest(list, &hit);
        if (row < 0 || !(hit.flags & LVHT_ONITEMLABEL))
            return;
    }

    // Own references: the menu's commands dispatch messages, and the row may go meanwhile.
    const FileListItem& item = m_fileList.GetItem(list.GetItemData(row));
    CComPtr<IShellFolder> folder = item.spFolder;
    CItemIDList child = item.pidl;
    if (!ShowShellContextMenu(m_fileList, folder, child, point.x, point.y))
        return;

    // A command that deleted, moved or renamed the file leaves its row naming nothing: list the
    // folder again.
    char path[kPathBufferSize];
    if (!GetItemPath(folder, child, path) || !commands::IsExistingFile(path)) {
        CFolderTreeCtrl& tree = m_folderPane.GetTree();
        if (const FolderNode* node = tree.GetNode(tree.GetSelectedItem()))
            NavigateToFolder(*node);
    }
}

void CMainFrame::ShowFolderContextMenu(POINT point)
{
    CFolderTreeCtrl& tree = m_folderPane.GetTree();
    HTREEITEM item = nullptr;
    if (IsKeyboardRequest(point)) {
        item = tree.GetSelectedItem();
        RECT text;
        if (!item || !TreeView_GetItemRect(tree, item, &text, TRUE))
            return;
        ::MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&text), 2);
        point.x = text.left;
        point.y = text.bottom;
    } else {
        TVHITTESTINFO hit = {};
        hit.pt = point;
        tree.ScreenToClient(&hit.pt);
        item = TreeView_HitTest(tree, &hit);
        if (!item || !(hit.flags & TVHT_ONITEMLABEL))
            return;
    }
    const FolderNode* node = item ? tree.GetNode(item) : nullptr;
    if (!node)
        return;
    CComPtr<IShellFolder> folder = node->spParentFolder;
    CItemIDList child = node->relativeList;
    ShowShellContextMenu(m_folderPane, folder, child, point.x, point.y);
}

BOOL CMainFrame::ShowShellContextMenu(HWND owner, IShellFolder* folder, LPCITEMIDLIST child, int x, int y)
{
    if (!folder || !child)
        return FALSE;
    CComPtr<IContextMenu> contextMenu;
    if (FAILED(folder->GetUIObjectOf(owner, 1, &child, IID_IContextMenu, nullptr,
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
        invoke.hwnd = owner;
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
    int row = ListView_HitTest(list, &hit);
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
    if (GetItemPath(item.spFolder, item.pidl, path))
        commands::OpenFileByExtension(path, ModuleHelper::GetModuleInstance());
}
