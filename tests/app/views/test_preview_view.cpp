// The preview pane: the bitmap it is handed, placed by pixels at its own size in the middle or
// fitted to the pane, the button face around it, and which bitmaps it keeps and frees. What it
// draws is read from its printed client area, not from the screen.
#include "app/views/preview_view.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <memory>
#include <string>
#include <vector>

using namespace korvi_test;

namespace {

const COLORREF kPicture = RGB(200, 30, 40);

HBITMAP SolidBitmap(int width, int height, COLORREF color = kPicture)
{
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    HDC dc = ::CreateCompatibleDC(screen);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return bitmap;
}

class PreviewTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { InitCommonControlsForTests(); }

    void SetUp() override
    {
        pane = std::make_unique<CImagePreviewDockView>(&options);
        RECT rect = {0, 0, 300, 120};
        // Not docked: no caption, the client area is the whole window.
        ASSERT_TRUE(pane->Create(nullptr, rect, "Preview", WS_POPUP | WS_VISIBLE));
    }
    void TearDown() override
    {
        if (pane && pane->IsWindow())
            pane->DestroyWindow();
    }

    void Resize(int width, int height)
    {
        pane->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }

    AppOptions options = kDefaultOptions;
    std::unique_ptr<CImagePreviewDockView> pane;
};

TEST_F(PreviewTest, CentredOrFittedByPixels)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    struct Point {
        int x, y;
        bool picture;
    };
    struct Case {
        const char* what;
        int bitmapWidth, bitmapHeight;
        int paneWidth, paneHeight;
        int fit;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"own size at (70, -4), top and bottom rows cut", 160, 128, 300, 120, 0,
         {{70, 60, true}, {69, 60, false}, {229, 60, true}, {230, 60, false}, {100, 0, true}, {100, 119, true}}},
        {"fitted: 150 x 120 at (75, 0)", 160, 128, 300, 120, 1,
         {{75, 60, true}, {74, 60, false}, {224, 60, true}, {225, 60, false}, {150, 0, true}, {150, 119, true}}},
        {"fitted to a tall pane: 300 x 240 at (0, 180)", 160, 128, 300, 600, 1,
         {{150, 180, true}, {150, 179, false}, {150, 419, true}, {150, 420, false}, {0, 300, true}, {299, 300, true}}},
        {"equal aspects: enlarged to the whole pane", 160, 160, 200, 200, 1,
         {{0, 0, true}, {199, 199, true}, {0, 199, true}}},
        {"larger than the pane: centred and cut on all sides", 400, 300, 200, 200, 0,
         {{0, 0, true}, {199, 199, true}, {100, 100, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        options.bFitThumbnail = c.fit;
        Resize(c.paneWidth, c.paneHeight);
        pane->SetImage(SolidBitmap(c.bitmapWidth, c.bitmapHeight));
        PrintedWindow printed(*pane);
        for (const Point& p : c.points)
            EXPECT_EQ(p.picture ? kPicture : face, printed.At(p.x, p.y)) << p.x << "," << p.y;
    }
    pane->SetImage(nullptr);
    EXPECT_EQ(face, PrintedWindow(*pane).At(100, 100));
}

TEST_F(PreviewTest, KeepsOneBitmapAndFreesTheOneBefore)
{
    HBITMAP first = SolidBitmap(20, 10);
    HBITMAP second = SolidBitmap(30, 15);
    pane->SetImage(first);
    EXPECT_EQ(20, pane->GetImageSize().cx);
    pane->SetImage(first);
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(::GetObjectType(first))) << "the same bitmap again is kept";
    pane->SetImage(second);
    EXPECT_EQ(0u, ::GetObjectType(first));
    EXPECT_EQ(second, pane->GetImage());
    EXPECT_EQ(30, pane->GetImageSize().cx);
    EXPECT_EQ(15, pane->GetImageSize().cy);

    // Not a bitmap: none, and nothing of it is touched.
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    pane->SetImage(reinterpret_cast<HBITMAP>(brush));
    EXPECT_EQ(nullptr, pane->GetImage());
    EXPECT_EQ(1, pane->GetImageSize().cx);
    EXPECT_EQ(1, pane->GetImageSize().cy);
    EXPECT_EQ(0u, ::GetObjectType(second));
    EXPECT_EQ(OBJ_BRUSH, static_cast<int>(::GetObjectType(brush)));
    ::DeleteObject(brush);

    // A top-down section has a negative height in its header.
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 24, -12, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP topDown = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_TRUE(topDown);
    pane->SetImage(topDown);
    EXPECT_EQ(24, pane->GetImageSize().cx);
    EXPECT_EQ(12, pane->GetImageSize().cy);

    // The pane frees the last one itself.
    pane->DestroyWindow();
    pane.reset();
    EXPECT_EQ(0u, ::GetObjectType(topDown));
}

// Printed over a bitmap of another colour, a pane without width or height leaves every pixel of
// it as it was, at its own size or fitted; with room again it draws the picture.
TEST_F(PreviewTest, APaneWithNoRoomDrawsNothing)
{
    const COLORREF ground = RGB(10, 200, 30);
    const SIZE size = {100, 100};
    const RECT all = {0, 0, size.cx, size.cy};
    pane->SetImage(SolidBitmap(50, 50));
    for (int fit : {0, 1}) {
        options.bFitThumbnail = fit;
        for (SIZE room : {SIZE{0, 100}, SIZE{100, 0}, SIZE{0, 0}}) {
            SCOPED_TRACE(testing::Message() << room.cx << " x " << room.cy << (fit ? " fitted" : ""));
            Resize(room.cx, room.cy);
            pane->Invalidate();
            pane->UpdateWindow();
            EXPECT_TRUE(pane->IsWindow());
            EXPECT_EQ(0, PrintedWindow(*pane, size, ground).CountOther(all, ground));
        }
    }
    options.bFitThumbnail = 0;
    Resize(size.cx, size.cy);
    PrintedWindow printed(*pane, size, ground);
    EXPECT_EQ(size.cx * size.cy, printed.CountOther(all, ground));
    EXPECT_EQ(kPicture, printed.At(50, 50));
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), printed.At(5, 5));
}

}  // namespace
