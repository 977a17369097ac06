// Panes leaving and coming back: toggling, floating, the caption's double click, drag and close
// button, and where the focus and the client's room go meanwhile.
#include "dock_fixture.h"

#include <string>
#include <vector>

namespace {

using namespace dock_test;

class PaneTest : public DockingTest {
protected:
    void SetUp() override
    {
        DockingTest::SetUp();
        frame.ShowWindow(SW_SHOWNA);
    }
    DockingPosition Position(TestPane& pane)
    {
        DockingPosition position;
        EXPECT_TRUE(pane.GetDockingPosition(position));
        return position;
    }
};

TEST_F(PaneTest, ToggleTwiceBringsADockedPaneBackInItsPlaceAndTheClientTakesTheFreedRoom)
{
    struct Case {
        TestPane* pane;
        RECT clientWhileHidden;
    };
    const Case cases[] = {
        {&frame.folders, {0, 0, W - 305, H}},
        {&frame.properties, {205, 0, W - 305, H}},
        {&frame.preview, {205, 0, W - 305, H}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(korvi_test::GetText(*c.pane));
        const RECT panes[] = {Rect(frame.folders), Rect(frame.properties), Rect(frame.preview)};
        const RECT client = Rect(frame.m_hWndClient);

        ASSERT_TRUE(c.pane->Toggle());
        EXPECT_TRUE(c.pane->IsWindow());
        EXPECT_FALSE(c.pane->IsWindowVisible());
        EXPECT_FALSE(c.pane->IsDocked());
        EXPECT_TRUE(c.pane->HasRememberedPosition());
        EXPECT_EQ(c.clientWhileHidden, Rect(frame.m_hWndClient));

        ASSERT_TRUE(c.pane->Toggle());
        EXPECT_TRUE(c.pane->IsDocked());
        EXPECT_TRUE(c.pane->IsWindowVisible());
        EXPECT_EQ(panes[0], Rect(frame.folders));
        EXPECT_EQ(panes[1], Rect(frame.properties));
        EXPECT_EQ(panes[2], Rect(frame.preview));
        EXPECT_EQ(client, Rect(frame.m_hWndClient));
    }
}

TEST_F(PaneTest, ToggleTwiceBringsAFloatingPaneBackFloatingAtTheSamePlace)
{
    RECT floating = {100, 120, 360, 420};
    ASSERT_TRUE(frame.preview.Float(&floating));
    EXPECT_FALSE(frame.preview.IsDocked());
    EXPECT_TRUE(frame.preview.IsWindowVisible());
    EXPECT_EQ(floating, ScreenRect(frame.preview));
    // Out of the bar: the properties take all of it.
    EXPECT_EQ((RECT{W - 300, 0, W, H}), Rect(frame.properties));

    // The user moves it.
    frame.preview.SetWindowPos(nullptr, 150, 170, 260, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT moved = {150, 170, 410, 470};
    frame.preview.Toggle();
    EXPECT_FALSE(frame.preview.IsWindowVisible());
    EXPECT_FALSE(frame.preview.HasRememberedPosition());
    frame.preview.Toggle();
    EXPECT_TRUE(frame.preview.IsWindowVisible());
    EXPECT_FALSE(frame.preview.IsDocked());
    EXPECT_EQ(moved, ScreenRect(frame.preview));
    EXPECT_EQ(frame.m_hWnd, frame.preview.GetWindow(GW_OWNER));
}

// The folders join the right bar between the other two. While they are hidden the user drags the
// splitter between the two left; shown again, they have their height back and the other two keep
// what the drag gave them, in proportion.
TEST_F(PaneTest, AHiddenPaneKeepsItsShareOfTheBarWhileTheOthersAreResized)
{
    ASSERT_TRUE(frame.DockWindow(frame.folders, CDockingSide(CDockingSide::sRight), 0, 0.3f, 300, 150));
    const RECT folders = Rect(frame.folders);
    ASSERT_EQ(Rect(frame.properties).bottom + 5, folders.top);
    ASSERT_EQ(folders.bottom + 5, Rect(frame.preview).top);

    ASSERT_TRUE(frame.folders.Toggle());
    const RECT properties = Rect(frame.properties);
    ASSERT_EQ(properties.bottom + 5, Rect(frame.preview).top);
    korvi_test::DragMouse(frame, {W - 100, properties.bottom + 2}, {W - 100, properties.bottom + 42});
    const RECT dragged = Rect(frame.properties);
    const RECT below = Rect(frame.preview);
    ASSERT_EQ(properties.bottom + 40, dragged.bottom);

    ASSERT_TRUE(frame.folders.Toggle());
    RECT shown = Rect(frame.folders);
    EXPECT_NEAR(folders.bottom - folders.top, shown.bottom - shown.top, 1);
    EXPECT_EQ(0, Rect(frame.properties).top);
    EXPECT_EQ(Rect(frame.properties).bottom + 5, shown.top);
    EXPECT_EQ(shown.bottom + 5, Rect(frame.preview).top);
    EXPECT_EQ(H, Rect(frame.preview).bottom);
    auto height = [](const RECT& r) { return double(r.bottom - r.top); };
    double rest = height(Rect(frame.properties)) + height(Rect(frame.preview));
    EXPECT_NEAR(rest * height(dragged) / (height(dragged) + height(below)), height(Rect(frame.properties)), 1.0);
}

// Hidden one after the other, the panes of a bar remember the order and the sizes they had
// together, also for a frame that does not keep the bar they left: a new one given their states.
TEST_F(PaneTest, PanesHiddenOneAfterTheOtherRememberTheirPlacesForANewFrame)
{
    const RECT properties = Rect(frame.properties);
    const RECT preview = Rect(frame.preview);
    ASSERT_TRUE(frame.properties.Toggle());
    ASSERT_TRUE(frame.preview.Toggle());
    const dockwins::DockWindowState first = frame.properties.GetDockState();
    const dockwins::DockWindowState second = frame.preview.GetDockState();
    ASSERT_TRUE(first.hasPosition && second.hasPosition);
    EXPECT_EQ(properties.bottom - properties.top, LONG(first.position.height));
    EXPECT_EQ(preview.bottom - preview.top, LONG(second.position.height));
    EXPECT_LT(first.position.pctPos, second.position.pctPos);

    DockFrame other;
    RECT rect = {0, 0, 900, 700};
    ASSERT_TRUE(other.Create(nullptr, rect, "Docking again"));
    other.ShowWindow(SW_SHOWNA);
    other.properties.SetDockState(first);
    other.preview.SetDockState(second);
    ASSERT_TRUE(other.preview.Toggle());
    ASSERT_TRUE(other.properties.Toggle());
    EXPECT_EQ(properties, korvi_test::WindowRectIn(other.properties, other));
    EXPECT_EQ(preview, korvi_test::WindowRectIn(other.preview, other));
    other.DestroyWindow();
}

TEST_F(PaneTest, APaneThatNeverFloatedFloatsAtItsOwnSizeNearWhereItWas)
{
    RECT docked = ScreenRect(frame.folders);
    ASSERT_TRUE(frame.folders.Float());
    RECT floating = ScreenRect(frame.folders);
    EXPECT_EQ(docked.right - docked.left, floating.right - floating.left);
    EXPECT_EQ(docked.bottom - docked.top, floating.bottom - floating.top);
    EXPECT_GT(floating.left, docked.left);
    EXPECT_GT(floating.top, docked.top);
    EXPECT_LT(floating.left - docked.left, 50);

    // Hidden without a place to dock and never floated: shown near the frame, at a usable size.
    dockwins::DockWindowState hidden;
    frame.properties.SetDockState(hidden);
    EXPECT_FALSE(frame.properties.IsWindowVisible());
    frame.properties.Toggle();
    RECT shown = ScreenRect(frame.properties);
    RECT frameRect = ScreenRect(frame);
    EXPECT_TRUE(frame.properties.IsWindowVisible());
    EXPECT_GE(shown.right - shown.left, 100);
    EXPECT_GE(shown.bottom - shown.top, 100);
    EXPECT_GT(shown.left, frameRect.left);
    EXPECT_GT(shown.top, frameRect.top);
    EXPECT_LT(shown.top, frameRect.top + 100);
    // The floating Folders lies where it would go: it goes beside it.
    RECT overlap;
    EXPECT_FALSE(::IntersectRect(&overlap, &shown, &floating)) << shown << " " << floating;
    EXPECT_LT(shown.left, floating.right + 100);
}

// Panes floated one after the other, by double clicks on their captions, where each would land on
// the one before (the second one of a bar takes the whole bar when the first has left it): none
// covers another floating pane. One shown floating from hidden does not either.
TEST_F(PaneTest, APaneFloatedWhereAnotherFloatsGoesWhereItCoversNone)
{
    frame.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    std::vector<TestPane*> floating;
    for (TestPane* pane : {&frame.properties, &frame.preview}) {
        POINT caption = OnCaption(*pane);
        pane->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(caption.x, caption.y));
        ASSERT_FALSE(pane->IsDocked());
        floating.push_back(pane);
    }
    dockwins::DockWindowState hidden;
    frame.folders.SetDockState(hidden);
    frame.folders.Toggle();
    ASSERT_TRUE(frame.folders.IsWindowVisible());
    floating.push_back(&frame.folders);

    for (size_t i = 0; i < floating.size(); ++i)
        for (size_t j = i + 1; j < floating.size(); ++j) {
            RECT a = ScreenRect(*floating[i]), b = ScreenRect(*floating[j]), overlap;
            EXPECT_FALSE(::IntersectRect(&overlap, &a, &b))
                << korvi_test::GetText(*floating[i]) << " " << a << " and " << korvi_test::GetText(*floating[j]) << " " << b;
        }
}

TEST_F(PaneTest, DoubleClickOnTheCaptionFloatsThePaneAndDocksItAgain)
{
    const RECT docked = Rect(frame.preview);
    POINT caption = OnCaption(frame.preview);
    frame.preview.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    EXPECT_FALSE(frame.preview.IsDocked());
    EXPECT_TRUE(frame.preview.IsWindowVisible());
    EXPECT_EQ((RECT{W - 300, 0, W, H}), Rect(frame.properties));

    RECT floating = ScreenRect(frame.preview);
    POINT floatingCaption = {floating.left + 20, floating.top + 5};
    frame.preview.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(floatingCaption.x, floatingCaption.y));
    EXPECT_TRUE(frame.preview.IsDocked());
    EXPECT_EQ(docked, Rect(frame.preview));

    // Again: it floats where it floated before.
    frame.preview.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    EXPECT_EQ(floating, ScreenRect(frame.preview));

    // A pane that knows no place to dock stays floating.
    frame.preview.Toggle();
    frame.preview.Toggle();
    ASSERT_FALSE(frame.preview.HasRememberedPosition());
    frame.preview.SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(floatingCaption.x, floatingCaption.y));
    EXPECT_FALSE(frame.preview.IsDocked());
    EXPECT_TRUE(frame.preview.IsWindowVisible());
}

