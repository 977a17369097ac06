// The Options dialog's pages, created modeless inside a test window and driven by messages: the
// column page's lists at opening, choosing by group, Select All and Deselect All, Delete, moving
// with the buttons and the keys, Default; the Settings page's check boxes.
#include "app/views/customize_columns_page.h"
#include "app/views/settings_page.h"
#include "app/default_columns.h"
#include "metadata/registry/tav_library.h"
#include "support/gtest.h"
#include "support/registry_facts.h"
#include "support/window_test.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace korvi_test;
using namespace TAVLib;

namespace {

// Makes a visible top-level STATIC window, 720 x 480, to parent the modeless pages. It has no
// owner, menu or instance. Callers hand it to `host.Reset`, so `host` destroys it along with every
// page window inside it.
HWND CreateHost()
{
    return ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 720, 480, nullptr, nullptr,
                             nullptr, nullptr);
}

// Reads each row's item data from top to bottom. The pages store a tag id as a row's item data, so
// the result is the list's ids in display order. An empty list gives an empty vector.
std::vector<UINT32> RowIds(HWND list)
{
    std::vector<UINT32> ids;
    int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        ids.push_back(static_cast<UINT32>(::SendMessageA(list, LB_GETITEMDATA, row, 0)));
    return ids;
}

// `LB_GETSEL` answers a positive value for a selected row, 0 for an unselected one and `LB_ERR` on
// failure. Testing for `> 0` keeps only the selected rows, in list order, not in the order they
// were chosen.
std::vector<UINT32> SelectedIds(HWND list)
{
    std::vector<UINT32> ids;
    int count = static_cast<int>(::SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        if (::SendMessageA(list, LB_GETSEL, row, 0) > 0)
            ids.push_back(static_cast<UINT32>(::SendMessageA(list, LB_GETITEMDATA, row, 0)));
    }
    return ids;
}

// The buffer starts empty, so a failed `LB_GETTEXT` gives back an empty string and not garbage.
std::string RowText(HWND list, int row)
{
    char text[256] = "";
    ::SendMessageA(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text));
    return text;
}

// Flattens the options in the same order as the brace initialisers in the Settings tests: recycle
// bin, fit thumbnail, non-EXIF thumbnail, create thumbnail, system tags, selected tags only, last
// group. One `EXPECT_EQ` then compares every field and prints them all on failure.
std::vector<INT32> Fields(const AppOptions& options)
{
    return {options.bMoveToRecycleBin, options.bFitThumbnail, options.bShowNonExifThumbnail,
            options.bCreateExifThumbnail, options.bShowSystemTags, options.bSelectedTagsOnly, options.nLastGroup};
}

// Gives the first row whose item data is `id`, or -1 when no row carries it. `ClickAvailable`
// asserts that the result is at least 0.
int RowOf(HWND list, UINT32 id)
{
    std::vector<UINT32> ids = RowIds(list);
    auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

std::string ComboText(HWND combo, int entry)
{
    char text[256] = "";
    ::SendMessageA(combo, CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text));
    return text;
}

