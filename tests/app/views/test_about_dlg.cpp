// The About box: its hidden text places, the version, the picture drawn under edge and texts,
// links that open their address and leave the box open, OK and Esc ending it.
#include "app/views/about_dlg.h"
#include "platform/wtl/open_recorder.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <string>
#include <vector>

using namespace korvi_test;

namespace {

bool IsDark(COLORREF color)
{
    return GetRValue(color) + GetGValue(color) + GetBValue(color) < 200;
}

// Whether two colours differ by at most tolerance in each channel.
bool Near(COLORREF a, RGBQUAD b, int tolerance)
{
    return std::abs(GetRValue(a) - b.rgbRed) <= tolerance && std::abs(GetGValue(a) - b.rgbGreen) <= tolerance
           && std::abs(GetBValue(a) - b.rgbBlue) <= tolerance;
}

// A control's rectangle in the box's client coordinates.
RECT ControlRect(HWND box, int id)
{
    return WindowRectIn(::GetDlgItem(box, id), box);
}

class AboutDlgTest : public testing::Test {
protected:
    static void SetUpTestSuite() { InitCommonControlsForTests(); }
    void SetUp() override
    {
        m_owner.Reset(::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 100, 100, 800, 600, nullptr,
                                        nullptr, nullptr, nullptr));
    }

    // Runs the box modally; inspect runs while it is shown and then ends it (or lets it run on).
    INT_PTR Run(const std::function<void(HWND)>& inspect)
    {
        ModalWindowWatcher watcher(ModalWindowWatcher::ByClass("#32770"), inspect);
        INT_PTR result = m_dialog.DoModal(m_owner);
        EXPECT_TRUE(watcher.Fired());
        return result;
    }

    OpenRecorder m_opened;
    CAboutDlg m_dialog;
    ScopedWindow m_owner;
};

TEST_F(AboutDlgTest, ShowsVersionLinksAndCaptionWithTheTextPlacesHidden)
{
    INT_PTR result = Run([this](HWND box) {
        EXPECT_EQ("About Exif Korvi Roro", GetText(box));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, IDC_ABOUT_VERSION)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(box, IDC_ABOUT_COPYRIGHT)));
        EXPECT_EQ("Version 4.0.0", m_dialog.GetVersionText().str());
        EXPECT_EQ("Copyright \xA9 2026 the Exif Korvi developers", m_dialog.GetCopyrightText().str());
        for (int id : {IDC_ABOUT_PRODUCT_LINK, IDC_ABOUT_PRO_LINK, IDC_ABOUT_SUPPORT_LINK})
            EXPECT_EQ(0u, GetText(::GetDlgItem(box, id)).find("https://example.org/")) << id;

        // Centred on its owner.
        RECT owner, dialog;
        ::GetWindowRect(m_owner, &owner);
        ::GetWindowRect(box, &dialog);
        EXPECT_NEAR((owner.left + owner.right) / 2, (dialog.left + dialog.right) / 2, 1);
        EXPECT_NEAR((owner.top + owner.bottom) / 2, (dialog.top + dialog.bottom) / 2, 1);
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
}

TEST_F(AboutDlgTest, BackgroundIsThePictureStretchedWithAnEdgeAndTheTwoTexts)
{
    Run([this](HWND box) {
        const CxImage& picture = m_dialog.GetPicture();
        ASSERT_TRUE(picture.IsValid());
        RECT client;
        ::GetClientRect(box, &client);
        HDC screen = ::GetDC(box);
        HDC dc = ::CreateCompatibleDC(screen);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        ::SendMessageA(box, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);

        // Points of the picture away from the texts, where it is smooth, scaled to the box.
        const POINT places[] = {{450, 20}, {405, 170}, {250, 300}, {480, 200}};
        long width = static_cast<long>(picture.GetWidth()), height = static_cast<long>(picture.GetHeight());
        for (POINT p : places) {
            int x = p.x * client.right / width, y = p.y * client.bottom / height;
            RGBQUAD expected = picture.GetPixelColor(p.x, height - 1 - p.y);
            EXPECT_TRUE(Near(::GetPixel(dc, x, y), expected, 40)) << p.x << "," << p.y;
        }
        // The etched edge around the client area.
        EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), ::GetPixel(dc, 0, client.bottom / 2));
        // The version and copyright texts in the places of their hidden controls.
        for (int id : {IDC_ABOUT_VERSION, IDC_ABOUT_COPYRIGHT}) {
            RECT place = ControlRect(box, id);
            int dark = 0;
            for (int y = place.top; y < place.bottom; ++y) {
                for (int x = place.left; x < place.right; ++x)
                    dark += IsDark(::GetPixel(dc, x, y));
            }
            EXPECT_GT(dark, 20) << id;
        }
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
        ::ReleaseDC(box, screen);
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
}

TEST_F(AboutDlgTest, ALinkClickOpensItsAddressAndTheBoxStaysOpenUntilEsc)
{
    bool openAfterClick = false;
    std::string address;
    INT_PTR result = Run([&](HWND box) {
        HWND link = ::GetDlgItem(box, IDC_ABOUT_SUPPORT_LINK);
        address = GetText(link);
        // The click reaches the link, not the box beneath.
        RECT rect;
        ::GetWindowRect(link, &rect);
        EXPECT_EQ(HTCLIENT, ::SendMessageA(link, WM_NCHITTEST, 0, MAKELPARAM(rect.left + 2, rect.top + 2)));
        SendClick(link, {3, 3});
        PumpPendingMessages();
        openAfterClick = ::IsWindowVisible(box) != FALSE;
        PostKey(box, VK_ESCAPE);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(openAfterClick);
    EXPECT_EQ(std::vector<std::string>{address}, m_opened.Opened());
}

}  // namespace
