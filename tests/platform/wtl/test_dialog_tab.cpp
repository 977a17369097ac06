// A tab control whose tabs show child windows: the first program-made selection shows its page,
// a click on a tab switches pages and moves the focus along, the container covers the display
// area, and commands reach the page shown.
#include "platform/wtl/dialog_tab.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <memory>
#include <string>

using namespace korvi_test;

namespace {

// Reflects what the tab control sends, as a dialog holding it does.
class TabHost : public CWindowImpl<TabHost, CWindow, CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0>> {
public:
    // Registers its own class with the button-face background.
    DECLARE_WND_CLASS_EX("KorviTabHost", 0, COLOR_BTNFACE)

    BEGIN_MSG_MAP(TabHost)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

// A page with one tab stop; counts the commands it gets.
class Page : public CWindowImpl<Page> {
public:
    // The button-face background matches the dialog colour around the page.
    DECLARE_WND_CLASS_EX("KorviTabPage", 0, COLOR_BTNFACE)

    HWND button = nullptr;
    // Counts every WM_COMMAND, whatever its id or source.
    int commands = 0;

    BEGIN_MSG_MAP(Page)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        ::CreateWindowExA(0, "STATIC", "label", WS_CHILD | WS_VISIBLE, 5, 5, 60, 20, m_hWnd, nullptr, nullptr, nullptr);
        // The only tab stop on the page, with id 101; the label before it has no WS_TABSTOP, so
        // focus placed on the page's first tab stop lands here.
        button = ::CreateWindowExA(0, "BUTTON", "button", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 5, 30, 80, 24, m_hWnd,
                                   reinterpret_cast<HMENU>(101), nullptr, nullptr);
        return 0;
    }
    LRESULT OnCommand(UINT, WPARAM, LPARAM, BOOL&)
    {
        ++commands;
        return 0;
    }
};

// Builds a host holding a subclassed tab control with two tabs and a page for each, anew for every
// test.
class DialogTabTest : public ::testing::Test {
protected:
    // Common controls are set up once for the suite, before any tab control is created.
    static void SetUpTestSuite() { InitCommonControlsForTests(); }

    void SetUp() override
    {
        ASSERT_TRUE(host.Create(nullptr, nullptr, "tabs", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE));
        host.SetWindowPos(nullptr, 0, 0, 500, 400, SWP_NOZORDER);
        // Created as a plain tab control with id 1006, then subclassed so CDialogTabCtrl takes its
        // messages.
        HWND tab = ::CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 400, 300,
                                     host, reinterpret_cast<HMENU>(1006), nullptr, nullptr);
        ASSERT_TRUE(tabs.SubclassWindow(tab));
        const char* texts[] = {"First", "Second"};
        for (int i = 0; i < 2; ++i) {
            // Pages start as visible children of the host; the checks below show that AddTab moves
            // them into the container and hides them.
            ASSERT_TRUE(pages[i].Create(host, nullptr, texts[i], WS_CHILD | WS_VISIBLE));
            TCITEMA item = {};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<char*>(texts[i]);
            // AddTab ties the page window to tab index i.
            ASSERT_TRUE(tabs.AddTab(i, &item, pages[i]));
        }
    }
    void TearDown() override
    {
        // Destroying the host also destroys the tab control, its container and the pages beneath
        // it.
        if (host.IsWindow())
            host.DestroyWindow();
    }

