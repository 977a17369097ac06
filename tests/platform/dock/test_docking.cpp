// The docking frame with three captioned panes: the layout at the edges, resizing, splitter drags,
// re-docking, captions, and control messages travelling from a docked pane to the frame.
#include "dock_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace dock_test;

TEST_F(DockingTest, PanesDockAtTheLeftAndRightEdgesAroundTheClient)
{
    ASSERT_GT(W, 600);
    // The fixture docks folders 200 wide on the left and the right bar 300 wide, with 5-pixel
    // splitters. The client runs from 205 to W - 305, and preview's 120 rows sit under properties
    // with a splitter from H - 125 to H - 120.
    EXPECT_EQ((RECT{0, 0, 200, H}), Rect(frame.folders));
    EXPECT_EQ((RECT{205, 0, W - 305, H}), Rect(frame.m_hWndClient));
    EXPECT_EQ((RECT{W - 300, 0, W, H - 125}), Rect(frame.properties));
    EXPECT_EQ((RECT{W - 300, H - 120, W, H}), Rect(frame.preview));

    // There is one splitter beside each bar and one between the stacked panes; each is found by
    // value, so their order does not matter.
    std::vector<RECT> splitters = frame.GetDockingManager().GetSplitterRects();
    std::vector<RECT> expected = {{200, 0, 205, H}, {W - 305, 0, W - 300, H}, {W - 300, H - 125, W, H - 120}};
    EXPECT_EQ(expected.size(), splitters.size());
    for (const RECT& r : expected)
        EXPECT_NE(splitters.end(), std::find(splitters.begin(), splitters.end(), r)) << r;

    // Docked panes are children of the frame, with their caption above the client area.
    for (TestPane* pane : {&frame.folders, &frame.properties, &frame.preview}) {
        EXPECT_EQ(frame.m_hWnd, pane->GetParent());
        EXPECT_TRUE(pane->GetStyle() & WS_CHILD);
        EXPECT_FALSE(pane->GetStyle() & (WS_POPUP | WS_CAPTION));
        EXPECT_TRUE(pane->GetStyle() & WS_VISIBLE);
        EXPECT_TRUE(pane->IsDocked());
        RECT window = Rect(*pane);
        RECT client = korvi_test::ClientRectIn(*pane, frame);
        // The client area starts one caption height below the window's top, and the pane's button,
        // sized by its WM_SIZE handler, fills it.
        EXPECT_EQ(window.top + pane->m_caption.GetHeight(), client.top);
        EXPECT_EQ(window.bottom, client.bottom);
        EXPECT_EQ(client, Rect(pane->button));
    }
    EXPECT_EQ("Folders", korvi_test::GetText(frame.folders));
}