// All tests share one tag library. Each test opens fresh page windows inside a new host, so no
// page state carries over from one test to the next.
class OptionsPagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InitCommonControlsForTests();
        // Created once for the whole suite. `Id`, `Ids` and `StateProvinceId` read its registry,
        // so they work only between `SetUpTestSuite` and `TearDownTestSuite`.
        s_library = new CTavLibrary();
    }
    static void TearDownTestSuite()
    {
        delete s_library;
        s_library = nullptr;
    }

    // The tests compare the result of this path lookup with row item data, so the registry and the
    // page must give the same id for the same tag.
    static UINT32 Id(const char* path) { return s_library->GetRegistry().GetTagIdFromPath(path); }
    static std::vector<UINT32> Ids(std::initializer_list<const char*> paths)
    {
        std::vector<UINT32> ids;
        for (const char* path : paths)
            ids.push_back(Id(path));
        return ids;
    }
    // Takes its argument by value and returns it sorted. It is used wherever only the set of ids
    // matters, because the available list shows a group's order and not the chosen order.
    static std::vector<UINT32> Sorted(std::vector<UINT32> ids)
    {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The XMP property whose name holds a "/": its path does not lead back to it.
    static UINT32 StateProvinceId()
    {
        // Reaches the node through its schema container and a child lookup by name. Returns 0 when
        // the schema is absent, which the opening test rejects with `ASSERT_NE`.
        auto* schema = static_cast<CTagsRegNodeContainer*>(s_library->GetRegistry().FindNodeByPath("/Xmp/Iptc"));
        return schema ? CTagsRegistryServer::GetNodeTagId(schema->GetChildByName("Contact Info-State/Province")) : 0;
    }

    // `tagIds` is filled before the page is made because the page keeps a pointer to it.
    // `host.Reset` destroys the previous host together with the old page window before the new
    // page object replaces the old one.
    void OpenColumns(std::vector<UINT32> ids)
    {
        tagIds = std::move(ids);
        host.Reset(CreateHost());
        columns = std::make_unique<CCustomizeColumnsDlgPage>(&tagIds);
        // An `ASSERT` inside this helper returns only from the helper, so a failed `Create` is
        // reported but the calling test goes on.
        ASSERT_TRUE(columns->Create(host));
    }
    HWND Item(int id) const { return columns->GetDlgItem(id); }
    HWND Available() const { return Item(IDC_AVAILABLE_TAGS); }
    HWND Chosen() const { return Item(IDC_CHOSEN_COLUMNS); }
    HWND Groups() const { return Item(IDC_GROUP_COMBO); }

    // `BM_CLICK` makes the button send `BN_CLICKED` to its parent, the page, just as a mouse click
    // would.
    void Press(int button) { ::SendMessageA(Item(button), BM_CLICK, 0, 0); }
    // `CB_SETCURSEL` sends no `CBN_SELCHANGE`, so the helper sends the page that `WM_COMMAND`
    // itself to make it refill the available list. A start index of -1 searches the whole combo
    // box.
    void ChooseGroup(const char* path)
    {
        LRESULT entry = ::SendMessageA(Groups(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(path));
        ASSERT_NE(CB_ERR, entry) << path;
        ::SendMessageA(Groups(), CB_SETCURSEL, entry, 0);
        columns->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GROUP_COMBO, CBN_SELCHANGE),
                             reinterpret_cast<LPARAM>(Groups()));
    }
    // A click on the row of a tag in the available list toggles its selection.
    void ClickAvailable(UINT32 id)
    {
        // The row is first scrolled to the top so that its rectangle lies inside the client area.
        // The click then lands 5 pixels in from the row's left edge, at its vertical middle.
        int row = RowOf(Available(), id);
        ASSERT_GE(row, 0) << std::hex << id;
        ::SendMessageA(Available(), LB_SETTOPINDEX, row, 0);
        RECT rect;
        ::SendMessageA(Available(), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        SendClick(Available(), {rect.left + 5, (rect.top + rect.bottom) / 2});
    }
    // A `row` of -1 clears the selection; the "none selected" cases rely on this.
    void SelectChosen(int row) { ::SendMessageA(Chosen(), LB_SETCURSEL, row, 0); }
    // `LB_ERR` when no row of the chosen list is selected.
    int ChosenSelection() const { return static_cast<int>(::SendMessageA(Chosen(), LB_GETCURSEL, 0, 0)); }

    static CTavLibrary* s_library;
    // The caller's column list, which the page holds by pointer. The group test shows it untouched
    // until `ApplyColumns`, while Default writes it at once.
    std::vector<UINT32> tagIds;
    std::unique_ptr<CCustomizeColumnsDlgPage> columns;
    // Destroyed before the pages: their windows go first.
    ScopedWindow host;
};

