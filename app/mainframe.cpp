#include "app/mainframe.h"

#include "app/startup.h"

namespace {

CMainFrame* g_mainFrame = nullptr;

// Created hidden: the docking frame places, parents and shows them.
const DWORD kPaneStyle = WS_POPUP | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

}  // namespace

CMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

CMainFrame::CMainFrame() : m_fileList(&m_columns), m_previewPane(&m_options), m_propertyPane(&m_options)
{
    g_mainFrame = this;
    m_options = kDefaultOptions;
}

CMainFrame::~CMainFrame()
{
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    if (CMessageLoop* loop = _Module.GetMessageLoop()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
}

LRESULT CMainFrame::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    // The command bar only keeps the toolbar images; the frame keeps its standard menu bar.
    m_cmdBar.Create(m_hWnd, rcDefault, nullptr, ATL_SIMPLE_CMDBAR_PANE_STYLE);
    m_cmdBar.LoadImages(IDR_MAINFRAME);

    CreateSimpleStatusBar(ATL_IDS_IDLEMESSAGE, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | SBARS_SIZEGRIP,
                          ATL_IDW_STATUS_BAR);
    m_statusBar.SubclassWindow(m_hWndStatusBar);
    const int panes[] = {ID_DEFAULT_PANE};
    m_statusBar.SetPanes(panes, 1, false);

    m_hWndClient = m_fileList.Create(m_hWnd, rcDefault, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                     WS_EX_CLIENTEDGE);

    if (CMessageLoop* loop = _Module.GetMessageLoop()) {
        loop->AddMessageFilter(this);
        loop->AddIdleHandler(this);
    }

    LoadSettings();

    InitializeDockingFrame();
    m_folderPane.Create(m_hWnd, rcDefault, "Folders", kPaneStyle, 0);
    m_propertyPane.Create(m_hWnd, rcDefault, "Properties", kPaneStyle, 0);
    m_previewPane.Create(m_hWnd, rcDefault, "Preview", kPaneStyle, 0);
    DockPanesByDefault();
    // Docked into a bar that is laid out, a pane has its length of it at the window's size now, the
    // default one: View > Default gives them these shares at any size.
    m_defaultLayout = GetDockingManager().GetLayout();

    PostMessage(WM_RESTORE_LAYOUT);
    return 0;
}

void CMainFrame::DockPanesByDefault()
{
    using dockwins::CDockingSide;
    DockWindow(m_folderPane, CDockingSide(CDockingSide::sLeft), 0, 0.0f, 200, 100);
    DockWindow(m_propertyPane, CDockingSide(CDockingSide::sRight), 0, 0.0f, 300, 100);
    DockWindow(m_previewPane, CDockingSide(CDockingSide::sRight), 0, 0.0f, 300, 120);
}

LRESULT CMainFrame::OnRestoreLayout(UINT, WPARAM, LPARAM, BOOL&)
{
    m_fileList.SetupColumns();
    auto panes = std::make_unique<sstate::CDockingWindowStateGroup>();
    panes->Add(m_previewPane, SW_SHOWNOACTIVATE);
    panes->Add(m_propertyPane, SW_SHOWNOACTIVATE);
    panes->Add(m_folderPane, SW_SHOWNOACTIVATE);
    // Shows the window: with its stored placement, or without activating it.
    m_stateMgr.Initialize(kSettingsKey, m_hWnd, SW_SHOWNOACTIVATE);
    m_stateMgr.Add(std::move(panes));
    m_stateMgr.Restore();
    UpdateLayout(TRUE);
    // A folder pane the user closed stays hidden and takes no focus.
    if (m_folderPane.IsWindowVisible())
        m_folderPane.SetFocus();
    else
        m_fileList.SetFocus();
    SetWindowText("Exif Korvi Roro");
    return 0;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg)
{
    FollowFocus();
    // Keys for another top-level window of this thread (the help viewer) stay its own.
    if (!IsOwnWindow(pMsg->hwnd))
        return FALSE;
    if (baseClass::PreTranslateMessage(pMsg))
        return TRUE;

    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
        // Any state counts, also "pressed since the last query".
        bool shift = ::GetAsyncKeyState(VK_SHIFT) != 0;
        if (pMsg->hwnd == m_folderPane.GetTreeCtrl()) {
            if (shift)
                m_propertyPane.SetFocus();
            else
                m_fileList.SetFocus();
        } else if (pMsg->hwnd == m_fileList.GetListCtrl()) {
            if (shift)
                m_folderPane.SetFocus();
            else
                m_propertyPane.SetFocus();
        } else if (!m_propertyPane.HandleTabKey(pMsg)) {
            if (shift)
                m_fileList.SetFocus();
            else
                m_folderPane.SetFocus();
        }
        return TRUE;
    }
    return m_fileList.PreTranslateMessage(pMsg);
}