TEST_F(PaneTest, CloseButtonHidesThePaneAndTheFocusGoesBackToTheWindowThatHadIt)
{
    HWND client = frame.m_hWndClient;
    HWND hiddenWindow = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, frame, nullptr, nullptr, nullptr);
    struct Case {
        const char* what;
        HWND back;      // what the frame names
        HWND expected;  // where the focus goes
    };
    const Case cases[] = {
        {"the window named", client, client},
        {"nothing named: the frame", nullptr, frame.m_hWnd},
        {"a hidden window: the frame", hiddenWindow, frame.m_hWnd},
        {"a window of the pane itself: the frame", frame.properties.button, frame.m_hWnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!frame.properties.IsVisible())
            frame.properties.Toggle();
        ASSERT_TRUE(frame.properties.IsDocked());
        frame.focusBack = c.back;
        ::SetFocus(frame.properties.button);

        RECT window = ScreenRect(frame.properties);
        RECT close = frame.properties.m_caption.GetCloseButtonRect(frame.properties.GetCaptionRect());
        ::OffsetRect(&close, window.left, window.top);
        POINT center = {(close.left + close.right) / 2, (close.top + close.bottom) / 2};
        LPARAM at = MAKELPARAM(center.x, center.y);
        ASSERT_EQ(HTCLOSE, frame.properties.SendMessage(WM_NCHITTEST, 0, at));
        frame.properties.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, at);
        korvi_test::PumpPendingMessages();

        EXPECT_TRUE(frame.properties.IsWindow());
        EXPECT_FALSE(frame.properties.IsWindowVisible());
        // The frame hands its focus on to the client window.
        HWND expected = c.expected == frame.m_hWnd ? client : c.expected;
        EXPECT_EQ(expected, ::GetFocus());
    }

    // A pane without the focus leaves it where it is, docked or floating; a floating pane closes
    // from its own caption.
    frame.properties.Toggle();
    ::SetFocus(frame.folders.button);
    frame.preview.Toggle();
    EXPECT_EQ(frame.folders.button, ::GetFocus());
    frame.properties.Float();
    EXPECT_EQ(frame.folders.button, ::GetFocus());
    frame.properties.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(frame.properties.IsWindow());
    EXPECT_FALSE(frame.properties.IsWindowVisible());
    EXPECT_EQ(frame.folders.button, ::GetFocus());
    ::DestroyWindow(hiddenWindow);
}

