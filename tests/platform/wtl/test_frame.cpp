// The frame window: creation from the common resource, layout, status-bar menu prompts, update-UI
// check states, accelerators, the command bar; and the resource script itself.
#include "platform/wtl/app.h"
#include "platform/wtl/frame.h"
#include "support/gtest.h"
#include "support/window_test.h"
#include "test_resource.h"

#include <string>

namespace {

// A frame with update-UI and a message filter, so a message loop can hand it keys for accelerator
// translation.
class TestFrame : public CFrameWindowImpl<TestFrame>, public CUpdateUI<TestFrame>, public CMessageFilter {
public:
    // Gives the class name and the resource id from which CreateEx takes the title, menu and
    // accelerators.
    DECLARE_FRAME_WND_CLASS("KorviTestFrame", IDR_TESTFRAME)

    CMultiPaneStatusBarCtrl m_statusBar;
    CCommandBarCtrl m_cmdBar;
    // Counts ID_HELP_INFO commands, whether from the menu or an accelerator.
    int infoCommands = 0;

    // Only these two ids have states; UPDUI_MENUPOPUP applies them when a popup menu opens.
    BEGIN_UPDATE_UI_MAP(TestFrame)
        UPDATE_ELEMENT(ID_VIEW_STATUS_BAR, UPDUI_MENUPOPUP)
        UPDATE_ELEMENT(ID_VIEW_FOLDERS, UPDUI_MENUPOPUP)
    END_UPDATE_UI_MAP()

    BEGIN_MSG_MAP(TestFrame)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        COMMAND_ID_HANDLER(ID_HELP_INFO, OnInfo)
        CHAIN_MSG_MAP(CUpdateUI<TestFrame>)
        CHAIN_MSG_MAP(CFrameWindowImpl<TestFrame>)
    END_MSG_MAP()

    BOOL PreTranslateMessage(MSG* pMsg) override { return CFrameWindowImpl<TestFrame>::PreTranslateMessage(pMsg); }

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        // With ATL_SIMPLE_CMDBAR_PANE_STYLE the command bar is not laid out in the frame; a test
        // below expects its window to have zero size.
        m_cmdBar.Create(m_hWnd, rcDefault, nullptr, ATL_SIMPLE_CMDBAR_PANE_STYLE);
        // Takes the toolbar images from the same resource id.
        m_cmdBar.LoadImages(IDR_TESTFRAME);
        CreateSimpleStatusBar();
        // The simple status bar is subclassed into the multi-pane control and given the single
        // default pane.
        m_statusBar.SubclassWindow(m_hWndStatusBar);
        int panes[] = {ID_DEFAULT_PANE};
        m_statusBar.SetPanes(panes, 1, false);
        // Created at zero size; the frame's layout sizes m_hWndClient to the area above the status
        // bar.
        m_hWndClient = ::CreateWindowExA(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                         nullptr, nullptr, nullptr);
        return 0;
    }
    LRESULT OnInfo(WORD, WORD, HWND, BOOL&)
    {
        ++infoCommands;
        return 0;
    }
};

// Creates the frame at a known size; destroys it and takes the quit message it posts.
class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        korvi_test::InitCommonControlsForTests();
        // Common controls must be initialised before CreateEx builds the status and command bars.
        ASSERT_TRUE(frame.CreateEx());
        // A known size without activation, so the tests do not depend on focus.
        frame.SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override
    {
        // The test may already have destroyed the frame, for example by closing it.
        if (frame.m_hWnd)
            frame.DestroyWindow();
        MSG msg;
        // Takes the WM_QUIT that destroying the frame posts, so it cannot end a message loop in a
        // later test.
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    TestFrame frame;
};

TEST_F(FrameTest, CreateExTakesTitleMenuAndAcceleratorsFromTheCommonResource)
{
    EXPECT_EQ("Test Frame", korvi_test::GetText(frame));
    EXPECT_EQ("KorviTestFrame", korvi_test::GetClass(frame));
    HMENU menu = frame.GetMenu();
    ASSERT_TRUE(menu);
    // The resource menu has three top-level items.
    EXPECT_EQ(3, ::GetMenuItemCount(menu));
    EXPECT_TRUE(frame.m_hAccel);
    // CreateEx leaves the frame hidden.
    EXPECT_FALSE(frame.IsWindowVisible());
    EXPECT_EQ(static_cast<DWORD>(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE),
              frame.GetExStyle() & (WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));

    EXPECT_EQ(ATL_IDW_STATUS_BAR, ::GetDlgCtrlID(frame.m_hWndStatusBar));
    EXPECT_EQ(1, frame.m_statusBar.GetPaneCount());
    // The default pane shows "Ready".
    EXPECT_EQ("Ready", korvi_test::StatusText(frame.m_hWndStatusBar));
}