bool CMainFrame::IsOwnWindow(HWND hWnd) const
{
    if (!hWnd || !m_hWnd)
        return false;
    HWND root = ::GetAncestor(hWnd, GA_ROOT);
    return root == m_hWnd || root == m_folderPane.m_hWnd || root == m_propertyPane.m_hWnd
           || root == m_previewPane.m_hWnd;
}

HWND CMainFrame::AreaOf(HWND hWnd) const
{
    for (HWND pane : {m_folderPane.m_hWnd, m_propertyPane.m_hWnd, m_previewPane.m_hWnd})
        if (hWnd && pane && (hWnd == pane || ::IsChild(pane, hWnd)))
            return pane;
    return m_hWnd;
}

void CMainFrame::FollowFocus()
{
    HWND focus = ::GetFocus();
    if (!focus || focus == m_focus || !IsOwnWindow(focus))
        return;
    if (!m_focus || AreaOf(focus) != AreaOf(m_focus))
        m_focusBefore = m_focus;
    m_focus = focus;
    // Wine without a window manager raises a window on the screen each time the focus moves into
    // it, above the floating panes it owns, and tells nobody: they are put back above it.
    if (::GetAncestor(focus, GA_ROOT) == m_hWnd)
        RaiseOwnedWindows();
}

HWND CMainFrame::GetFocusAfterHiding(HWND pane) const
{
    for (HWND candidate : {m_focus, m_focusBefore})
        if (candidate && ::IsWindow(candidate) && AreaOf(candidate) != pane)
            return candidate;
    return nullptr;
}

BOOL CMainFrame::OnIdle()
{
    if (!IsWindow())
        return FALSE;
    FollowFocus();
    if (m_restoreFolder && RestoreFolderTree())
        m_restoreFolder = false;

    UISetCheck(ID_VIEW_STATUS_BAR, ::IsWindowVisible(m_hWndStatusBar));
    UISetCheck(ID_VIEW_FOLDERS, m_folderPane.IsWindowVisible());
    UISetCheck(ID_VIEW_PROPERTIES, m_propertyPane.IsWindowVisible());
    UISetCheck(ID_VIEW_THUMBNAIL, m_previewPane.IsWindowVisible());
    return FALSE;
}

bool CMainFrame::RestoreFolderTree()
{
    CComPtr<IShellFolder> desktop;
    if (FAILED(::SHGetDesktopFolder(&desktop)) || !desktop)
        return false;
    m_waitCursor.Set();
    m_folderPane.InsertChildren(desktop, nullptr, TVI_ROOT);

    bool selected = false;
    CItemIDList folder;
    if (m_currentFolder[0] && SUCCEEDED(ParsePath(m_currentFolder, folder)) && !folder.IsEmpty()) {
        // The selection starts the first folder read; its end takes the wait cursor back.
        m_folderPane.SelectPath(folder);
        selected = true;
    }
    if (!selected)
        m_waitCursor.Restore();
    return true;
}

LRESULT CMainFrame::OnClose(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // Stopping the reader dispatches messages: a second close request then is left to this one.
    if (m_closing)
        return 0;
    // So does the stop of a folder change: the close follows once that stop has returned.
    if (m_navigating) {
        m_closeAfterNavigation = true;
        return 0;
    }
    m_closing = true;
    StopFolderReader();
    m_closing = false;
    // A thumbnail being made is not waited for beyond its file's read; none is made after this.
    m_thumbnailer.Shutdown();

    SaveSettings();
    // The window may have gone while messages were dispatched: then there is no placement to
    // store and nothing left to destroy.
    if (!IsWindow())
        return 0;
    m_stateMgr.Store();
    bHandled = FALSE;
    return 0;
}

void CMainFrame::StopFolderReader()
{
    m_folderReader.StopAndPumpMessages();
}

LRESULT CMainFrame::OnFileExit(WORD, WORD, HWND, BOOL&)
{
    PostMessage(WM_CLOSE);
    return 0;
}

LRESULT CMainFrame::OnViewStatusBar(WORD, WORD, HWND, BOOL&)
{
    ::ShowWindow(m_hWndStatusBar, ::IsWindowVisible(m_hWndStatusBar) ? SW_HIDE : SW_SHOWNOACTIVATE);
    UpdateLayout();
    return 0;
}

LRESULT CMainFrame::OnLoadXml(WORD, WORD, HWND, BOOL&)
{
    return 0;
}

