// The main window: the file list as its client area, the three dock panes, the status bar, the
// settings and the library; it routes commands and notifications between them.
#pragma once

#include "app/folder_reader.h"
#include "app/picture_thumbnailer.h"
#include "app/resource.h"
#include "app/settings_types.h"
#include "app/views/file_list_view.h"
#include "app/views/folders_tree_view.h"
#include "app/views/preview_view.h"
#include "app/views/property_view.h"
#include "metadata/image/tav_image.h"
#include "metadata/registry/tav_library.h"
#include "platform/dock/frame.h"
#include "platform/dock/state.h"
#include "platform/wtl/app.h"
#include "platform/wtl/frame.h"
#include "platform/wtl/misc.h"

#include <memory>
#include <string>
#include <vector>

// Private messages of the main frame (WM_USER + 1 is the docking kit's).
const UINT WM_RESTORE_LAYOUT = WM_USER + 2;     // posted by OnCreate
const UINT WM_OPEN_SELECTED = WM_USER + 3;      // posted by the preview pane on a double click
const UINT WM_PICTURE_THUMBNAIL = WM_USER + 4;  // posted by the picture thumbnailer, wParam its serial

class CMainFrame : public dockwins::CDockingFrameImpl<CMainFrame>,
                   public CUpdateUI<CMainFrame>,
                   public CMessageFilter,
                   public CIdleHandler {
public:
    DECLARE_FRAME_WND_CLASS(nullptr, IDR_MAINFRAME)
    typedef dockwins::CDockingFrameImpl<CMainFrame> baseClass;

    CMainFrame();
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnIdle() override;

    // Reads the ".tags" file and the settings key; called once while the window is created.
    void LoadSettings();
    // Writes the settings key and the ".tags" file; called once when the window is closed.
    void SaveSettings();

    BEGIN_UPDATE_UI_MAP(CMainFrame)
        UPDATE_ELEMENT(ID_VIEW_TOOLBAR, UPDUI_MENUPOPUP)
        UPDATE_ELEMENT(ID_VIEW_STATUS_BAR, UPDUI_MENUPOPUP)
        UPDATE_ELEMENT(ID_VIEW_FOLDERS, UPDUI_MENUPOPUP)
        UPDATE_ELEMENT(ID_VIEW_PROPERTIES, UPDUI_MENUPOPUP)
        UPDATE_ELEMENT(ID_VIEW_THUMBNAIL, UPDUI_MENUPOPUP)
    END_UPDATE_UI_MAP()

    BEGIN_MSG_MAP(CMainFrame)
        // Every code-1 command (the property list's selection change, accelerators) refreshes the
        // description panel and goes on.
        COMMAND_CODE_HANDLER(1, OnPropertySelChange)
        COMMAND_HANDLER(ID_PROPERTIES_CUSTOM, 0, OnSelectedTagsOnly)
        NOTIFY_CODE_HANDLER(TCN_SELCHANGE, FillPropertyList)
        NOTIFY_CODE_HANDLER(NM_CLICK, OnTabClick)
        NOTIFY_CODE_HANDLER(PLN_COLLAPSED, OnCategoryToggled)
        NOTIFY_CODE_HANDLER(PLN_EXPANDED, OnCategoryToggled)
        // The property view's tab strip and list get their notifications and owner-draw messages
        // back. WM_MEASUREITEM names its list by control id only.
        if (HWND tabs = m_propertyPane.GetDialog().GetTabCtrl())
            REFLECT_NOTIFICATIONS_HWND_FILTERED(tabs)
        MESSAGE_HANDLER(WM_MEASUREITEM, OnMeasurePropertyItem)
        if (HWND list = m_propertyPane.GetDialog().GetPropertyList())
            REFLECT_NOTIFICATIONS_HWND_FILTERED(list)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_RESTORE_LAYOUT, OnRestoreLayout)
        MESSAGE_HANDLER(WM_CLOSE, OnClose)
        MESSAGE_HANDLER(WM_CONTEXTMENU, OnContextMenu)
        MESSAGE_HANDLER(WM_OPEN_SELECTED, OnOpenSelected)
        MESSAGE_HANDLER(WM_PICTURE_THUMBNAIL, OnPictureThumbnail)
        COMMAND_ID_HANDLER(ID_APP_EXIT, OnFileExit)
        COMMAND_ID_HANDLER(ID_VIEW_STATUS_BAR, OnViewStatusBar)
        COMMAND_ID_HANDLER(ID_TOOLS_OPTIONS, OnToolsOptions)
        COMMAND_ID_HANDLER(ID_EXIF_LOAD_XML, OnLoadXml)
        COMMAND_ID_HANDLER(ID_EXIF_SAVE_XML, OnSaveXml)
        COMMAND_ID_HANDLER(ID_VIEW_FOLDERS, OnViewPane)
        COMMAND_ID_HANDLER(ID_VIEW_PROPERTIES, OnViewPane)
        COMMAND_ID_HANDLER(ID_VIEW_THUMBNAIL, OnViewPane)
        COMMAND_ID_HANDLER(ID_APP_ABOUT, OnAppAbout)
        COMMAND_ID_HANDLER(ID_VIEW_DEFAULT_LAYOUT, OnViewDefaultLayout)
        COMMAND_ID_HANDLER(ID_HELP_CONTENTS, OnHelpContents)
        COMMAND_ID_HANDLER(ID_HELP_INFO, OnHelpInfo)
        NOTIFY_CODE_HANDLER(LVN_ITEMCHANGED, OnListItemChanged)
        NOTIFY_CODE_HANDLER(NM_DBLCLK, OnListDblClk)
        NOTIFY_CODE_HANDLER(TVN_SELCHANGEDA, OnTreeSelChanged)
        NOTIFY_CODE_HANDLER(TVN_ITEMEXPANDEDA, OnTreeItemExpanded)
        MESSAGE_HANDLER(WM_FOLDERREAD_BEGIN, OnFolderReadBegin)
        MESSAGE_HANDLER(WM_FOLDERREAD_ITEM, OnFolderReadItem)
        MESSAGE_HANDLER(WM_FOLDERREAD_END, OnFolderReadEnd)
        CHAIN_MSG_MAP(CUpdateUI<CMainFrame>)
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    LRESULT OnPropertySelChange(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnSelectedTagsOnly(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT FillPropertyList(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnTabClick(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnCategoryToggled(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnMeasurePropertyItem(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnRestoreLayout(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnContextMenu(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnOpenSelected(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnPictureThumbnail(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnFileExit(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnViewStatusBar(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnToolsOptions(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnLoadXml(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnSaveXml(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    // Hides or shows the command's pane; the command goes on down the map.
    LRESULT OnViewPane(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnAppAbout(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnViewDefaultLayout(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnHelpContents(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnHelpInfo(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnListDblClk(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnListItemChanged(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnTreeSelChanged(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnTreeItemExpanded(int idCtrl, LPNMHDR pnmh, BOOL& bHandled);
    LRESULT OnFolderReadBegin(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnFolderReadItem(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnFolderReadEnd(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    // Lists a folder: stops the reader (dispatching messages), empties the file list and starts
    // the reader on the folder. A folder chosen while the stop dispatches messages is read
    // instead, once the stop has returned.
    BOOL NavigateToFolder(const FolderNode& node);
    // Opens a file and reads its metadata; null when it cannot be opened.
    TAVLib::CTavImagePtr OpenImageFile(const char* path);
    // The focused file into the property view (its groups as tabs, the list filled for the tab
    // remembered) and its thumbnail into the preview; the image stays as m_currentImage.
    BOOL ShowFileProperties(const FileListItem& item);

    // The shell's context menu of one item of a folder at a screen point, owned by owner; the
    // chosen command is carried out. FALSE when the shell offers no menu for the item.
    BOOL ShowShellContextMenu(HWND owner, IShellFolder* folder, LPCITEMIDLIST child, int x, int y);
    // Opens a topic ("/<topic>.htm") of the help file beside the program; a message box when no
    // help window comes up.
    void ShowHelpTopic(UINT topic);
    // Where the focus goes when a pane that had it is hidden: the window that had it before it
    // went into that pane.
    HWND GetFocusAfterHiding(HWND pane) const;

    std::vector<ColumnDesc> m_columns;
    std::vector<UINT32> m_columnTagIds;
    AppOptions m_options;
    CCommandBarCtrl m_cmdBar;
    CMultiPaneStatusBarCtrl m_statusBar;
    CFileListView m_fileList;
    CFoldersTreeDockView m_folderPane;
    CImagePreviewDockView m_previewPane;
    CPropertyDockView m_propertyPane;
    bool m_restoreFolder = true;
    char m_currentFolder[MAX_PATH] = "";
    int m_rememberGroup = 1;
    bool m_firstSelectionDone = false;
    CBackgroundFolderReader m_folderReader;
    std::vector<CategoryState> m_categoryStates;
    int m_rememberedTab = 0;
    bool m_tabClicked = false;
    // The library's one front object. It makes itself and its registry reachable through
    // CTavLibrary::GetInstance, the one way the program's code, this frame's included, reaches them.
    TAVLib::CTavLibrary m_library;
    // Makes the focused file's thumbnail from its picture when the file has none of its own; it
    // goes before the library does.
    CPictureThumbnailer m_thumbnailer;
    TAVLib::CTavImagePtr m_currentImage;
    CWaitCursor m_waitCursor{false};
    sstate::CWindowStateMgr m_stateMgr;

private:
    // Empties the property view and the preview at once; the tab strip is repainted now, or (false)
    // when it is next painted.
    void ClearFileView(bool repaintTabs);
    // Empties the preview; a thumbnail still being made for what it showed is dropped when it comes.
    void ClearPreview();
    // The current image's EXIF thumbnail to the preview, TRUE when a bitmap was handed over.
    BOOL ShowThumbnail();
    // A bitmap of the thumbnail for the preview, which takes it over.
    BOOL HandToPreview(const TAVLib::CTavThumbnail& thumbnail);
    // Adds the property list's rows of one group of the current image.
    void FillGroup(const TAVLib::CTavMetadata& metadata, int group);
    // Adds the rows of the column tags the current image has ("Custom").
    void FillColumnTags(const TAVLib::CTavMetadata& metadata);

    // Docks the three panes where a new window has them.
    void DockPanesByDefault();
    // Fills the folder tree from the desktop and selects the remembered folder; false while the
    // desktop folder cannot be had.
    bool RestoreFolderTree();
    // Stops the folder reader, dispatching messages until its thread has ended.
    void StopFolderReader();
    // The frame, its descendants, and its panes while they float.
    bool IsOwnWindow(HWND hWnd) const;
    // The context menus of a file-list row and of a folder-tree item, at a screen point or, for
    // (-1, -1), below the selected row or item.
    void ShowFileContextMenu(POINT point);
    void ShowFolderContextMenu(POINT point);
    // Opens a row's file with the program of its extension; folders are not opened.
    void OpenListItem(const FileListItem& item);
    // The pane a window lies in, or the frame for the file list and the bars.
    HWND AreaOf(HWND hWnd) const;
    // Notes where the focus is, from the message filter and the idle handler.
    void FollowFocus();

    // The panes as DockPanesByDefault left them, which View > Default puts back.
    dockwins::CDockingManager::Layout m_defaultLayout;
    bool m_closing = false;
    // The focus as last seen, and the window that had it before it moved to another pane or out
    // of one.
    HWND m_focus = nullptr;
    HWND m_focusBefore = nullptr;
    // Inside NavigateToFolder's stop: a folder chosen meanwhile, and a close request, wait for it.
    bool m_navigating = false;
    std::unique_ptr<FolderNode> m_pendingFolder;
    bool m_closeAfterNavigation = false;
};

// The one main frame, or null before its construction and after its destruction.
CMainFrame* GetMainFrame();

// The distinct groups of the items of a metadata list, in the order they first occur; items of no
// group (tag id 0) are left out.
std::vector<int> GroupsOfMetadata(const TAVLib::CTavMetadata& metadata);
