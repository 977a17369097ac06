// The hyperlink control: which texts it opens, that only a click on it opens them, and how it draws
// its text (read from the control printed, not from the screen).
#include "platform/wtl/app.h"
#include "platform/wtl/hyperlink.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include "open_recorder.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace korvi_test;

namespace {

// Upper-case schemes count, a scheme with nothing after it does not, and a leading space is not
// stripped; the other schemes listed here, and paths, are refused.
TEST(HyperLink, OpensOnlyWebAddresses)
{
    const struct {
        const char* text;
        bool web;
    } cases[] = {
        {"https://example.org/exif-korvi/", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://", false},
        {" https://example.org", false},
        {"ftp://example.org/file", false},
        {"file:///C:/windows/notepad.exe", false},
        {"C:\\windows\\notepad.exe", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.web, CHyperLink::IsWebAddress(c.text)) << c.text;
    // A null text counts as no web address.
    EXPECT_FALSE(CHyperLink::IsWebAddress(nullptr));
}

TEST(HyperLink, AClickOnTheLinkOpensItsTextWhenItIsAWebAddress)
{
    InitCommonControlsForTests();
    // Records the texts the link asks to open, so each case can compare the list it ends up with.
    OpenRecorder recorder;
    ScopedWindow parent(::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 300, 100, nullptr, nullptr,
                                          nullptr, nullptr));
    // Only the first case opens. The second lets go at y = 500, far below the 20-pixel-high
    // control, and the third is a real click on a text that is no web address.
    const struct {
        const char* text;
        POINT up;  // where the button is let go, in the link's coordinates
        bool opened;
    } cases[] = {
        {"https://example.org/a", {5, 5}, true},
        {"https://example.org/b", {5, 500}, false},
        {"file:///etc/passwd", {5, 5}, false},
    };
    for (const auto& c : cases) {
        recorder.Clear();
        // Each case gets a new control and link, so no pressed state is carried over from the case
        // before.
        HWND control = ::CreateWindowExA(0, "STATIC", c.text, WS_CHILD | WS_VISIBLE, 0, 0, 250, 20, parent, nullptr,
                                         nullptr, nullptr);
        CHyperLink link;
        ASSERT_TRUE(link.SubclassWindow(control));
        // Sent, not posted, so the handlers run before SendMessage returns and the check below
        // already sees their effect.
        link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.up.x, c.up.y));
        EXPECT_EQ(c.opened ? std::vector<std::string>{c.text} : std::vector<std::string>{}, recorder.Opened())
            << c.text;
        ::DestroyWindow(control);
    }
    // Letting go over the link without having pressed on it is no click.
    recorder.Clear();
    HWND control = ::CreateWindowExA(0, "STATIC", "https://example.org/c", WS_CHILD | WS_VISIBLE, 0, 0, 250, 20, parent,
                                     nullptr, nullptr, nullptr);
    CHyperLink link;
    ASSERT_TRUE(link.SubclassWindow(control));
    link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(recorder.Opened().empty());
}

TEST(HyperLink, DrawsItsTextInTheLinkColour)
{
    ScopedWindow parent(::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 300, 100, nullptr, nullptr,
                                          nullptr, nullptr));
    HWND control = ::CreateWindowExA(0, "STATIC", "https://example.org/", WS_CHILD | WS_VISIBLE, 0, 0, 250, 20,
                                     parent, nullptr, nullptr, nullptr);
    CHyperLink link;
    ASSERT_TRUE(link.SubclassWindow(control));
    // Counts link-coloured pixels over the whole 250 by 20 control; more than 50 means the text
    // itself is drawn in that colour, not just a stray pixel.
    PrintedWindow printed(control);
    int linkPixels = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 250; ++x)
            linkPixels += printed.At(x, y) == CHyperLink::kLinkColor;
    }
    EXPECT_GT(linkPixels, 50);
}

// The underline runs under the text only: from where its first letter begins to where its last
// ends, whichever font and text (Wine draws glyphs by advances other than the widths it reports).
TEST(HyperLink, UnderlinesItsTextAndNothingBeyond)
{
    ScopedWindow parent(::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, 400, 100, nullptr, nullptr,
                                          nullptr, nullptr));
    // A negative height asks for a character height of 11 pixels rather than a cell height.
    HFONT dialogFont = ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                     "MS Shell Dlg");
    // Three left-aligned texts of different lengths and letter widths, and one right-aligned text
    // whose underline has to move with it.
    const struct {
        const char* text;
        DWORD align;
    } cases[] = {
        {"https://example.org/exif-korvi/", SS_LEFT},
        {"https://example.org/exif-korvi/support/", SS_LEFT},
        {"https://example.org/iiiiiiii/", SS_LEFT},
        {"https://example.org/xxxxxxxx/", SS_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HWND control = ::CreateWindowExA(0, "STATIC", c.text, WS_CHILD | WS_VISIBLE | c.align, 10, 10, 350, 20, parent,
                                         nullptr, nullptr, nullptr);
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont), FALSE);
        CHyperLink link;
        ASSERT_TRUE(link.SubclassWindow(control));
        // The text's columns above the underline's row, and the underline's, in the link colour.
        PrintedWindow printed(control);
        // The underline is taken to be the row with the most link-coloured pixels, since it runs
        // unbroken under all the letters; underlineRow stays -1 if no row has any.
        int underlineRow = -1, most = 0;
        for (int y = 0; y < 20; ++y) {
            int count = 0;
            for (int x = 0; x < 350; ++x)
                count += printed.At(x, y) == CHyperLink::kLinkColor;
            if (count > most) {
                most = count;
                underlineRow = y;
            }
        }
        // Must be above 0 so that there are rows above it to hold the text.
        ASSERT_GT(underlineRow, 0);
        // Left edges start at 350 and right edges at -1, so any pixel found moves them; if none is
        // found, the checks below fail.
        int textLeft = 350, textRight = -1, lineLeft = 350, lineRight = -1;
        for (int x = 0; x < 350; ++x) {
            // Text columns come only from the rows above the underline, leaving out the row right
            // next to it.
            for (int y = 0; y < underlineRow - 1; ++y) {
                if (printed.At(x, y) == CHyperLink::kLinkColor) {
                    textLeft = std::min(textLeft, x);
                    textRight = std::max(textRight, x);
                }
            }
            if (printed.At(x, underlineRow) == CHyperLink::kLinkColor) {
                lineLeft = std::min(lineLeft, x);
                lineRight = std::max(lineRight, x);
            }
        }
        // One pixel of slack either way at each end.
        EXPECT_NEAR(textLeft, lineLeft, 1);
        EXPECT_NEAR(textRight, lineRight, 1);
        ::DestroyWindow(control);
    }
    ::DeleteObject(dialogFont);
}

}  // namespace