// The suite's single library, null outside `SetUpTestSuite` and `TearDownTestSuite`.
CTavLibrary* OptionsPagesTest::s_library = nullptr;

// An id the registry does not know. The opening test expects it kept in the chosen list and
// through `ApplyColumns`, but not selected among the available tags.
const UINT32 kUnknownTag = 0x0202FFF0;

TEST_F(OptionsPagesTest, OpensWithTheColumnsInOrderAllTagsAndTheChosenOnesSelected)
{
    std::vector<UINT32> stored = Ids({"/Exif/Photo/FocalLength", "/File/Main/FileName"});
    stored.push_back(kUnknownTag);
    stored.push_back(Id("/Exif/Photo/Flash"));
    OpenColumns(stored);

    // The unknown id gets a row too, since the whole stored list, in stored order, must come back
    // as the chosen rows.
    EXPECT_EQ(stored, RowIds(Chosen()));
    for (size_t row = 0; row < stored.size(); ++row)
        EXPECT_EQ(s_library->GetTagTitle(stored[row]).str(), RowText(Chosen(), static_cast<int>(row)));
    EXPECT_EQ(LB_ERR, ChosenSelection());

    // "All", then every group and container in the registry's order, each with its id.
    EXPECT_EQ(0, ::SendMessageA(Groups(), CB_GETCURSEL, 0, 0));
    EXPECT_EQ("All", ComboText(Groups(), 0));
    EXPECT_EQ(0, ::SendMessageA(Groups(), CB_GETITEMDATA, 0, 0));
    // The first four entries after "All", each with the group id kept as its item data. "All"
    // itself carries 0.
    const struct {
        const char* path;
        UINT32 id;
    } entries[] = {{"/File", 1}, {"/File/Main", 0x0101}, {"/Exif", 2}, {"/Exif/Image", 0x0201}};
    for (int entry = 1; entry <= 4; ++entry) {
        EXPECT_EQ(entries[entry - 1].path, ComboText(Groups(), entry));
        EXPECT_EQ(entries[entry - 1].id, static_cast<UINT32>(::SendMessageA(Groups(), CB_GETITEMDATA, entry, 0)));
    }
    // Only the presence of this schema is checked, not its position in the combo box.
    EXPECT_NE(CB_ERR, ::SendMessageA(Groups(), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>("/Xmp/Iptc")));

    // Every tag once with its own id: none is 0, the XMP property with a "/" in its name included.
    std::vector<UINT32> available = RowIds(Available());
    // More than 1000 rows shows that "All" lists the whole registry rather than one group.
    EXPECT_GT(available.size(), 1000u);
    EXPECT_EQ(0, std::count(available.begin(), available.end(), 0u));
    // A set as large as the vector means no tag appears twice.
    EXPECT_EQ(available.size(), std::set<UINT32>(available.begin(), available.end()).size());
    UINT32 stateProvince = StateProvinceId();
    ASSERT_NE(0u, stateProvince);
    int row = RowOf(Available(), stateProvince);
    ASSERT_GE(row, 0);
    EXPECT_EQ("Contact Info-State/Province", RowText(Available(), row));

    // The unknown id has no row in the available list, so only the three known ids can be
    // selected.
    EXPECT_EQ(Sorted(Ids({"/Exif/Photo/FocalLength", "/File/Main/FileName", "/Exif/Photo/Flash"})),
              Sorted(SelectedIds(Available())));

    // Unchanged, also the id the registry does not know.
    columns->ApplyColumns();
    EXPECT_EQ(stored, tagIds);
}

