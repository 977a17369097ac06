// The main frame in-process: its windows and their layout, the status bar and its menu prompts,
// the key filter, the idle handler, its commands, and Run with the loop's exit code.
#include "mainframe_fixture.h"

#include "app/commands.h"
#include "app/module_path.h"
#include "app/startup.h"
#include "support/scoped_override.h"
#include "support/window_test.h"

#include <string>

using namespace korvi_test;

namespace {

// Sends the command synchronously with notification code 0 and no control handle, as a menu pick
// does, so the caller gets the frame handler's own answer; the tests expect 0 from commands the
// frame handles.
LRESULT SendCommand(HWND hWnd, UINT id)
{
    return ::SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// Builds a key-down message for PreTranslateMessage without posting it, so only the frame's filter
// sees it; lParam 1 is a repeat count of one, and time and point stay zero.
MSG KeyDown(HWND hWnd, UINT vk)
{
    MSG msg = {};
    msg.hwnd = hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    msg.lParam = 1;
    return msg;
}

// The folder pane's tree control, which the focus checks compare against.
HWND TreeOf(CMainFrame& frame)
{
    return frame.m_folderPane.GetTreeCtrl();
}

// Counts only top-level items by following sibling links from the root; children are never
// visited, so an empty tree gives 0.
int TreeRootCount(HWND tree)
{
    int count = 0;
    for (HTREEITEM item = TreeView_GetRoot(tree); item; item = TreeView_GetNextSibling(tree, item))
        ++count;
    return count;
}

TEST_F(MainFrameTest, StartsHiddenWithTheResourceTitleAndShowsItselfOnceItsLayoutIsRestored)
{
    // The fixture's frame is torn down and a fresh one built so that creation itself can be
    // observed; GetMainFrame must already name the new object before CreateEx runs.
    DestroyFrame();
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>();
    ASSERT_EQ(m_frame.get(), GetMainFrame());
    ASSERT_TRUE(m_frame->CreateEx());
    // Right after creation the frame is still hidden; it shows itself only once queued messages
    // are processed.
    EXPECT_FALSE(m_frame->IsWindowVisible());
    EXPECT_EQ("Exif Korvi", GetText(*m_frame));
    EXPECT_EQ(0x06CF0000u, m_frame->GetStyle() & 0xFFFF0000u);
    EXPECT_EQ(0x00040100u, m_frame->GetExStyle() & (WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));

    // Pumping the queue lets the frame restore its layout and show itself; the changed title and
    // the focus on the tree are checked only after that.
    ASSERT_TRUE(PumpMessagesUntil([this] { return m_frame->IsWindowVisible() != FALSE; }));
    EXPECT_EQ("Exif Korvi Roro", GetText(*m_frame));
    EXPECT_EQ(TreeOf(*m_frame), ::GetFocus());

    // Destroying the object must also clear the global frame pointer, or later callers would get a
    // dangling frame.
    m_frame.reset();
    EXPECT_EQ(nullptr, GetMainFrame());
}

TEST_F(MainFrameTest, DocksFoldersLeftAndPropertiesAbovePreviewRightOfTheFileList)
{
    RECT client;
    m_frame->GetClientRect(&client);
    RECT status = WindowRectIn(m_frame->m_hWndStatusBar, *m_frame);
    // W is the client width and H the top of the status bar, so a pane reaching H fills the whole
    // height above the bar.
    const LONG W = client.right;
    const LONG H = status.top;

    struct Pane {
        HWND hWnd;
        const char* caption;
    };
    // Each pane must be a visible direct child of the frame with its caption as text, which is
    // what a docked pane looks like here.
    const Pane panes[] = {{m_frame->m_folderPane, "Folders"},
                          {m_frame->m_propertyPane, "Properties"},
                          {m_frame->m_previewPane, "Preview"}};
    for (const Pane& pane : panes) {
        SCOPED_TRACE(pane.caption);
        EXPECT_EQ(pane.caption, GetText(pane.hWnd));
        EXPECT_EQ(static_cast<HWND>(*m_frame), ::GetParent(pane.hWnd));
        EXPECT_TRUE(::IsWindowVisible(pane.hWnd));
    }

    RECT folders = WindowRectIn(m_frame->m_folderPane, *m_frame);
    RECT properties = WindowRectIn(m_frame->m_propertyPane, *m_frame);
    RECT preview = WindowRectIn(m_frame->m_previewPane, *m_frame);
    RECT list = WindowRectIn(m_frame->m_fileList, *m_frame);
    // The folder pane sits at the left edge, 200 pixels wide, from the top down to the status bar.
    EXPECT_EQ(0, folders.left);
    EXPECT_EQ(200, folders.right - folders.left);
    EXPECT_EQ(0, folders.top);
    EXPECT_EQ(H, folders.bottom);

    // Properties takes the top of a 300-pixel bar at the right edge; Preview lies below it in the
    // same column, 5 pixels lower, down to the status bar.
    EXPECT_EQ(W, properties.right);
    EXPECT_EQ(300, properties.right - properties.left);
    EXPECT_EQ(0, properties.top);
    EXPECT_EQ(properties.left, preview.left);
    EXPECT_EQ(W, preview.right);
    EXPECT_EQ(properties.bottom + 5, preview.top);
    EXPECT_EQ(H, preview.bottom);

    // The file list is the frame's client view and fills the gap with 5 pixels on each side: with
    // W = 900, folders span 0..200, the list 205..595 and properties 600..900.
    EXPECT_EQ(static_cast<HWND>(m_frame->m_fileList), m_frame->m_hWndClient);
    EXPECT_EQ(folders.right + 5, list.left);
    EXPECT_EQ(properties.left - 5, list.right);
    EXPECT_EQ(0, list.top);
    EXPECT_EQ(H, list.bottom);
    EXPECT_TRUE(m_frame->m_fileList.GetExStyle() & WS_EX_CLIENTEDGE);

    // The command bar takes no room.
    RECT commandBar = WindowRectIn(m_frame->m_cmdBar, *m_frame);
    // A zero-width rectangle means the command bar is laid out with no visible room.
    EXPECT_EQ(commandBar.left, commandBar.right);
}

TEST_F(MainFrameTest, StatusBarSaysReadyAndShowsMenuPrompts)
{
    EXPECT_EQ(ATL_IDW_STATUS_BAR, ::GetDlgCtrlID(m_frame->m_hWndStatusBar));
    // The status bar has a single pane, which carries both "Ready" and the menu prompts.
    EXPECT_EQ(1, m_frame->m_statusBar.GetPaneCount());
    EXPECT_EQ("Ready", StatusText(m_frame->m_hWndStatusBar));

    const struct {
        UINT id;
        const char* prompt;
    } prompts[] = {
        {ID_APP_EXIT, "Quit the application"},
        {ID_VIEW_FOLDERS, "Show or hide the folder view"},
        {ID_VIEW_PROPERTIES, "Show or hide the property view"},
        {ID_VIEW_THUMBNAIL, "Show or hide the thumbnail view"},
        {ID_VIEW_DEFAULT_LAYOUT, "Switch to default view layout"},
        {ID_TOOLS_OPTIONS, "Change options"},
        {ID_HELP_CONTENTS, "Open Help file"},
        {ID_APP_ABOUT, "Display program information, version number and copyright"},
        {ID_HELP_INFO, ""},
    };
    HMENU menu = m_frame->GetMenu();
    for (const auto& p : prompts) {
        SCOPED_TRACE(p.id);
        // GetMenuState answers -1 for an id the menu lacks, so each id is first proved to be a
        // real menu item.
        EXPECT_NE(static_cast<UINT>(-1), ::GetMenuState(menu, p.id, MF_BYCOMMAND));
        // A menu-select message naming the item makes the frame put that item's prompt in the
        // status bar; the help-info item has an empty prompt.
        m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(p.id, MF_STRING), reinterpret_cast<LPARAM>(menu));
        EXPECT_EQ(p.prompt, StatusText(m_frame->m_hWndStatusBar));
    }
    // Flags of 0xFFFF with no menu is the notice that the menu closed, which must bring back
    // "Ready".
    m_frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ("Ready", StatusText(m_frame->m_hWndStatusBar));
}

TEST_F(MainFrameTest, MaximisingLeavesNoSizeGripInTheStatusBar)
{
    HWND bar = m_frame->m_hWndStatusBar;
    // The grip is found by color: an empty part of the bar is painted in the button face color.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    ::UpdateWindow(*m_frame);
    RECT normal;
    ::GetClientRect(bar, &normal);
    // A 9 by 9 square inset 3 pixels from the bar's bottom-right corner; more than 5 pixels of
    // another color there means a grip is drawn.
    RECT grip = {normal.right - 12, normal.bottom - 12, normal.right - 3, normal.bottom - 3};
    ASSERT_GT(PixelsOtherThan(bar, grip, face), 5);

    // Maximising goes through the system command, as the caption button would.
    m_frame->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ::UpdateWindow(*m_frame);
    RECT maximised;
    ::GetClientRect(bar, &maximised);
    // The bar must have grown by more than 50 pixels, so the old grip square now lies inside the
    // bar rather than at its corner.
    ASSERT_GT(maximised.right, normal.right + 50);
    ::OffsetRect(&grip, 0, maximised.bottom - normal.bottom);
    EXPECT_EQ(0, PixelsOtherThan(bar, grip, face));
    RECT corner = {maximised.right - 12, maximised.bottom - 12, maximised.right - 3, maximised.bottom - 3};
    EXPECT_EQ(0, PixelsOtherThan(bar, corner, face));
}

TEST_F(MainFrameTest, TabCyclesTreeListPropertiesAndBackToTheTree)
{
    // The steps below expect forward Tab, so the test stops if Shift is held down on this display.
    ASSERT_EQ(0, ::GetAsyncKeyState(VK_SHIFT)) << "Shift is held on this display";
    HWND tree = TreeOf(*m_frame);
    HWND list = m_frame->m_fileList.GetListCtrl();
    HWND tabs = m_frame->m_propertyPane.GetDialog().GetTabCtrl();
    HWND properties = m_frame->m_propertyPane.GetDialog().GetPropertyList();
    HWND button = m_frame->m_propertyPane.GetDialog().GetButton();
    struct Step {
        HWND from;
        HWND to;
    };
    // Inside the property view Tab goes from the tabs to the list and stays there; from another
    // window of the view, or outside the three panes, the cycle starts again at the tree.
    const Step steps[] = {{tree, list},        {list, tabs},   {tabs, properties},
                          {properties, properties}, {button, tree}, {m_frame->m_hWndStatusBar, tree}};
    // For each step the focus is placed first, then the frame's filter must consume the Tab and
    // move the focus to the expected window, even where it stays on the property list.
    for (const Step& step : steps) {
        ::SetFocus(step.from);
        MSG msg = KeyDown(step.from, VK_TAB);
        EXPECT_TRUE(m_frame->PreTranslateMessage(&msg));
        EXPECT_EQ(step.to, ::GetFocus()) << GetClass(step.from);
    }

    // Other keys pass on.
    ::SetFocus(list);
    // A key other than Tab is not consumed, so the loop dispatches it normally and the focus does
    // not move.
    MSG right = KeyDown(list, VK_RIGHT);
    EXPECT_FALSE(m_frame->PreTranslateMessage(&right));
    EXPECT_EQ(list, ::GetFocus());
}

TEST_F(MainFrameTest, KeysOfAnotherTopLevelWindowOfTheThreadAreLeftToIt)
{
    // Such as the help viewer.
    RECT rect = {100, 100, 300, 200};
    // An ownerless popup created on this thread, so it is a top-level window that is not the
    // frame's.
    ScopedWindow other(::CreateWindowExA(0, "STATIC", "help", WS_POPUP | WS_VISIBLE, rect.left, rect.top, 200, 100,
                                         nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(other.get());
    HWND tree = TreeOf(*m_frame);
    ::SetFocus(tree);
    // Neither F1 nor Tab addressed to that window is consumed, and the tree keeps the focus.
    for (UINT vk : {VK_F1, VK_TAB}) {
        MSG msg = KeyDown(other, vk);
        EXPECT_FALSE(m_frame->PreTranslateMessage(&msg)) << vk;
    }
    EXPECT_EQ(tree, ::GetFocus());

    // The frame's own windows take F1 as the help command.
    static int helpCalls;
    // The counter is static because the lambda must turn into a plain function pointer and so
    // cannot capture; it is reset before use.
    helpCalls = 0;
    {
        // The override replaces the help call only inside this block and puts the old one back
        // when the block ends; the lambda answers the owner window.
        ScopedOverride<commands::HtmlHelpCall> help(commands::g_htmlHelp, [](HWND owner, LPCSTR, UINT, DWORD_PTR) {
            ++helpCalls;
            return owner;
        });
        MSG f1 = KeyDown(tree, VK_F1);
        EXPECT_TRUE(m_frame->PreTranslateMessage(&f1));
    }
    // F1 on the tree must reach the help call exactly once.
    EXPECT_EQ(1, helpCalls);
}

TEST_F(MainFrameTest, FirstIdlePassFillsTheFolderTreeOnce)
{
    HWND tree = TreeOf(*m_frame);
    // After creation the frame waits to fill the tree until its first idle pass, so the tree
    // starts with no roots.
    ASSERT_TRUE(m_frame->m_restoreFolder);
    EXPECT_EQ(0, TreeRootCount(tree));

    // The first idle pass fills the tree and clears the flag.
    m_frame->OnIdle();
    EXPECT_FALSE(m_frame->m_restoreFolder);
    int roots = TreeRootCount(tree);
    EXPECT_GT(roots, 0);
    // No remembered folder: nothing is selected.
    EXPECT_EQ(nullptr, TreeView_GetSelection(tree));

    // With the flag cleared, a second idle pass leaves the tree as it is: the same number of
    // roots.
    m_frame->OnIdle();
    EXPECT_EQ(roots, TreeRootCount(tree));
}

TEST_F(MainFrameTest, AFolderThatNoLongerExistsLeavesTheTreeWithoutSelection)
{
    // A remembered folder that cannot be found: the idle pass still fills the tree and clears the
    // flag, but selects nothing.
    lstrcpyA(m_frame->m_currentFolder, "Z:\\no such folder\\anywhere");
    m_frame->OnIdle();
    EXPECT_FALSE(m_frame->m_restoreFolder);
    EXPECT_GT(TreeRootCount(TreeOf(*m_frame)), 0);
    EXPECT_EQ(nullptr, TreeView_GetSelection(TreeOf(*m_frame)));
}

TEST_F(MainFrameTest, IdlePassesGiveTheViewMenuItsCheckMarks)
{
    const UINT ids[] = {ID_VIEW_STATUS_BAR, ID_VIEW_FOLDERS, ID_VIEW_PROPERTIES, ID_VIEW_THUMBNAIL};
    // An idle pass copies the visible state of the status bar and the three panes into the UI
    // states; all are shown by default, so all four are checked.
    m_frame->OnIdle();
    for (UINT id : ids)
        EXPECT_TRUE(m_frame->UIGetState(id) & CUpdateUIBase::UPDUI_CHECKED) << id;

    RECT before = WindowRectIn(m_frame->m_fileList, *m_frame);
    // Hiding the status bar answers 0 and lets the file list grow down to the client's bottom
    // edge.
    EXPECT_EQ(0, SendCommand(*m_frame, ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(::IsWindowVisible(m_frame->m_hWndStatusBar));
    RECT client;
    m_frame->GetClientRect(&client);
    EXPECT_EQ(client.bottom, WindowRectIn(m_frame->m_fileList, *m_frame).bottom);
    EXPECT_LT(before.bottom, client.bottom);

    // The command does not update the check mark itself; only the next idle pass clears it.
    EXPECT_TRUE(m_frame->UIGetState(ID_VIEW_STATUS_BAR) & CUpdateUIBase::UPDUI_CHECKED);
    m_frame->OnIdle();
    EXPECT_FALSE(m_frame->UIGetState(ID_VIEW_STATUS_BAR) & CUpdateUIBase::UPDUI_CHECKED);

    // The menu shows the states when it opens.
    HMENU view = ::GetSubMenu(m_frame->GetMenu(), 1);
    // Opening the View popup, index 1 of the menu bar, copies the stored states into the menu
    // items.
    m_frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 1);
    EXPECT_TRUE(::GetMenuState(view, ID_VIEW_FOLDERS, MF_BYCOMMAND) & MF_CHECKED);

    // The same command shows the bar again, and the file list gets its old bottom back.
    SendCommand(*m_frame, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(::IsWindowVisible(m_frame->m_hWndStatusBar));
    EXPECT_EQ(before.bottom, WindowRectIn(m_frame->m_fileList, *m_frame).bottom);
}

TEST_F(MainFrameTest, DefaultLayoutDocksThePanesAgain)
{
    RECT preview = WindowRectIn(m_frame->m_previewPane, *m_frame);
    RECT folders = WindowRectIn(m_frame->m_folderPane, *m_frame);
    // Undocking both panes makes Preview a top-level window, without the child style.
    ASSERT_TRUE(m_frame->UndockWindow(m_frame->m_previewPane));
    ASSERT_TRUE(m_frame->UndockWindow(m_frame->m_folderPane));
    EXPECT_FALSE(m_frame->m_previewPane.GetStyle() & WS_CHILD);

    // Default layout docks the panes again: Preview returns to the frame with its old left, right
    // and bottom, and Folders with its old left and right.
    EXPECT_EQ(0, SendCommand(*m_frame, ID_VIEW_DEFAULT_LAYOUT));
    EXPECT_EQ(static_cast<HWND>(*m_frame), m_frame->m_previewPane.GetParent());
    RECT again = WindowRectIn(m_frame->m_previewPane, *m_frame);
    EXPECT_EQ(preview.left, again.left);
    EXPECT_EQ(preview.right, again.right);
    EXPECT_EQ(preview.bottom, again.bottom);
    RECT foldersAgain = WindowRectIn(m_frame->m_folderPane, *m_frame);
    EXPECT_EQ(folders.left, foldersAgain.left);
    EXPECT_EQ(folders.right, foldersAgain.right);
}

// A narrow window: the docked panes give up room before the file list, which keeps the docking
// kit's least client width (all there is when the window has less), View > Default too.
TEST_F(MainFrameTest, TheFileListKeepsItsWidthInANarrowWindow)
{
    const struct {
        const char* what;
        int width;
        int height;
        bool defaultLayout;
    } rows[] = {
        {"the system's minimum tracking size", ::GetSystemMetrics(SM_CXMINTRACK), ::GetSystemMetrics(SM_CYMINTRACK),
         false},
        {"520 x 416", 520, 416, false},
        {"250 x 188 and View > Default", 250, 188, true},
        {"520 x 416 and View > Default", 520, 416, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        m_frame->SetWindowPos(nullptr, 0, 0, row.width, row.height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        if (row.defaultLayout)
            SendCommand(*m_frame, ID_VIEW_DEFAULT_LAYOUT);
        RECT client;
        m_frame->GetClientRect(&client);
        RECT list = WindowRectIn(m_frame->m_fileList, *m_frame);
        EXPECT_TRUE(m_frame->m_fileList.IsWindowVisible());
        // The list width is the docking kit's least client width, or the whole client width when
        // the window is narrower than that.
        EXPECT_EQ(std::min<LONG>(dockwins::CDockingManager::kMinClientSize, client.right), list.right - list.left);
        // The docked panes never overlap the list: they stay outside the span it keeps.
        EXPECT_LE(WindowRectIn(m_frame->m_folderPane, *m_frame).right, list.left);
        EXPECT_GE(WindowRectIn(m_frame->m_propertyPane, *m_frame).left, list.right);
        EXPECT_GE(WindowRectIn(m_frame->m_previewPane, *m_frame).left, list.right);
    }
    // Grown again, the panes have their widths back.
    m_frame->SetWindowPos(nullptr, 0, 0, 900, 700, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    // At 900 by 700 the panes get their widths back: folders end at 200 and properties are 300
    // wide again.
    EXPECT_EQ(200, WindowRectIn(m_frame->m_folderPane, *m_frame).right);
    RECT properties = WindowRectIn(m_frame->m_propertyPane, *m_frame);
    EXPECT_EQ(300, properties.right - properties.left);
}

// The panes of a bar keep their shares of it as the window shrinks and grows, and View > Default
// gives them the same shares at any size: made at 400 x 228 and the window grown to 960 x 764, they
// are what Default makes at 960 x 764.
TEST_F(MainFrameTest, DefaultLayoutGivesThePanesTheSameSharesAtAnySize)
{
    // Resizing keeps the window's position and z-order and does not activate it.
    auto resize = [this](int width, int height) {
        m_frame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    };
    // Heights of the two right-bar panes as a pair: properties first, then preview.
    auto heights = [this] {
        RECT properties = WindowRectIn(m_frame->m_propertyPane, *m_frame);
        RECT preview = WindowRectIn(m_frame->m_previewPane, *m_frame);
        return std::make_pair(properties.bottom - properties.top, preview.bottom - preview.top);
    };
    resize(960, 764);
    SendCommand(*m_frame, ID_VIEW_DEFAULT_LAYOUT);
    const auto wide = heights();
    ASSERT_GT(wide.first, wide.second);
    // The share of the bar that Properties takes at the large size, which Default must give it
    // again at the small size.
    const double share = double(wide.first) / (wide.first + wide.second);

    resize(400, 228);
    SendCommand(*m_frame, ID_VIEW_DEFAULT_LAYOUT);
    const auto narrow = heights();
    ASSERT_GT(narrow.first + narrow.second, 0);
    // The tolerance is one pixel's share of the bar, since heights are whole pixels: a bar 100
    // pixels tall allows 0.01.
    EXPECT_NEAR(share, double(narrow.first) / (narrow.first + narrow.second), 1.0 / (narrow.first + narrow.second));

    // Growing and shrinking repeatedly must give back exactly the same pixel heights each time,
    // with no drift from rounding.
    resize(960, 764);
    EXPECT_EQ(wide, heights());
    resize(400, 228);
    EXPECT_EQ(narrow, heights());
    resize(960, 764);
    EXPECT_EQ(wide, heights());
}

// Properties and Preview share the right bar. Hidden one after the other and shown again in any
// order, each comes back at the size it had, and so does the file list.
TEST_F(MainFrameTest, PanesHiddenAndShownAgainComeBackAtTheirSizesInAnyOrder)
{
    const UINT P = ID_VIEW_PROPERTIES, T = ID_VIEW_THUMBNAIL;
    const struct {
        const char* what;
        UINT steps[4];
    } cases[] = {
        {"hide Properties, hide Thumbnail, show Properties, show Thumbnail", {P, T, P, T}},
        {"hide Properties, hide Thumbnail, show Thumbnail, show Properties", {P, T, T, P}},
        {"hide Thumbnail, hide Properties, show Properties, show Thumbnail", {T, P, P, T}},
        {"hide Thumbnail, hide Properties, show Thumbnail, show Properties", {T, P, T, P}},
    };
    RECT client;
    m_frame->GetClientRect(&client);
    const LONG H = WindowRectIn(m_frame->m_hWndStatusBar, *m_frame).top;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the default layout, so the rectangles it saves are the same for
        // every order.
        SendCommand(*m_frame, ID_VIEW_DEFAULT_LAYOUT);
        const RECT properties = WindowRectIn(m_frame->m_propertyPane, *m_frame);
        const RECT preview = WindowRectIn(m_frame->m_previewPane, *m_frame);
        const RECT list = WindowRectIn(m_frame->m_fileList, *m_frame);
        // Both panes need real height, so a pane that comes back at the wrong size shows up in the
        // comparisons.
        ASSERT_GT(properties.bottom - properties.top, 100);
        ASSERT_GT(preview.bottom - preview.top, 100);

        // Both panes are visible, so the first two commands hide them, and the file list then
        // reaches the right edge of the client area.
        SendCommand(*m_frame, c.steps[0]);
        SendCommand(*m_frame, c.steps[1]);
        EXPECT_FALSE(m_frame->m_propertyPane.IsWindowVisible());
        EXPECT_FALSE(m_frame->m_previewPane.IsWindowVisible());
        EXPECT_EQ(client.right, WindowRectIn(m_frame->m_fileList, *m_frame).right);

        // The first one back has the bar to itself.
        SendCommand(*m_frame, c.steps[2]);
        // The pane the third command shows again, either Properties or Preview.
        HWND first = c.steps[2] == P ? m_frame->m_propertyPane.m_hWnd : m_frame->m_previewPane.m_hWnd;
        EXPECT_TRUE(::IsWindowVisible(first));
        // Shown alone, it spans from the bar's old left edge to the right edge, and from the top
        // down to the status bar.
        EXPECT_EQ((RECT{properties.left, 0, client.right, H}), WindowRectIn(first, *m_frame));

        SendCommand(*m_frame, c.steps[3]);
        // Once both are back, every pane and the file list must have exactly their earlier
        // rectangles.
        EXPECT_EQ(properties, WindowRectIn(m_frame->m_propertyPane, *m_frame));
        EXPECT_EQ(preview, WindowRectIn(m_frame->m_previewPane, *m_frame));
        EXPECT_EQ(list, WindowRectIn(m_frame->m_fileList, *m_frame));
    }
}

// The frame's map takes them (they do nothing yet), unlike a command it does not know.
TEST_F(MainFrameTest, CommandsWithoutEffectAreHandled)
{
    const struct {
        UINT id;
        BOOL handled;
    } cases[] = {{ID_EXIF_LOAD_XML, TRUE}, {ID_EXIF_SAVE_XML, TRUE}, {0x7FFF, FALSE}};
    for (const auto& c : cases) {
        // The result starts at -1, so a handler that never sets it shows up.
        LRESULT result = -1;
        // Calling the message map directly shows whether it took the command, apart from what
        // SendMessage would answer.
        EXPECT_EQ(c.handled, m_frame->ProcessWindowMessage(*m_frame, WM_COMMAND, MAKEWPARAM(c.id, 0), 0, result))
            << c.id;
        if (c.handled) {
            EXPECT_EQ(0, result) << c.id;
        }
    }
    EXPECT_EQ(0, SendCommand(*m_frame, ID_EXIF_LOAD_XML));
    EXPECT_EQ(0, SendCommand(*m_frame, ID_EXIF_SAVE_XML));
    EXPECT_TRUE(m_frame->IsWindowVisible());
}

TEST_F(MainFrameTest, ExitClosesTheWindowAndQuitsWithOne)
{
    SendCommand(*m_frame, ID_APP_EXIT);
    // The exit command only posts the close, so right after the send the window still exists.
    EXPECT_TRUE(m_frame->IsWindow());  // posted
    ASSERT_TRUE(PumpMessagesUntil([this] { return !m_frame->IsWindow(); }));
    // Closing the frame leaves a quit message with code 1, which TakeQuitMessage removes and
    // returns.
    EXPECT_EQ(1, TakeQuitMessage());
}

TEST(ModulePath, FilesBesideTheProgramTakeItsNameWithAnotherExtension)
{
    const struct {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"Z:\\work\\build\\app\\ExifKorviRoro.exe", ".tags", "Z:\\work\\build\\app\\ExifKorviRoro.tags"},
        {"Z:\\work\\build\\app\\ExifKorviRoro.exe.so", ".chm", "Z:\\work\\build\\app\\ExifKorviRoro.chm"},
        {"C:\\Program Files\\Exif.Korvi\\ExifKorviRoro", ".tags", "C:\\Program Files\\Exif.Korvi\\ExifKorviRoro.tags"},
        {"ExifKorviRoro.EXE", ".chm", "ExifKorviRoro.chm"},
    };
    // The cases show that both ".exe" and ".so" are dropped, that a dot in a folder name is kept,
    // and that a name without an extension gets one added.
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, ReplaceExtension(c.path, c.extension).str()) << c.path;

    // Wine names this program by its Windows name.
    char module[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, module, MAX_PATH);
    std::string folder = module;
    folder = folder.substr(0, folder.rfind('\\'));
    // The expected path is the folder of the running test program, joined with that program's name
    // and the new extension.
    EXPECT_EQ(folder + "\\test_mainframe.tags", ModulePathWithExtension(".tags").str()) << module;
}

// Run with its own loop; the frame acts from a thread timer once it is shown.
class RunTest : public testing::Test {
protected:
    // Runs once for the suite: COM, the common controls and the module are set up before any Run.
    static void SetUpTestSuite()
    {
        ::CoInitialize(nullptr);
        InitCommonControlsForTests();
        _Module.Init(nullptr, ::GetModuleHandleA(nullptr));
    }
    // Stored settings are deleted, so each Run starts from the default layout.
    void SetUp() override { DeleteStoredSettings(); }
    void TearDown() override
    {
        // Any quit message left behind is removed, so it cannot end the next test's loop at once.
        TakeQuitMessage();
        DeleteStoredSettings();
    }

    // A thread timer with no window, so it fires from whichever loop Run is running.
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
    {
        // The frame is absent before creation and after destruction; while the flag is still set,
        // its first idle pass has not run.
        CMainFrame* frame = GetMainFrame();
        // Once shown and past its first idle pass.
        if (!frame || !frame->IsWindowVisible() || frame->m_restoreFolder)
            return;
        ::KillTimer(nullptr, id);
        s_idleRan = true;
        s_frameWindow = *frame;
        // A negative code closes the window and lets the frame end the loop; any other code posts
        // that quit code directly.
        if (s_quitCode < 0)
            frame->PostMessage(WM_CLOSE);
        else
            ::PostQuitMessage(s_quitCode);
    }

    static inline int s_quitCode = -1;
    static inline bool s_idleRan = false;
    static inline HWND s_frameWindow = nullptr;
};

TEST_F(RunTest, ClosingTheWindowEndsRunWithTheQuitCodeOne)
{
    s_quitCode = -1;
    s_idleRan = false;
    ::SetTimer(nullptr, 0, 20, OnTimer);
    // Closing the window must end Run with 1 and leave no frame and no message loop registered.
    EXPECT_EQ(1, ::Run(const_cast<LPSTR>("Z:\\some\\folder"), SW_SHOWNORMAL));
    EXPECT_TRUE(s_idleRan);
    EXPECT_EQ(nullptr, GetMainFrame());
    EXPECT_EQ(nullptr, _Module.GetMessageLoop());
}

TEST_F(RunTest, RunAnswersTheCodeOfTheQuitMessageThatEndedTheLoop)
{
    s_quitCode = 7;
    ::SetTimer(nullptr, 0, 20, OnTimer);
    // A quit code posted from outside the frame is the value Run returns.
    EXPECT_EQ(7, ::Run());
    EXPECT_EQ(nullptr, GetMainFrame());
    // No window outlives its frame object.
    EXPECT_FALSE(::IsWindow(s_frameWindow));
}

}  // namespace
