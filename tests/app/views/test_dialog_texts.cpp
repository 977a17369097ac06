// The About box and the Options dialog as they are shown, in the fonts they get here: every text
// whole in its control, the About box's labels clear of their links and of the picture, and both
// Options pages in the dialog's font inside the tab strip's display area.
#include "app/views/about_dlg.h"
#include "app/views/options_dlg.h"
#include "metadata/registry/tav_library.h"
#include "platform/wtl/misc.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace korvi_test;

namespace {

// The width a text takes in a control's font.
int TextWidth(HWND control, const std::string& text)
{
    return CWindowFontDC(control).TextExtent(text.c_str(), static_cast<int>(text.size())).cx;
}

// The width a control leaves its text: a static's whole width; a button's less what the system
// draws beside its text (the box of a check box, the frame line of a group box, a push button's
// edges).
int TextRoom(HWND control)
{
    RECT client;
    ::GetClientRect(control, &client);
    if (GetClass(control) != "Button")
        return client.right;
    const TEXTMETRICA metrics = CWindowFontDC(control).Metrics();
    switch (::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        return client.right - ::GetSystemMetrics(SM_CXMENUCHECK) - metrics.tmAveCharWidth;
    case BS_GROUPBOX:
        return client.right - 2 * 7;
    default:
        return client.right - 2 * (::GetSystemMetrics(SM_CXEDGE) + 1);
    }
}

// The controls of a window (not its descendants) whose texts do not fit them, as "text: needs n,
// has m"; texts counts the controls with a text.
std::vector<std::string> CutTexts(HWND window, int& texts)
{
    std::vector<std::string> cut;
    for (HWND control = ::GetWindow(window, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
        std::string text = GetText(control);
        std::string kind = GetClass(control);
        if (text.empty() || (kind != "Static" && kind != "Button")
            || !(::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE))
            continue;
        ++texts;
        int width = TextWidth(control, text);
        int room = TextRoom(control);
        if (width > room)
            cut.push_back("\"" + text + "\": needs " + std::to_string(width) + ", has " + std::to_string(room));
    }
    return cut;
}

// A text drawn into the place of a hidden control, in the dialog's font.
std::vector<std::string> CutPlace(HWND dialog, int id, const std::string& text, int& texts)
{
    ++texts;
    RECT place;
    ::GetClientRect(::GetDlgItem(dialog, id), &place);
    int width = TextWidth(dialog, text);
    if (width <= place.right)
        return {};
    return {"\"" + text + "\": needs " + std::to_string(width) + ", has " + std::to_string(place.right)};
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const std::string& line : lines)
        joined += "\n  " + line;
    return joined;
}

LOGFONTA FontOf(HWND window)
{
    LOGFONTA font = {};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0)), sizeof(font), &font);
    return font;
}

// The pages of the Options dialog, found by one of their controls.
HWND ColumnsPage(HWND dialog)
{
    return ::GetParent(FindChildWindow(dialog, nullptr, IDC_GROUP_COMBO));
}

HWND SettingsPage(HWND dialog)
{
    return ::GetParent(FindChildWindow(dialog, nullptr, IDC_FIT_THUMBNAIL));
}