TEST_F(PaneTest, DraggingTheCaptionFloatsThePaneAndDroppingItNearAnEdgeDocksItThere)
{
    RECT docked = ScreenRect(frame.folders);
    POINT start = OnCaption(frame.folders);

    // Less than the drag distance: nothing moves.
    korvi_test::DragCaption(frame.folders, start, {start.x + 1, start.y + 1});
    EXPECT_TRUE(frame.folders.IsDocked());

    POINT away = {start.x + 300, start.y + 100};
    korvi_test::DragCaption(frame.folders, start, away);
    EXPECT_FALSE(frame.folders.IsDragging());
    EXPECT_FALSE(frame.folders.IsDocked());
    EXPECT_TRUE(frame.folders.IsWindowVisible());
    RECT floating = docked;
    ::OffsetRect(&floating, 300, 100);
    EXPECT_EQ(floating, ScreenRect(frame.folders));
    EXPECT_EQ(0, Rect(frame.m_hWndClient).left);
    EXPECT_TRUE(frame.folders.HasRememberedPosition());

    // Dropped in the middle of the frame it stays floating where it was dropped.
    RECT client = korvi_test::ClientRectIn(frame, nullptr);
    POINT middle = {(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    POINT grip = {floating.left + 30, floating.top + 5};
    korvi_test::DragCaption(frame.folders, grip, middle);
    EXPECT_FALSE(frame.folders.IsDocked());
    EXPECT_EQ(middle.x - 30, ScreenRect(frame.folders).left);

    // Near the right edge: docked on the right, as wide as it floated; at the top edge in front of
    // the pane there.
    RECT now = ScreenRect(frame.folders);
    POINT nearRight = {client.right - 10, client.top};
    korvi_test::DragCaption(frame.folders, {now.left + 30, now.top + 5}, nearRight);
    ASSERT_TRUE(frame.folders.IsDocked());
    DockingPosition right = Position(frame.folders);
    EXPECT_EQ(CDockingSide::sRight, int(right.side));
    EXPECT_EQ(0u, right.index);
    EXPECT_EQ(static_cast<unsigned>(now.right - now.left), right.width);
    EXPECT_EQ(frame.m_hWnd, frame.folders.GetParent());

    // Out again and near the left edge: back on the left at the width it had there.
    frame.DockWindow(frame.folders, CDockingSide(CDockingSide::sLeft), 0, 0.0f, 200, 100);
    start = OnCaption(frame.folders);
    korvi_test::DragCaption(frame.folders, start, {start.x + 400, start.y + 50});
    now = ScreenRect(frame.folders);
    korvi_test::DragCaption(frame.folders, {now.left + 30, now.top + 5}, {client.left + 5, client.top + 100});
    ASSERT_TRUE(frame.folders.IsDocked());
    EXPECT_EQ((RECT{0, 0, 200, H}), Rect(frame.folders));
    EXPECT_EQ(205, Rect(frame.m_hWndClient).left);
}

// A press on the caption whose release will never come (another window took the mouse) ends the
// drag there: a later move neither floats a docked pane nor moves a floating one.
TEST_F(PaneTest, ACaptionDragEndsWhenAnotherWindowTakesTheMouse)
{
    RECT floating = {100, 120, 360, 420};
    ASSERT_TRUE(frame.preview.Float(&floating));
    struct Case {
        const char* what;
        TestPane* pane;
        bool docked;
    };
    const Case cases[] = {{"docked", &frame.folders, true}, {"floating", &frame.preview, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT before = ScreenRect(*c.pane);
        POINT start = {before.left + 30, before.top + 5};
        c.pane->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(start.x, start.y));
        ASSERT_TRUE(c.pane->IsDragging());
        ASSERT_EQ(c.pane->m_hWnd, ::GetCapture());

        ::SetCapture(frame.m_hWndClient);
        EXPECT_FALSE(c.pane->IsDragging());
        ::ReleaseCapture();
        POINT away = {start.x + 200, start.y + 100};
        c.pane->ScreenToClient(&away);
        c.pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(away.x, away.y));
        c.pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(away.x, away.y));
        EXPECT_EQ(c.docked, c.pane->IsDocked());
        EXPECT_EQ(before, ScreenRect(*c.pane));
    }
}

// Wine without a window manager shows an activated frame above the panes it owns; a floating pane
// comes back above it.
TEST_F(PaneTest, AFloatingPaneComesBackAboveTheFrameWhenTheFrameIsActivated)
{
    RECT floating = {100, 120, 360, 420};
    ASSERT_TRUE(frame.preview.Float(&floating));
    ASSERT_TRUE(korvi_test::MakeForeground(frame.preview));
    ASSERT_TRUE(korvi_test::MakeForeground(frame));
    EXPECT_TRUE(korvi_test::PumpMessagesUntil([this] { return korvi_test::IsUncoveredOnScreen(frame.preview); }));
}

TEST_F(PaneTest, ControlMessagesOfAFloatingPaneReachTheFrame)
{
    ASSERT_TRUE(frame.properties.Float());
    EXPECT_EQ(frame.m_hWnd, frame.properties.GetParent());  // its owner
    ::SendMessageA(frame.properties.button, BM_CLICK, 0, 0);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(12, frame.commands[0].first);
}

}  // namespace