TEST_F(OptionsPagesTest, GroupOperationsChooseAndDropTheTagsOfTheShownGroupOnly)
{
    // Each case reopens the page with FileName and FocalLength chosen, runs its steps, then checks
    // the chosen order and the available selection.
    enum Op { Group, Click, SelectAll, DeselectAll, DeleteChosen };
    struct Step {
        Op op;
        // Unused for Select All and Deselect All, which are given `nullptr`.
        const char* path;  // the group, or the tag clicked or deleted
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<const char*> chosen;
        std::vector<const char*> selected;  // in the available list, which shows the last group chosen
    } cases[] = {
        {"choosing a tag of a group appends it; the chosen tags of other groups stay",
         {{Group, "/Exif/Photo"}, {Click, "/Exif/Photo/ISOSpeedRatings"}},
         {"/File/Main/FileName", "/Exif/Photo/FocalLength", "/Exif/Photo/ISOSpeedRatings"},
         {"/Exif/Photo/ISOSpeedRatings", "/Exif/Photo/FocalLength"}},
        {"deselecting a chosen tag takes it out",
         {{Group, "/Exif/Photo"}, {Click, "/Exif/Photo/FocalLength"}},
         {"/File/Main/FileName"},
         {}},
        {"Select All appends the group's tags in the group's order",
         {{Group, "/Exif/Iop"}, {SelectAll, nullptr}},
         {"/File/Main/FileName", "/Exif/Photo/FocalLength", "/Exif/Iop/InteroperabilityIndex",
          "/Exif/Iop/InteroperabilityVersion", "/Exif/Iop/RelatedImageFileFormat", "/Exif/Iop/RelatedImageWidth",
          "/Exif/Iop/RelatedImageLength"},
         {"/Exif/Iop/InteroperabilityIndex", "/Exif/Iop/InteroperabilityVersion", "/Exif/Iop/RelatedImageFileFormat",
          "/Exif/Iop/RelatedImageWidth", "/Exif/Iop/RelatedImageLength"}},
        {"Select All leaves a chosen tag of the group where it is",
         {{Group, "/File/Main"}, {SelectAll, nullptr}},
         {"/File/Main/FileName", "/Exif/Photo/FocalLength", "/File/Main/FilePath", "/File/Main/FileLocation",
          "/File/Main/FileExtension", "/File/Main/FileSize", "/File/Main/DateCreation", "/File/Main/DateLastAccess",
          "/File/Main/DateLastWrite", "/File/Main/FileOSType"},
         {"/File/Main/FilePath", "/File/Main/FileName", "/File/Main/FileLocation", "/File/Main/FileExtension",
          "/File/Main/FileSize", "/File/Main/DateCreation", "/File/Main/DateLastAccess", "/File/Main/DateLastWrite",
          "/File/Main/FileOSType"}},
        {"Deselect All takes out the chosen tags of the shown group only",
         {{Group, "/Exif/Iop"}, {SelectAll, nullptr}, {Group, "/Exif/Photo"}, {DeselectAll, nullptr}},
         {"/File/Main/FileName", "/Exif/Iop/InteroperabilityIndex", "/Exif/Iop/InteroperabilityVersion",
          "/Exif/Iop/RelatedImageFileFormat", "/Exif/Iop/RelatedImageWidth", "/Exif/Iop/RelatedImageLength"},
         {}},
        {"Delete deselects the tag, and another click does not bring it back",
         {{Group, "/Exif/Photo"}, {DeleteChosen, "/Exif/Photo/FocalLength"}, {Click, "/Exif/Photo/ISOSpeedRatings"}},
         {"/File/Main/FileName", "/Exif/Photo/ISOSpeedRatings"},
         {"/Exif/Photo/ISOSpeedRatings"}},
        {"another group shows its chosen tags selected",
         {{Group, "/Exif/Photo"}, {Click, "/Exif/Photo/ISOSpeedRatings"}, {Group, "/File/Main"}},
         {"/File/Main/FileName", "/Exif/Photo/FocalLength", "/Exif/Photo/ISOSpeedRatings"},
         {"/File/Main/FileName"}},
        {"All shows every chosen tag selected",
         {{Group, "/Exif/Photo"}, {Click, "/Exif/Photo/ISOSpeedRatings"}, {Group, "All"}},
         {"/File/Main/FileName", "/Exif/Photo/FocalLength", "/Exif/Photo/ISOSpeedRatings"},
         {"/File/Main/FileName", "/Exif/Photo/FocalLength", "/Exif/Photo/ISOSpeedRatings"}},
    };
    // The page is reopened for each case, so one case's choices never leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenColumns(Ids({"/File/Main/FileName", "/Exif/Photo/FocalLength"}));
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Group:
                ChooseGroup(step.path);
                break;
            case Click:
                ClickAvailable(Id(step.path));
                break;
            case SelectAll:
                Press(IDC_SELECT_ALL);
                break;
            case DeselectAll:
                Press(IDC_DESELECT_ALL);
                break;
            case DeleteChosen:
                // Selects the tag's row in the chosen list so that Delete has something to act on.
                // The check that follows requires no row to stay selected afterwards.
                SelectChosen(RowOf(Chosen(), Id(step.path)));
                Press(IDC_DELETE_COLUMN);
                EXPECT_EQ(LB_ERR, ChosenSelection());
                break;
            }
        }
        std::vector<UINT32> chosen;
        for (const char* path : c.chosen)
            chosen.push_back(Id(path));
        EXPECT_EQ(chosen, RowIds(Chosen()));
        std::vector<UINT32> selected;
        for (const char* path : c.selected)
            selected.push_back(Id(path));
        // Sorted on both sides, because a multi-select list reports its selection in row order.
        EXPECT_EQ(Sorted(selected), Sorted(SelectedIds(Available())));
        // The caller's list changes only when the dialog applies the columns.
        EXPECT_EQ(Ids({"/File/Main/FileName", "/Exif/Photo/FocalLength"}), tagIds);
        columns->ApplyColumns();
        // After `ApplyColumns` the caller's list must equal the chosen rows, including the order
        // in which they were appended.
        EXPECT_EQ(chosen, tagIds);
    }
}