TEST_F(DockingTest, LayoutIsRecalculatedWhenTheFrameIsResized)
{
    // usable is the right bar's stacked height before the resize: both panes without their 5-pixel
    // splitter. Say it falls from 655 to 495; preview should then be 120 * 495 / 655, about 90.7
    // rows, within one pixel.
    int usable = H - 5;
    frame.SetWindowPos(nullptr, 0, 0, 1100, 560, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Measure();
    EXPECT_EQ((RECT{0, 0, 200, H}), Rect(frame.folders));
    EXPECT_EQ((RECT{205, 0, W - 305, H}), Rect(frame.m_hWndClient));
    RECT properties = Rect(frame.properties);
    RECT preview = Rect(frame.preview);
    EXPECT_EQ(W - 300, preview.left);
    EXPECT_EQ(H, preview.bottom);
    EXPECT_EQ(properties.bottom + 5, preview.top);
    // The stacked panes keep their proportions.
    double expectedPreview = 120.0 * (H - 5) / usable;
    EXPECT_LE(std::abs((preview.bottom - preview.top) - expectedPreview), 1.0);

    // Too narrow for both bars and the client's least width: the bars share what the client
    // leaves in proportion, and have their widths back when the frame grows again. Narrower than
    // that least width, the client has all of it.
    const int least = dockwins::CDockingManager::kMinClientSize;
    frame.SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Measure();
    RECT client = Rect(frame.m_hWndClient);
    EXPECT_EQ(least, client.right - client.left);
    RECT folders = Rect(frame.folders);
    EXPECT_EQ(0, folders.left);
    // The bars with their splitters took 205 and 305, 510 together, and what the client leaves is
    // split in that ratio. With 255 left, the folders and their splitter get 255 * 205 / 510 =
    // 102.5.
    EXPECT_LE(std::abs((folders.right + 5) - (W - least) * 205.0 / 510), 1.0);
    EXPECT_EQ(folders.right + 5, client.left);
    EXPECT_EQ(client.right + 5, Rect(frame.properties).left);
    EXPECT_EQ(W, Rect(frame.properties).right);
    frame.SetWindowPos(nullptr, 0, 0, 150, 300, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Measure();
    // Below the least client width the bars get nothing and the client spans the docking area. The
    // next resize shows that the bars kept their own widths, 200 and 300.
    EXPECT_EQ((RECT{0, 0, W, H}), Rect(frame.m_hWndClient));
    frame.SetWindowPos(nullptr, 0, 0, 1100, 560, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    Measure();
    EXPECT_EQ((RECT{205, 0, W - 305, H}), Rect(frame.m_hWndClient));
}

TEST_F(DockingTest, DraggingSplittersResizesBarsAndPanes)
{
    int usable = H - 5;
    auto drag = [&](POINT from, POINT to) { korvi_test::DragMouse(frame, from, to); };

    // 202 is inside the 200-205 splitter, so 50 pixels right makes folders 250 wide and moves the
    // client to 255. The next two presses hit the right bar's splitter at W - 303 and the stacked
    // one at H - 123.
    drag({202, 100}, {252, 100});
    EXPECT_EQ((RECT{0, 0, 250, H}), Rect(frame.folders));
    EXPECT_EQ(255, Rect(frame.m_hWndClient).left);

    drag({W - 303, 100}, {W - 353, 100});
    EXPECT_EQ((RECT{W - 350, 0, W, H - 125}), Rect(frame.properties));
    EXPECT_EQ(W - 355, Rect(frame.m_hWndClient).right);

    drag({W - 100, H - 123}, {W - 100, H - 163});
    EXPECT_EQ((RECT{W - 350, 0, W, H - 165}), Rect(frame.properties));
    EXPECT_EQ((RECT{W - 350, H - 160, W, H}), Rect(frame.preview));

    // Limits: a bar or pane keeps a minimum, and so does the client.
    const int minimum = dockwins::CDockingManager::kMinSize;
    // Dragged far left, the folders stop at the minimum. Dragged far right from that splitter, the
    // client stops at its least width and its right edge stays at W - 355, so the left bar takes
    // the room.
    drag({252, 100}, {-500, 100});
    EXPECT_EQ(minimum, Rect(frame.folders).right);
    drag({minimum + 2, 100}, {5000, 100});
    RECT client = Rect(frame.m_hWndClient);
    EXPECT_EQ(dockwins::CDockingManager::kMinClientSize, client.right - client.left);
    EXPECT_EQ(W - 355, client.right);
    drag({W - 100, H - 163}, {W - 100, -500});
    EXPECT_EQ(minimum, Rect(frame.properties).bottom);
    EXPECT_EQ(usable - minimum, Rect(frame.preview).bottom - Rect(frame.preview).top);

    // A press outside the splitters starts nothing.
    RECT before = Rect(frame.folders);
    // y = 5 at W - 100 lies inside properties, not on a splitter.
    drag({W - 100, 5}, {W - 200, 5});
    EXPECT_EQ(before, Rect(frame.folders));
    EXPECT_FALSE(frame.GetDockingManager().IsTracking());
}

TEST_F(DockingTest, SplittersShowSizingCursors)
{
    dockwins::CDockingManager& docker = frame.GetDockingManager();
    // Each point lies inside one splitter: vertical ones give the west-east cursor and the stacked
    // one the north-south cursor. A point in the client gives none.
    EXPECT_EQ(::LoadCursorA(nullptr, IDC_SIZEWE), docker.GetCursor({202, 50}));
    EXPECT_EQ(::LoadCursorA(nullptr, IDC_SIZEWE), docker.GetCursor({W - 301, 50}));
    EXPECT_EQ(::LoadCursorA(nullptr, IDC_SIZENS), docker.GetCursor({W - 50, H - 122}));
    EXPECT_EQ(nullptr, docker.GetCursor({400, 50}));
}

TEST_F(DockingTest, DockingADockedPaneMovesItAndThePaneCanUndockAndComeBack)
{
    // Bar 0 on the left with pctPos 1.0 puts preview below folders: folders end at H - 155, the
    // splitter takes 5 and preview its 150 rows, while properties alone fill the right.
    ASSERT_TRUE(frame.DockWindow(frame.preview, CDockingSide(CDockingSide::sLeft), 0, 1.0f, 200, 150));
    EXPECT_EQ((RECT{0, 0, 200, H - 155}), Rect(frame.folders));
    EXPECT_EQ((RECT{0, H - 150, 200, H}), Rect(frame.preview));
    EXPECT_EQ((RECT{W - 300, 0, W, H}), Rect(frame.properties));

    DockingPosition position;
    ASSERT_TRUE(frame.preview.GetDockingPosition(position));
    EXPECT_EQ(CDockingSide::sLeft, int(position.side));
    EXPECT_EQ(0u, position.bar);
    EXPECT_EQ(1u, position.index);
    EXPECT_EQ(200u, position.width);
    EXPECT_EQ(150u, position.height);
    // pctPos is the part of the stacked height above the pane, H - 155 of H - 5.
    EXPECT_NEAR(double(H - 155) / (H - 5), position.pctPos, 0.01);

    // Out of its bar: a hidden pop-up owned by the frame; the others take the room.
    ASSERT_TRUE(frame.preview.Undock());
    EXPECT_FALSE(frame.preview.IsDocked());
    EXPECT_FALSE(frame.preview.IsWindowVisible());
    EXPECT_EQ(frame.m_hWnd, frame.preview.GetWindow(GW_OWNER));
    EXPECT_FALSE(frame.preview.GetDockingPosition(position));
    EXPECT_EQ((RECT{0, 0, 200, H}), Rect(frame.folders));
    EXPECT_FALSE(frame.preview.Undock());

    // And back where it was.
    DockingPosition back;
    back.side = CDockingSide::sLeft;
    // pctPos 0.9 falls after folders, so the pane goes back under them at 150 high.
    back.pctPos = 0.9f;
    back.width = 200;
    back.height = 150;
    ASSERT_TRUE(frame.preview.Dock(back));
    EXPECT_TRUE(frame.preview.IsDocked());
    EXPECT_EQ((RECT{0, H - 150, 200, H}), Rect(frame.preview));

    // A bar index past the last bar makes a new bar, nearer the client.
    ASSERT_TRUE(frame.DockWindow(frame.properties, CDockingSide(CDockingSide::sLeft), 5, 0.0f, 100, 100));
    // Index 5 is past the only left bar, so a new bar opens at 205, inside the folders bar and its
    // splitter. With the right side empty, the client runs from 310 to W.
    EXPECT_EQ((RECT{205, 0, 305, H}), Rect(frame.properties));
    EXPECT_EQ((RECT{310, 0, W, H}), Rect(frame.m_hWndClient));
}

TEST_F(DockingTest, ControlMessagesOfADockedPaneReachTheFrame)
{
    ::SendMessageA(frame.properties.button, BM_CLICK, 0, 0);
    ASSERT_EQ(1u, frame.commands.size());
    EXPECT_EQ(12, frame.commands[0].first);
    EXPECT_EQ(BN_CLICKED, frame.commands[0].second);
}

TEST_F(DockingTest, CaptionIsHitAsCaptionAndGivesThePaneTheFocus)
{
    // The frame is shown so its windows can take the focus. OnCaption points 3 pixels below the
    // pane's top, and below is 10 pixels past the caption, in the client area.
    frame.ShowWindow(SW_SHOWNA);
    RECT window = ScreenRect(frame.folders);
    POINT caption = OnCaption(frame.folders);
    LPARAM onCaption = MAKELPARAM(caption.x, caption.y);
    LPARAM below = MAKELPARAM(caption.x, window.top + frame.folders.m_caption.GetHeight() + 10);
    EXPECT_EQ(HTCAPTION, frame.folders.SendMessage(WM_NCHITTEST, 0, onCaption));
    EXPECT_NE(HTCAPTION, frame.folders.SendMessage(WM_NCHITTEST, 0, below));

    ::SetFocus(frame.properties.button);
    // Pressing the caption moves the focus from properties' button into folders, onto the pane or
    // a child of it.
    frame.folders.SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, onCaption);
    HWND focus = ::GetFocus();
    EXPECT_TRUE(focus == frame.folders.m_hWnd || frame.folders.IsChild(focus));
    // A press and a release without a move leave it where it is.
    POINT release = caption;
    frame.folders.ScreenToClient(&release);
    frame.folders.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
    EXPECT_FALSE(frame.folders.IsDragging());
    EXPECT_TRUE(frame.folders.IsDocked());
}

// Pixels other than the background in the caption strip drawn into a memory bitmap: left of the
// close button, and within it.
std::pair<int, int> DrawnPixels(const dockwins::COutlookLikeCaption& caption, const char* text)
{
    // The background is read at (1, 1) and the last row is left out of the count. Pixels right of
    // the close button count nowhere, and the old object goes back into the DC before the bitmap
    // is deleted.
    const int width = 200;
    const int height = caption.GetHeight();
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT rect = {0, 0, width, height};
    caption.Draw(dc, rect, text);
    RECT close = caption.GetCloseButtonRect(rect);
    COLORREF background = ::GetPixel(dc, 1, 1);
    std::pair<int, int> count = {0, 0};
    for (int y = 0; y < height - 1; ++y)
        for (int x = 0; x < width; ++x)
            if (::GetPixel(dc, x, y) != background) {
                POINT point = {x, y};
                if (::PtInRect(&close, point))
                    ++count.second;
                else if (x < close.left)
                    ++count.first;
            }
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return count;
}

TEST(Caption, DrawsThePaneTextAndACloseButtonAtItsRightEnd)
{
    dockwins::COutlookLikeCaption caption;
    EXPECT_GT(caption.GetHeight(), 10);
    EXPECT_LT(caption.GetHeight(), 40);
    // The text draws left of the close button and empty text draws nothing there, while the button
    // draws its own pixels whatever the text.
    EXPECT_GT(DrawnPixels(caption, "Folders").first, 20);
    EXPECT_EQ(0, DrawnPixels(caption, "").first);
    EXPECT_GT(DrawnPixels(caption, "").second, 6);

    RECT strip = {0, 0, 200, caption.GetHeight()};
    RECT close = caption.GetCloseButtonRect(strip);
    EXPECT_GT(close.left, 150);
    EXPECT_LT(close.right, 200);
    EXPECT_EQ(close.right - close.left, close.bottom - close.top);
}

}  // namespace