TEST_F(FrameTest, ClientTakesTheAreaAboveTheStatusBarAndFollowsResizes)
{
    // Two heights, to check that the layout follows a resize and not only the first size.
    for (int height : {480, 300}) {
        frame.SetWindowPos(nullptr, 0, 0, 500, height, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        RECT client;
        frame.GetClientRect(&client);
        RECT status = korvi_test::WindowRectIn(frame.m_hWndStatusBar, frame);
        RECT inner = korvi_test::WindowRectIn(frame.m_hWndClient, frame);
        // The status bar sits on the client area's bottom edge.
        EXPECT_EQ(client.bottom, status.bottom);
        EXPECT_EQ(client.right, status.right);
        // The client window spans from the top-left corner down to the status bar's top.
        EXPECT_EQ(status.top, inner.bottom);
        EXPECT_EQ(0, inner.left);
        EXPECT_EQ(0, inner.top);
        EXPECT_EQ(client.right, inner.right);
        int parts[2] = {};
        // GetParts reports one part, the single pane.
        EXPECT_EQ(1, frame.m_statusBar.GetParts(2, parts));
    }
    // The command bar takes no room.
    RECT bar;
    frame.m_cmdBar.GetWindowRect(&bar);
    EXPECT_EQ(0, bar.right - bar.left);
    EXPECT_EQ(0, bar.bottom - bar.top);
}

// Counts pixels in the rectangle that differ from the button-face colour; the size grip is drawn
// in other colours.
int PixelsOtherThanFace(HWND hWnd, const RECT& rect)
{
    return korvi_test::PixelsOtherThan(hWnd, rect, ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(FrameTest, StatusBarIsDrawnAgainWithTheFrameAndShowsNoSizeGripWhileMaximised)
{
    HWND bar = frame.m_hWndStatusBar;
    // The bar must be visible to be painted; UpdateWindow paints it at once, before the pixels are
    // read.
    frame.ShowWindow(SW_SHOWNOACTIVATE);
    ::UpdateWindow(bar);
    RECT normal;
    ::GetClientRect(bar, &normal);
    // The grip's corner, clear of the text and of the part's edges.
    RECT grip = {normal.right - 12, normal.bottom - 12, normal.right - 3, normal.bottom - 3};
    ASSERT_TRUE(::GetWindowLongA(bar, GWL_STYLE) & SBARS_SIZEGRIP);
    // More than 5 differing pixels show that the grip is drawn.
    ASSERT_GT(PixelsOtherThanFace(bar, grip), 5);

    // Maximises through the system command, the path taken by the caption button.
    frame.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ::UpdateWindow(bar);
    RECT maximised;
    ::GetClientRect(bar, &maximised);
    // The bar grows by more than 50 pixels, so the new corner lies well away from the old grip.
    ASSERT_GT(maximised.right, normal.right + 50);
    // The grip style is dropped while maximised.
    EXPECT_FALSE(::GetWindowLongA(bar, GWL_STYLE) & SBARS_SIZEGRIP);
    // Nothing is left where the grip was, nor drawn in the new corner.
    ::OffsetRect(&grip, 0, maximised.bottom - normal.bottom);
    // The old grip rectangle, shifted by the change in height, must be plain face colour again.
    EXPECT_EQ(0, PixelsOtherThanFace(bar, grip));
    RECT corner = {maximised.right - 12, maximised.bottom - 12, maximised.right - 3, maximised.bottom - 3};
    EXPECT_EQ(0, PixelsOtherThanFace(bar, corner));

    // Restoring brings back the grip style, and the grip is drawn again.
    frame.SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    ::UpdateWindow(bar);
    EXPECT_TRUE(::GetWindowLongA(bar, GWL_STYLE) & SBARS_SIZEGRIP);
    EXPECT_GT(PixelsOtherThanFace(bar, grip), 5);
}

TEST_F(FrameTest, MenuPromptsShowInTheStatusBarUntilTheMenuCloses)
{
    CStatusBarCtrl status(frame.m_hWndStatusBar);
    HMENU menu = frame.GetMenu();
    struct Case {
        WORD id;
        WORD flags;
        const char* prompt;
    };
    // Each case sends WM_MENUSELECT with an id and flags; with MF_POPUP the id is a position, and
    // both that and an id without a string give an empty prompt.
    const Case cases[] = {
        {ID_APP_EXIT, MF_STRING, "Quit the application"},
        {ID_VIEW_FOLDERS, MF_STRING | MF_CHECKED, "Show or hide the folder view"},
        {ID_HELP_INFO, MF_STRING, ""},          // no string
        {1, MF_POPUP | MF_STRING, ""},          // a popup's position, not a command
        {ID_APP_EXIT, MF_STRING | MF_HILITE, "Quit the application"},
    };
    for (const Case& c : cases) {
        frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(c.id, c.flags), reinterpret_cast<LPARAM>(menu));
        // Any selection puts the bar into simple mode.
        EXPECT_TRUE(status.IsSimple()) << c.id;
        // Wine answers the simple mode's text for part 0 while the bar is simple.
        EXPECT_EQ(c.prompt, korvi_test::StatusText(frame.m_hWndStatusBar)) << c.id;
    }
    // Flags 0xFFFF with no menu mean the menu closed; the bar leaves simple mode and shows "Ready"
    // again.
    frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_FALSE(status.IsSimple());
    EXPECT_EQ("Ready", korvi_test::StatusText(frame.m_hWndStatusBar));
}

TEST_F(FrameTest, UpdateUIStatesReachPopupMenusAsTheyOpen)
{
    // The second popup of the menu bar holds the view items.
    HMENU view = ::GetSubMenu(frame.GetMenu(), 1);
    ASSERT_TRUE(view);
    auto checked = [&](UINT id) { return (::GetMenuState(view, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    auto grayed = [&](UINT id) { return (::GetMenuState(view, id, MF_BYCOMMAND) & MF_GRAYED) != 0; };

    // UISetCheck and UIEnable return true only for ids in the update map.
    EXPECT_TRUE(frame.UISetCheck(ID_VIEW_FOLDERS, true));
    EXPECT_TRUE(frame.UISetCheck(ID_VIEW_STATUS_BAR, 0));
    EXPECT_TRUE(frame.UIEnable(ID_VIEW_STATUS_BAR, FALSE));
    EXPECT_FALSE(frame.UISetCheck(ID_VIEW_PROPERTIES, 1));  // not in the map
    // States are stored until a popup opens; the menu itself is not yet touched.
    EXPECT_FALSE(checked(ID_VIEW_FOLDERS));                 // nothing happens before the menu opens

    // Sent as on opening the popup, with position 1 in lParam; CUpdateUI applies the stored states
    // to the items.
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 1);
    EXPECT_TRUE(checked(ID_VIEW_FOLDERS));
    EXPECT_FALSE(checked(ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(grayed(ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(checked(ID_VIEW_PROPERTIES));

    frame.UISetCheck(ID_VIEW_FOLDERS, false);
    frame.UISetCheck(ID_VIEW_STATUS_BAR, 1);
    frame.UIEnable(ID_VIEW_STATUS_BAR, TRUE);
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(view), 1);
    EXPECT_FALSE(checked(ID_VIEW_FOLDERS));
    EXPECT_TRUE(checked(ID_VIEW_STATUS_BAR));
    EXPECT_FALSE(grayed(ID_VIEW_STATUS_BAR));
    // Enabled and checked, the state is exactly UPDUI_CHECKED.
    EXPECT_EQ(static_cast<DWORD>(CUpdateUIBase::UPDUI_CHECKED), frame.UIGetState(ID_VIEW_STATUS_BAR));
}

TEST_F(FrameTest, AcceleratorsAreTranslatedByTheMessageFilter)
{
    CMessageLoop loop;
    // The loop passes each message to the frame's PreTranslateMessage, which translates
    // accelerators.
    loop.AddMessageFilter(&frame);
    // Of the two keys, the accelerator table yields one ID_HELP_INFO command; the other adds
    // nothing to the count.
    frame.PostMessage(WM_KEYDOWN, VK_F1, 1);
    frame.PostMessage(WM_KEYDOWN, VK_F2, 1);
    ::PostQuitMessage(0);
    loop.Run();
    EXPECT_EQ(1, frame.infoCommands);
}

TEST_F(FrameTest, ClosingTheTopLevelFrameEndsTheLoopWithExitCodeOne)
{
    CMessageLoop loop;
    frame.PostMessage(WM_CLOSE);
    // Destroying the top-level frame posts the quit that ends Run with 1.
    EXPECT_EQ(1, loop.Run());
    EXPECT_EQ(nullptr, frame.m_hWnd);
}

TEST_F(FrameTest, CommandBarKeepsTheToolbarImagesByCommand)
{
    ASSERT_TRUE(frame.m_cmdBar.GetImageList());
    // Three toolbar images, found by command: ID_APP_EXIT has none, so -1.
    EXPECT_EQ(3, ImageList_GetImageCount(frame.m_cmdBar.GetImageList()));
    EXPECT_EQ(0, frame.m_cmdBar.GetImageIndex(ID_FILE_NEW));
    EXPECT_EQ(1, frame.m_cmdBar.GetImageIndex(ID_FILE_OPEN));
    EXPECT_EQ(2, frame.m_cmdBar.GetImageIndex(ID_APP_ABOUT));
    EXPECT_EQ(-1, frame.m_cmdBar.GetImageIndex(ID_APP_EXIT));
    // A missing resource fails and leaves the loaded image list in place.
    EXPECT_FALSE(frame.m_cmdBar.LoadImages(999));
    EXPECT_EQ(3, ImageList_GetImageCount(frame.m_cmdBar.GetImageList()));  // kept
}

TEST(Resources, Utf8ScriptGivesTextInTheActiveCodePage)
{
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_CODE_PAGE_TEXT));
    // The text from the UTF-8 script is compared byte for byte with its single-byte form in the
    // active code page.
    EXPECT_EQ("Gr\xF6\xDF" "e \xD7 2", text.str());
}

}  // namespace