// The tab strip's display area on the screen.
RECT DisplayArea(HWND tabs)
{
    RECT area;
    ::GetClientRect(tabs, &area);
    ::SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    ::MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

void ClickTab(HWND tabs, int index)
{
    RECT item;
    ::SendMessageA(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
    SendClick(tabs, {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}

class DialogTextsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitCommonControlsForTests();
        s_library = new TAVLib::CTavLibrary();
    }
    static void TearDownTestSuite()
    {
        delete s_library;
        s_library = nullptr;
    }
    void SetUp() override
    {
        m_owner.Reset(::CreateWindowExA(0, "STATIC", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 800, nullptr,
                                        nullptr, nullptr, nullptr));
    }

    // Runs a dialog modally; inspect runs while it is shown, then the dialog is cancelled.
    template <class TDialog>
    void Run(TDialog& dialog, const std::function<void(HWND)>& inspect)
    {
        ModalWindowWatcher watcher(ModalWindowWatcher::ByClass("#32770"), [&inspect](HWND shown) {
            PumpPendingMessages();
            inspect(shown);
            ::PostMessageA(shown, WM_COMMAND, IDCANCEL, 0);
        });
        dialog.DoModal(m_owner);
        EXPECT_TRUE(watcher.Fired());
    }

    static TAVLib::CTavLibrary* s_library;
    ScopedWindow m_owner;
};

TAVLib::CTavLibrary* DialogTextsTest::s_library = nullptr;

TEST_F(DialogTextsTest, EveryTextIsWholeInTheAboutBoxAndTheOptionsPages)
{
    struct Shown {
        std::vector<std::string> cut;
        int texts = 0;
    };
    std::map<std::string, Shown> shown;

    CAboutDlg about;
    Run(about, [&shown, &about](HWND box) {
        Shown& texts = shown["About box"];
        texts.cut = CutTexts(box, texts.texts);
        for (const auto& place : {std::make_pair(IDC_ABOUT_VERSION, about.GetVersionText().str()),
                                  std::make_pair(IDC_ABOUT_COPYRIGHT, about.GetCopyrightText().str())}) {
            std::vector<std::string> cut = CutPlace(box, place.first, place.second, texts.texts);
            texts.cut.insert(texts.cut.end(), cut.begin(), cut.end());
        }
    });

    std::vector<UINT32> tagIds = {s_library->GetRegistry().GetTagIdFromPath("/File/Main/FileName")};
    AppOptions options = {};
    COptionsPropertyDlg dialog(&tagIds, &options);
    Run(dialog, [&shown](HWND options) {
        ClickTab(::GetDlgItem(options, IDC_OPTIONS_TAB), 1);
        shown["Options"].cut = CutTexts(options, shown["Options"].texts);
        shown["Customize columns"].cut = CutTexts(ColumnsPage(options), shown["Customize columns"].texts);
        shown["Settings"].cut = CutTexts(SettingsPage(options), shown["Settings"].texts);
    });

    const struct {
        const char* what;
        int texts;
    } windows[] = {
        {"About box", 10},  // 7 labels and links, OK, the version and the copyright
        {"Options", 2},
        {"Customize columns", 6},
        {"Settings", 8},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.what);
        EXPECT_EQ(window.texts, shown[window.what].texts);
        EXPECT_TRUE(shown[window.what].cut.empty()) << Joined(shown[window.what].cut);
    }
}

TEST_F(DialogTextsTest, AboutLabelsKeepClearOfTheirLinksAndOfThePicture)
{
    CAboutDlg about;
    Run(about, [](HWND box) {
        std::vector<HWND> shown;
        for (HWND control = ::GetWindow(box, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
            if (GetClass(control) == "Static" && ::IsWindowVisible(control))
                shown.push_back(control);
        }
        ASSERT_EQ(7u, shown.size());
        // The picture lies right of the column of texts that the version's place spans.
        RECT column = WindowRectIn(::GetDlgItem(box, IDC_ABOUT_VERSION), box);
        for (size_t i = 0; i < shown.size(); ++i) {
            RECT rect = WindowRectIn(shown[i], box);
            EXPECT_GE(rect.left, 0) << GetText(shown[i]);
            EXPECT_LE(rect.right, column.right) << GetText(shown[i]);
            for (size_t j = i + 1; j < shown.size(); ++j) {
                RECT other = WindowRectIn(shown[j], box), both;
                EXPECT_FALSE(::IntersectRect(&both, &rect, &other)) << GetText(shown[i]) << " / " << GetText(shown[j]);
            }
        }
        // A right-aligned label still ends where the template ends it, just before its link.
        auto label = std::find_if(shown.begin(), shown.end(), [](HWND c) { return GetText(c) == "Exif Korvi:"; });
        ASSERT_NE(shown.end(), label);
        RECT units = {20, 87, 30, 8};
        ::MapDialogRect(box, &units);
        EXPECT_EQ(units.left + units.right, WindowRectIn(*label, box).right);
    });
}

TEST_F(DialogTextsTest, BothOptionsPagesUseTheDialogsFontInsideTheDisplayArea)
{
    std::vector<UINT32> tagIds;
    AppOptions options = {};
    COptionsPropertyDlg dialog(&tagIds, &options);
    Run(dialog, [](HWND shown) {
        HWND tabs = ::GetDlgItem(shown, IDC_OPTIONS_TAB);
        LOGFONTA font = FontOf(shown);
        RECT area = DisplayArea(tabs);
        for (int tab : {0, 1}) {
            ClickTab(tabs, tab);
            HWND page = tab == 0 ? ColumnsPage(shown) : SettingsPage(shown);
            SCOPED_TRACE(tab);
            ASSERT_TRUE(::IsWindowVisible(page));
            LOGFONTA pageFont = FontOf(page);
            EXPECT_STREQ(font.lfFaceName, pageFont.lfFaceName);
            EXPECT_EQ(font.lfHeight, pageFont.lfHeight);
            for (HWND control = ::GetWindow(page, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
                RECT rect = WindowRectIn(control, nullptr), inside;
                ::IntersectRect(&inside, &rect, &area);
                EXPECT_EQ(rect, inside) << GetText(control) << " outside " << area;
            }
        }
    });
}

}  // namespace