LRESULT CMainFrame::OnSaveXml(WORD, WORD, HWND, BOOL&)
{
    return 0;
}

LRESULT CMainFrame::OnViewPane(WORD, WORD wID, HWND, BOOL& bHandled)
{
    switch (wID) {
    case ID_VIEW_FOLDERS:
        m_folderPane.Toggle();
        break;
    case ID_VIEW_PROPERTIES:
        m_propertyPane.Toggle();
        break;
    case ID_VIEW_THUMBNAIL:
        m_previewPane.Toggle();
        break;
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CMainFrame::OnViewDefaultLayout(WORD, WORD, HWND, BOOL&)
{
    SetLayout(m_defaultLayout);
    UpdateLayout(TRUE);
    return 0;
}

LRESULT CMainFrame::OnTreeSelChanged(int, LPNMHDR pnmh, BOOL& bHandled)
{
    bHandled = FALSE;
    if (pnmh->hwndFrom != m_folderPane.GetTreeCtrl())
        return 0;
    const NMTREEVIEWA* info = reinterpret_cast<const NMTREEVIEWA*>(pnmh);
    const FolderNode* node = m_folderPane.GetTree().GetNode(info->itemNew.hItem);
    if (!node)
        return 0;
    ClearFileView(true);
    if (info->action == TVC_BYMOUSE || info->action == TVC_BYKEYBOARD) {
        NavigateToFolder(*node);
    } else if (!m_firstSelectionDone) {
        // The restore of the remembered folder.
        m_firstSelectionDone = true;
        NavigateToFolder(*node);
    } else {
        // A collapse moved the selection up; the collapse itself lists the folder.
        m_fileList.ClearAll();
    }
    return 0;
}

LRESULT CMainFrame::OnTreeItemExpanded(int, LPNMHDR pnmh, BOOL&)
{
    if (pnmh->hwndFrom != m_folderPane.GetTreeCtrl())
        return 0;
    const NMTREEVIEWA* info = reinterpret_cast<const NMTREEVIEWA*>(pnmh);
    CFolderTreeCtrl& tree = m_folderPane.GetTree();
    if ((info->action & TVE_COLLAPSE) && info->itemNew.hItem == tree.GetSelectedItem()) {
        if (const FolderNode* node = tree.GetNode(info->itemNew.hItem))
            NavigateToFolder(*node);
    }
    return 0;
}

BOOL CMainFrame::NavigateToFolder(const FolderNode& node)
{
    if (m_navigating) {
        m_pendingFolder = std::make_unique<FolderNode>(node);
        return TRUE;
    }
    // The tree may free the node while the stop dispatches messages.
    FolderNode folder(node);
    m_navigating = true;
    for (;;) {
        m_folderReader.StopAndPumpMessages();
        if (!m_pendingFolder)
            break;
        folder = std::move(*m_pendingFolder);
        m_pendingFolder.reset();
    }
    m_navigating = false;
    if (m_closeAfterNavigation) {
        m_closeAfterNavigation = false;
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    if (!IsWindow())
        return TRUE;

    if (!GetChildDisplayName(folder.spParentFolder, folder.relativeList, SHGDN_FORPARSING, m_currentFolder))
        m_currentFolder[0] = '\0';
    m_fileList.ClearAll();
    m_folderReader.Start(m_hWnd, folder);
    return TRUE;
}

LRESULT CMainFrame::OnFolderReadBegin(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (!m_folderReader.IsSentByReader(uMsg, wParam, lParam))
        return 0;
    m_waitCursor.Set();
    m_fileList.GetListCtrl().BeginFill();
    m_statusBar.SetPaneText(ID_DEFAULT_PANE, "Start reading EXIF Info");
    return 0;
}

LRESULT CMainFrame::OnFolderReadItem(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (!m_folderReader.IsSentByReader(uMsg, wParam, lParam))
        return 0;
    m_fileList.AddFile(reinterpret_cast<IShellFolder*>(wParam), reinterpret_cast<LPCITEMIDLIST>(lParam));
    m_statusBar.SetPaneText(ID_DEFAULT_PANE, "Reading EXIF Info");
    return 0;
}

LRESULT CMainFrame::OnFolderReadEnd(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (!m_folderReader.IsSentByReader(uMsg, wParam, lParam))
        return 0;
    m_waitCursor.Restore();
    m_fileList.GetListCtrl().EndFill();
    m_statusBar.SetPaneText(ID_DEFAULT_PANE, "Ready");
    return 0;
}

TAVLib::CTavImagePtr CMainFrame::OpenImageFile(const char* path)
{
    return TAVLib::CTavLibrary::GetInstance()->ReadImage(path);
}