    // TCM_ADJUSTRECT with FALSE shrinks a rectangle to the area that tab pages use, here in the
    // tab control's client coordinates.
    RECT DisplayArea()
    {
        RECT rect;
        tabs.GetClientRect(&rect);
        tabs.SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    HWND Container() { return tabs.GetContainer(); }

    TabHost host;
    CDialogTabCtrl tabs;
    Page pages[2];
};

TEST_F(DialogTabTest, PagesWaitHiddenInTheContainerOnTheDisplayArea)
{
    // The container is a child of the tab control with its own class.
    EXPECT_EQ("WTL_DlgContainer", GetClass(Container()));
    EXPECT_EQ(static_cast<HWND>(tabs), ::GetParent(Container()));
    // WS_EX_CONTROLPARENT on the tabs, the container and each page lets dialog navigation descend
    // through the nesting to the page's controls.
    EXPECT_TRUE(tabs.GetExStyle() & WS_EX_CONTROLPARENT);
    EXPECT_TRUE(::GetWindowLongA(Container(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    // The container covers the display area exactly.
    EXPECT_EQ(DisplayArea(), WindowRectIn(Container(), tabs));
    EXPECT_EQ(2, tabs.GetItemCount());
    for (Page& page : pages) {
        EXPECT_EQ(Container(), page.GetParent());
        EXPECT_FALSE(page.IsWindowVisible());
        EXPECT_TRUE(page.GetExStyle() & WS_EX_CONTROLPARENT);
    }
}

TEST_F(DialogTabTest, TheFirstSelectionShowsItsPageAndGivesItTheFocus)
{
    // Also when no tab was selected before.
    tabs.SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(-1));
    // TCM_SETCURSEL with -1 leaves no tab selected.
    ASSERT_EQ(-1, tabs.GetCurSel());
    EXPECT_TRUE(tabs.SelectTab(0));
    EXPECT_EQ(0, tabs.GetCurSel());
    EXPECT_TRUE(pages[0].IsWindowVisible());
    EXPECT_FALSE(pages[1].IsWindowVisible());
    RECT client;
    ::GetClientRect(Container(), &client);
    // The shown page fills the container's client area.
    EXPECT_EQ(client, WindowRectIn(pages[0], Container()));
    // Focus goes to the page's first tab stop.
    EXPECT_EQ(pages[0].button, ::GetFocus());
}

TEST_F(DialogTabTest, ASelectionOutsideTheTabsIsRefusedAndChangesNothing)
{
    ASSERT_TRUE(tabs.SelectTab(1));
    // 2 is one past the last tab and -1 is below the first; both must leave tab 1 and its page as
    // they were.
    for (int index : {2, -1}) {
        EXPECT_FALSE(tabs.SelectTab(index)) << index;
        EXPECT_EQ(1, tabs.GetCurSel());
        EXPECT_TRUE(pages[1].IsWindowVisible());
        EXPECT_FALSE(pages[0].IsWindowVisible());
    }
    // The container checks the index itself too: page 2 does not exist.
    EXPECT_FALSE(tabs.GetContainer().SetActivePage(2));
    EXPECT_EQ(nullptr, tabs.GetContainer().GetPage(2));
    // Activating the page already shown still reports success.
    EXPECT_TRUE(tabs.GetContainer().SetActivePage(1));
}

TEST_F(DialogTabTest, AClickOnATabShowsItsPage)
{
    ASSERT_TRUE(tabs.SelectTab(0));
    RECT item;
    // Clicks the centre of tab 1's rectangle, which the control gives in its client coordinates.
    tabs.SendMessage(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    SendClick(tabs, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    // Handles whatever the click left queued before checking the selection.
    PumpPendingMessages();
    EXPECT_EQ(1, tabs.GetCurSel());
    EXPECT_TRUE(pages[1].IsWindowVisible());
    EXPECT_FALSE(pages[0].IsWindowVisible());
}

// To the new page's first tab stop, past the label before it.
TEST_F(DialogTabTest, TheFocusInsideMovesToTheNewPageAndFocusElsewhereStays)
{
    ASSERT_TRUE(tabs.SelectTab(0));
    ASSERT_EQ(pages[0].button, ::GetFocus());
    EXPECT_TRUE(tabs.SelectTab(1));
    EXPECT_EQ(pages[1].button, ::GetFocus());

    // With focus on the tab control, outside the container, switching pages leaves the focus where
    // it is.
    tabs.SetFocus();
    EXPECT_TRUE(tabs.SelectTab(0));
    EXPECT_EQ(static_cast<HWND>(tabs), ::GetFocus());
}

TEST_F(DialogTabTest, ResizingTheTabsResizesTheContainerAndThePage)
{
    ASSERT_TRUE(tabs.SelectTab(1));
    // Resizes without moving; the container and the page have to follow.
    tabs.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(DisplayArea(), WindowRectIn(Container(), tabs));
    RECT client;
    ::GetClientRect(Container(), &client);
    EXPECT_EQ(client, WindowRectIn(pages[1], Container()));
}

TEST_F(DialogTabTest, CommandsToTheTabsOrTheContainerReachThePageShown)
{
    ASSERT_TRUE(tabs.SelectTab(1));
    // Id 7 goes to the tabs and id 8 to the container; both end up at the shown page, giving it 2
    // and the hidden page 0.
    tabs.SendMessage(WM_COMMAND, MAKEWPARAM(7, 0));
    ::SendMessageA(Container(), WM_COMMAND, MAKEWPARAM(8, 0), 0);
    EXPECT_EQ(0, pages[0].commands);
    EXPECT_EQ(2, pages[1].commands);
}

}  // namespace