TEST_F(OptionsPagesTest, AGroupListsOnlyItsOwnTags)
{
    OpenColumns({});
    ChooseGroup("/Exif/Photo");
    std::vector<UINT32> photo = RowIds(Available());
    ASSERT_FALSE(photo.empty());
    // Each row's id must carry 0x0202 in its upper 16 bits; a tag of another group listed here
    // fails with its id printed in hex.
    for (UINT32 id : photo)
        EXPECT_EQ(0x0202u, id >> 16) << std::hex << id;
    EXPECT_NE(photo.end(), std::find(photo.begin(), photo.end(), Id("/Exif/Photo/ExposureTime")));

    ChooseGroup("/Xmp");
    std::vector<UINT32> xmp = RowIds(Available());
    for (UINT32 id : xmp)
        EXPECT_EQ(4u, id >> 24) << std::hex << id;
    // The property whose name holds "/" is listed under /Xmp as well, although its path does not
    // lead back to it.
    EXPECT_NE(xmp.end(), std::find(xmp.begin(), xmp.end(), StateProvinceId()));
}

TEST_F(OptionsPagesTest, MovesAndDeletesWithTheButtonsAndWithShiftOrCtrlKeys)
{
    const char* a = "/File/Main/FileName";
    const char* b = "/Exif/Photo/FocalLength";
    const char* c = "/Exif/Photo/Flash";
    enum How { Button, Key };
    const struct {
        const char* what;
        // -1 goes through `SelectChosen`, which clears the selection, so the "without a selection"
        // cases start with none.
        int selected;  // -1: none
        How how;
        UINT action;  // a button id, or a virtual key
        unsigned modifiers;
        std::vector<const char*> order;
        int selectedAfter;
    } cases[] = {
        {"Move Up on the first row", 0, Button, IDC_MOVE_UP, 0, {a, b, c}, 0},
        {"Move Down on the last row", 2, Button, IDC_MOVE_DOWN, 0, {a, b, c}, 2},
        {"Move Up", 1, Button, IDC_MOVE_UP, 0, {b, a, c}, 0},
        {"Move Down", 1, Button, IDC_MOVE_DOWN, 0, {a, c, b}, 2},
        {"Move Up without a selection", -1, Button, IDC_MOVE_UP, 0, {a, b, c}, -1},
        {"Delete without a selection", -1, Button, IDC_DELETE_COLUMN, 0, {a, b, c}, -1},
        {"Shift+Up", 1, Key, VK_UP, kShift, {b, a, c}, 0},
        {"Ctrl+Down", 1, Key, VK_DOWN, kControl, {a, c, b}, 2},
        {"Ctrl+Up on the first row", 0, Key, VK_UP, kControl, {a, b, c}, 0},
        {"Shift+Delete", 1, Key, VK_DELETE, kShift, {a, c}, -1},
        {"Up alone moves the selection", 1, Key, VK_UP, 0, {a, b, c}, 0},
        {"Delete alone does nothing", 1, Key, VK_DELETE, 0, {a, b, c}, 1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        OpenColumns(Ids({a, b, c}));
        // With -1 this clears any selection left from opening.
        SelectChosen(t.selected);
        if (t.how == Button) {
            Press(static_cast<int>(t.action));
        } else {
            // The key is posted, not sent, so the pump delivers it through the normal message
            // path. The modifier state is then cleared so that Shift or Ctrl does not carry over
            // into the next case.
            PostKey(Chosen(), t.action, t.modifiers);
            PumpPendingMessages();
            SetModifierKeyState(kNoModifiers);
        }
        std::vector<UINT32> order;
        for (const char* path : t.order)
            order.push_back(Id(path));
        EXPECT_EQ(order, RowIds(Chosen()));
        EXPECT_EQ(t.selectedAfter, ChosenSelection());
        // The available list mirrors the chosen tags.
        EXPECT_EQ(Sorted(order), Sorted(SelectedIds(Available())));
    }
}

TEST_F(OptionsPagesTest, FocusSelectsTheFirstChosenRowWhenNoneIsSelected)
{
    // With an empty chosen list, focus has no row to select and the selection stays `LB_ERR`.
    OpenColumns({});
    ::SetFocus(Chosen());
    EXPECT_EQ(LB_ERR, ChosenSelection());

    OpenColumns(Ids({"/File/Main/FileName", "/Exif/Photo/Flash"}));
    ::SetFocus(Chosen());
    EXPECT_EQ(0, ChosenSelection());
    ::SetFocus(Groups());
    SelectChosen(1);
    ::SetFocus(Chosen());
    EXPECT_EQ(1, ChosenSelection());
}

TEST_F(OptionsPagesTest, DefaultPutsTheFiveDefaultColumnsAtOnceAndShowsAllTags)
{
    OpenColumns(Ids({"/Exif/Photo/ISOSpeedRatings"}));
    // Counted under "All" before switching to /Exif/Photo. The count after Default must match
    // this, so Default refills the list with every tag.
    size_t allTags = RowIds(Available()).size();
    ChooseGroup("/Exif/Photo");
    Press(IDC_DEFAULT_COLUMNS);

    std::vector<UINT32> defaults;
    for (const char* path : kDefaultColumnPaths)
        defaults.push_back(Id(path));
    // Every default path must resolve; a zero id would mean a path the registry lacks.
    EXPECT_EQ(0, std::count(defaults.begin(), defaults.end(), 0u));
    // Default writes the caller's list at once, before any `ApplyColumns`.
    EXPECT_EQ(defaults, tagIds);
    EXPECT_EQ(defaults, RowIds(Chosen()));
    for (size_t row = 0; row < defaults.size(); ++row)
        EXPECT_EQ(s_library->GetTagTitle(defaults[row]).str(), RowText(Chosen(), static_cast<int>(row)));
    EXPECT_EQ(allTags, RowIds(Available()).size());
    EXPECT_EQ(Sorted(defaults), Sorted(SelectedIds(Available())));
    // The combo box still shows /Exif/Photo, although the available list now holds every tag.
    EXPECT_EQ("/Exif/Photo", ComboText(Groups(), static_cast<int>(::SendMessageA(Groups(), CB_GETCURSEL, 0, 0))));

    columns->ApplyColumns();
    EXPECT_EQ(defaults, tagIds);
}

// Each option with the box that shows it, by the box's text: checked alone, and its box alone
// writes it back.
TEST_F(OptionsPagesTest, SettingsCheckBoxesRoundTripTheirOptions)
{
    // Initialisers follow the `Fields` order. The last two values, selected tags only and last
    // group, have no box on this page and must stay as given.
    const struct {
        const char* box;
        AppOptions options;  // that box's option set, the others not
    } cases[] = {
        {"Move original image to Recycle Bin", {1, 0, 0, 0, 0, 1, 3}},
        {"Resize thumbnail to fit window", {0, 1, 0, 0, 0, 1, 3}},
        {"Show non-EXIF thumbnail", {0, 0, 1, 0, 0, 1, 3}},
        {"Create Exif thumbnail (if not exist)", {0, 0, 0, 1, 0, 1, 3}},
        {"Show system and unknown tags", {0, 0, 0, 0, 1, 1, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        AppOptions options = c.options;
        // A fresh host for each case. `host.Reset` at the end of the loop destroys the page window
        // before `page` goes out of scope.
        host.Reset(CreateHost());
        CSettingsDlgPage page(&options);
        ASSERT_TRUE(page.Create(host));
        std::vector<std::string> checked;
        HWND box = nullptr;
        // Collects the text of each checked button and finds this case's box by its text.
        for (HWND button : FindChildWindows(page, "Button")) {
            if (::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                checked.push_back(GetText(button));
            if (GetText(button) == c.box)
                box = button;
        }
        // Exactly one box is checked, and it is this case's box.
        EXPECT_EQ(std::vector<std::string>{c.box}, checked);
        ASSERT_TRUE(box);

        // Its box and no other is its option's.
        ::SendMessageA(box, BM_CLICK, 0, 0);
        // The first click clears the box and the save writes 0 into only its field. The second
        // click and save restore the case's values.
        page.DoDataExchange(DDX_SAVE);
        EXPECT_EQ(Fields({0, 0, 0, 0, 0, 1, 3}), Fields(options));
        ::SendMessageA(box, BM_CLICK, 0, 0);
        page.DoDataExchange(DDX_SAVE);
        EXPECT_EQ(Fields(c.options), Fields(options));
        host.Reset();
    }
}

TEST_F(OptionsPagesTest, SettingsOutOfRangeAreShownUncheckedAndResetAtOnce)
{
    AppOptions options = {5, -1, 2, 1, 3, 7, 9};
    host.Reset(CreateHost());
    CSettingsDlgPage page(&options);
    ASSERT_TRUE(page.Create(host));
    // Values other than 0 and 1 show unchecked, and these three fields are written back to 0 as
    // soon as the page opens.
    EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_MOVE_TO_RECYCLE_BIN));
    EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_FIT_THUMBNAIL));
    EXPECT_EQ(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_SHOW_SYSTEM_TAGS));
    // The non-EXIF value 2 does not show unchecked. It stays 2 until the save, which turns it into
    // 1.
    EXPECT_NE(BST_UNCHECKED, page.IsDlgButtonChecked(IDC_SHOW_NON_EXIF_THUMBNAIL));
    // The options the page does not show keep their values.
    EXPECT_EQ(Fields({0, 0, 2, 1, 0, 7, 9}), Fields(options));
    page.DoDataExchange(DDX_SAVE);
    EXPECT_EQ(Fields({0, 0, 1, 1, 0, 7, 9}), Fields(options));
    host.Reset();
}

}  // namespace
