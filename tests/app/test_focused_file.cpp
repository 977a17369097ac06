// The focused file through the real main frame: its groups as tabs and the tab remembered across
// files, its tags by category with the options that hide or pick them, collapsed categories kept
// for the next file, the description panel, the thumbnails in the preview, damaged and vanished
// files, and the property view emptied when another folder is chosen. Files are made here with the
// metadata dependency and libjpeg.
#include "mainframe_fixture.h"

#include "metadata/image/image_fixtures.h"
#include "metadata/registry/tag_id.h"
#include "platform/imaging/fixtures.h"
#include "support/samples.h"
#include "support/scoped_override.h"
#include "support/window_test.h"
#include "views/shell_fixtures.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvi_test;
using namespace TAVLib;

namespace {

// These ids are compared with each row's item data; judging by the ids used here, a tag id carries
// its category's id in its upper sixteen bits, e.g. kPredictor 0x0201013D under category 0x0201.
const UINT32 kExifIfd = 0x02018769;       // System flag
const UINT32 kPredictor = 0x0201013D;     // known to the dependency only
const UINT32 kUnknownExif = 0x0201FDE8;   // known to neither
// The category row collapsed and expanded below; Row finds it by this id like any tag, and
// 0x0202829D is a tag listed under it.
const UINT32 kPhotoContainer = 0x0202;

// Puts both kinds of unusual tag into every file that uses it: Predictor, whose row must show the
// dependency's title, and the 0xfde8 key, whose row appears only while system tags are shown.
void FillExif(Exiv2::Image& image)
{
    Exiv2::ExifData& exif = image.exifData();
    exif["Exif.Image.Make"] = "Korvi";
    exif["Exif.Image.Model"] = "Fixture";
    exif["Exif.Image.Predictor"] = uint16_t(2);
    exif["Exif.Image.0xfde8"] = uint16_t(7);
    exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 60);
    exif["Exif.Photo.FNumber"] = Exiv2::URational(28, 10);
}

void FillXmp(Exiv2::Image& image)
{
    Exiv2::XmpData& xmp = image.xmpData();
    // The lang="x-default" prefix is the text form Exiv2 parses into a language alternative, so
    // the title is stored as a real XMP lang-alt value.
    xmp["Xmp.dc.title"] = "lang=\"x-default\" Sunset";
    xmp["Xmp.xmp.Label"] = "Red";
    // A property of a known schema that the registry does not define.
    xmp["Xmp.dc.korviRemark"] = "made in a test";
}

void FillIptc(Exiv2::Image& image)
{
    // A single caption is enough to give b-four.jpg its own Iptc group and so a fourth tab.
    image.iptcData()["Iptc.Application2.Caption"] = "A caption";
}

// A JPEG whose frame header claims a picture of the given size.
std::vector<BYTE> JpegClaiming(uint16_t width, uint16_t height)
{
    // Starts from a real 16x16 JPEG and only rewrites the frame header, so the file stays small
    // while readers of the header see the claimed size.
    return imaging_test::WithFrameSize(image_test::PlainJpeg(16, 16), width, height);
}

std::vector<BYTE> WithThumbnail(const std::vector<BYTE>& thumbnail)
{
    // The thumbnail bytes are embedded as given, whether or not they decode; the
    // ThumbnailsFromTheFileOrMadeFromItsPicture cases pass 200 bytes of 0x5A.
    return image_test::JpegWithExifThumbnail(thumbnail, FillExif);
}

// "a-three.jpg" with the groups File, Exif and Xmp; "b-four.jpg" with Iptc too.
void AddThreeAndFourGroupFiles(TempFolder& folder)
{
    // Each file is made in memory by the lambda and then written, so both files carry the same
    // Exif and Xmp values and differ only by the Iptc group.
    folder.AddFile("a-three.jpg", image_test::JpegWithMetadata([](Exiv2::Image& image) {
        FillExif(image);
        FillXmp(image);
    }));
    folder.AddFile("b-four.jpg", image_test::JpegWithMetadata([](Exiv2::Image& image) {
        FillExif(image);
        FillIptc(image);
        FillXmp(image);
    }));
}

class FocusedFileTest : public MainFrameTest {
public:
    // The accessors reach through the frame on every call rather than caching, so they stay valid
    // when the pane rebuilds its rows.
    CPropertyListDialog& Dialog() { return m_frame->m_propertyPane.GetDialog(); }
    CPropertyListCtrl& Properties() { return Dialog().GetPropertyList(); }
    CTavLibrary& Library() { return m_frame->m_library; }

    // Lists the folder through the frame; its first file is then the focused one.
    void Navigate(const TempFolder& folder)
    {
        // A fatal assertion inside this helper ends only the helper; the calling test carries on
        // with whatever the frame shows.
        m_frame->NavigateToFolder(MakeFolderNode(folder.Path()));
        ASSERT_TRUE(WaitForRead());
        PumpWaitingThroughFilters();
    }
    void Focus(const std::string& name)
    {
        // A negative row means the name is not listed; the failure is recorded and the rest of the
        // test still runs.
        int row = RowOf(name);
        if (row < 0) {
            ADD_FAILURE() << name << " is not listed";
            return;
        }
        // Setting the state through the list view raises its item-changed notification, so the
        // file is shown by the same path a user's click takes.
        List().SetItemState(row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    }
    std::vector<std::string> Tabs()
    {
        // Titles are gathered in strip order, so the expected vectors check both the set of groups
        // and their order.
        std::vector<std::string> titles;
        for (int i = 0; i < Dialog().GetTabCtrl().GetItemCount(); ++i)
            titles.push_back(Dialog().GetTabCtrl().GetItem(i)->GetText().str());
        return titles;
    }
    int SelectedTab() { return Dialog().GetTabCtrl().GetCurSel(); }
    // The group whose rows the list shows, 0 for none.
    int GroupShown()
    {
        // Row 0 decides the group: its item data is a tag or category id, and PropertyGroupOfId
        // maps it; an empty list gives 0.
        IProperty* first = Properties().GetProperty(0);
        return first ? PropertyGroupOfId(static_cast<UINT32>(first->GetItemData())) : 0;
    }
    IProperty* Row(UINT32 id)
    {
        // Only visible rows are scanned, so the tags under a collapsed category are not found and
        // HasRow reports false for them.
        for (int row = 0; row < Properties().GetCount(); ++row) {
            if (static_cast<UINT32>(Properties().GetProperty(row)->GetItemData()) == id)
                return Properties().GetProperty(row);
        }
        return nullptr;
    }
    bool HasRow(UINT32 id) { return Row(id) != nullptr; }
    // A click x pixels into the row of the tag; a category's button is at the left.
    void ClickRow(UINT32 id, int x)
    {
        RECT rect;
        // The y is the row's vertical middle; x is measured from the list's left edge, where a
        // category's button sits, so x = 4 toggles and x = 40 selects.
        Properties().GetItemRect(Properties().FindItem(Row(id)), &rect);
        SendClick(Properties(), {x, (rect.top + rect.bottom) / 2});
    }
    void ClickTab(int index)
    {
        RECT rect = {};
        ASSERT_TRUE(Dialog().GetTabCtrl().GetItemRect(index, rect));
        // A real click at the tab's centre, unlike SelectTab, produces the selection-change
        // notifications a user click does.
        SendClick(Dialog().GetTabCtrl(), {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    void ClickBesideTheTabs()
    {
        RECT client;
        Dialog().GetTabCtrl().GetClientRect(&client);
        // The last client pixel at mid height lies right of the last tab when the strip is not
        // full, so the click hits no tab.
        SendClick(Dialog().GetTabCtrl(), {client.right - 1, client.bottom / 2});
    }
    // An absent image is reported as {0, 0}, the same value the case tables use for no preview.
    SIZE Preview() { return m_frame->m_previewPane.GetImage() ? m_frame->m_previewPane.GetImageSize() : SIZE{0, 0}; }
    // Chooses the folder in the folder pane, as a click would.
    void ChooseFolder(const TempFolder& folder)
    {
        CItemIDList list;
        // The path is turned into an item id list, the form the folder pane selects by.
        ASSERT_TRUE(SUCCEEDED(ParsePath(folder.Path().c_str(), list)));
        m_frame->m_folderPane.SelectPath(list);
    }
    // Handles messages until no thumbnail is being made from a picture, nor waits to be shown.
    void WaitForPictures()
    {
        // An expectation rather than an assertion: a thumbnail that never finishes is reported and
        // the size checks still run.
        EXPECT_TRUE(PumpThroughFilters([this] { return !m_frame->m_thumbnailer.IsBusy(); }));
    }
};

TEST_F(FocusedFileTest, TabsPerGroupAndThePositionTheUserLastClicked)
{
    TempFolder folder;
    AddThreeAndFourGroupFiles(folder);
    folder.AddFile("c-two.jpg", image_test::JpegWithMetadata(FillExif));
    Navigate(folder);

    const std::vector<std::string> three = {"File", "Exif", "Xmp"};
    const std::vector<std::string> four = {"File", "Exif", "Iptc", "Xmp"};
    const std::vector<std::string> two = {"File", "Exif"};
    struct Step {
        const char* what;
        std::function<void(FocusedFileTest&)> action;
        std::vector<std::string> tabs;
        int selected;
        int group;
    };
    // Group numbers are fixed per group while the remembered tab is an index: in the third step
    // the index 2 remembered from a-three.jpg's Xmp tab (group 4) opens b-four.jpg on its Iptc
    // tab, group 3.
    const Step steps[] = {
        {"a file with File, Exif and Xmp", [](FocusedFileTest& t) { t.Focus("a-three.jpg"); }, three, 0, 1},
        {"its third tab clicked shows the XMP schemas", [](FocusedFileTest& t) { t.ClickTab(2); }, three, 2, 4},
        {"the next file opens on its third tab", [](FocusedFileTest& t) { t.Focus("b-four.jpg"); }, four, 2, 3},
        {"a file of two groups falls back to the first", [](FocusedFileTest& t) { t.Focus("c-two.jpg"); }, two, 0, 1},
        {"and the memory with it", [](FocusedFileTest& t) { t.Focus("b-four.jpg"); }, four, 0, 1},
        {"the last tab", [](FocusedFileTest& t) { t.ClickTab(3); }, four, 3, 4},
        {"a tab selected by program snaps back", [](FocusedFileTest& t) { t.Dialog().SelectTab(1); }, four, 3, 4},
        {"a click beside the tabs selects nothing", [](FocusedFileTest& t) { t.ClickBesideTheTabs(); }, four, 3, 4},
        {"but the next selection, the first tab of the next file, is remembered",
         [](FocusedFileTest& t) { t.Focus("a-three.jpg"); }, three, 0, 1},
        {"so the file after opens on the first tab too", [](FocusedFileTest& t) { t.Focus("b-four.jpg"); }, four, 0, 1},
    };
    // SCOPED_TRACE attaches the step's description to every failure inside the iteration.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action(*this);
        EXPECT_EQ(step.tabs, Tabs());
        EXPECT_EQ(step.selected, SelectedTab());
        EXPECT_EQ(step.group, GroupShown());
        // The remembered tab must follow every step, including the SelectTab call that snaps back
        // and the click that hits no tab.
        EXPECT_EQ(step.selected, m_frame->m_rememberedTab);
    }
    // Every fill records its group as the last one; the selection made after building the tabs
    // does not.
    EXPECT_EQ(1, m_frame->m_options.nLastGroup);
}

TEST_F(FocusedFileTest, KeysOnTheStripAndCtrlTabInTheListChangeTheGroupAsAClickDoes)
{
    TempFolder folder;
    AddThreeAndFourGroupFiles(folder);
    Navigate(folder);
    Focus("b-four.jpg");
    ASSERT_EQ(4, Dialog().GetTabCtrl().GetItemCount());

    // Keys as the message loop hands them over: the strip's straight to it, Tab through the
    // frame's filter.
    auto stripKey = [](UINT vk) {
        // The message goes straight to the tab control, bypassing the frame's filter; an lParam of
        // 1 is a repeat count of one.
        return [vk](FocusedFileTest& t) { t.Dialog().GetTabCtrl().SendMessage(WM_KEYDOWN, vk, 1); };
    };
    auto ctrlTab = [this](unsigned modifiers) {
        return [this, modifiers](FocusedFileTest& t) {
            ::SetFocus(t.Properties());
            SetModifierKeyState(modifiers);
            MSG key = {t.Properties(), WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
            // PreTranslateMessage returning true means the frame consumed the key, so the message
            // loop would not dispatch it further.
            EXPECT_TRUE(m_frame->PreTranslateMessage(&key));
            // The faked modifier state is cleared at once, so later strip keys are not read as
            // Ctrl or Shift combinations.
            SetModifierKeyState(kNoModifiers);
            EXPECT_EQ(t.Properties().m_hWnd, ::GetFocus());
        };
    };
    struct Step {
        const char* what;
        std::function<void(FocusedFileTest&)> action;
        int selected;
        int group;
    };
    // Keys and Ctrl+Tab differ at the ends: Right on the last tab stays at 3, while Ctrl+Tab from
    // 3 wraps to 0 and Ctrl+Shift+Tab from 0 wraps to 3.
    const Step steps[] = {
        {"Right on the strip shows the next group", stripKey(VK_RIGHT), 1, 2},
        {"End the last", stripKey(VK_END), 3, 4},
        {"Right there stays", stripKey(VK_RIGHT), 3, 4},
        {"Ctrl+Tab in the list goes round to the first", ctrlTab(kControl), 0, 1},
        {"Ctrl+Shift+Tab back to the last", ctrlTab(kControl | kShift), 3, 4},
        {"Home the first", stripKey(VK_HOME), 0, 1},
        {"Ctrl+Tab on", ctrlTab(kControl), 1, 2},
        {"the next file opens on the tab the key chose", [](FocusedFileTest& t) { t.Focus("a-three.jpg"); }, 1, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action(*this);
        EXPECT_EQ(step.selected, SelectedTab());
        EXPECT_EQ(step.group, GroupShown());
        EXPECT_EQ(step.selected, m_frame->m_rememberedTab);
    }
}

TEST_F(FocusedFileTest, CategoriesInTheirOrderWithHiddenTagsAndTheChosenColumnTags)
{
    TempFolder folder;
    folder.AddFile("x.jpg", image_test::JpegWithMetadata([](Exiv2::Image& image) {
        FillExif(image);
        FillXmp(image);
    }));
    Navigate(folder);
    // The metadata is kept from the first showing and read again after later focus changes to
    // compute expected values.
    CTavMetadataPtr metadata = m_frame->m_currentImage->GetMetadata();
    ASSERT_TRUE(metadata);
    ASSERT_TRUE(metadata->FindItem(kExifIfd)) << "the fixture holds a System-flagged tag";
    ASSERT_TRUE(metadata->FindItem(kUnknownExif));

    // Exif: the categories as the file's containers come, each followed by its tags.
    ClickTab(1);
    std::vector<std::string> categories;
    // Only category rows are collected, in list order, so the comparison checks which categories
    // appear and in what order.
    for (int row = 0; row < Properties().GetCount(); ++row) {
        IProperty* item = Properties().GetProperty(row);
        if (item->GetKind() == PROPKIND_CATEGORY)
            categories.push_back(item->GetName());
    }
    EXPECT_EQ((std::vector<std::string>{Library().GetTagTitle(0x0201).str(), Library().GetTagTitle(0x0202).str()}),
              categories);
    ASSERT_TRUE(Row(kPredictor));
    EXPECT_EQ(Library().GetTagTitle(kPredictor), Row(kPredictor)->GetName());
    EXPECT_FALSE(HasRow(kExifIfd)) << "System flag";
    EXPECT_FALSE(HasRow(kUnknownExif)) << "known to no one";
    // The row's text is compared with the library's formatting of the stored value, so the list
    // must show the formatted value, not the raw one.
    char value[64] = "";
    Row(0x0202829D)->GetValueText(value, sizeof(value));
    EXPECT_EQ(Library().FormatTagValue(0x0202829D, metadata->GetValue(0x0202829D)), value);

    // Xmp: the property the registry does not define is listed under its own key.
    ClickTab(2);
    UINT32 remarkId = 0;
    std::string remarkKey;
    // The remark's tag id is assigned when the file is read, so it is found by searching the keys;
    // if several match, the last wins.
    for (POSITION p = metadata->GetHeadPosition(); p; metadata->GetNextPosition(p)) {
        if (metadata->GetAt(p).GetKey().str().find("korviRemark") != std::string::npos) {
            remarkId = metadata->GetAt(p).GetTagId();
            remarkKey = metadata->GetAt(p).GetKey().str();
        }
    }
    // Zero means no metadata entry carried the remark's key.
    ASSERT_NE(0u, remarkId);
    ASSERT_TRUE(Row(remarkId));
    EXPECT_EQ(remarkKey, Row(remarkId)->GetName());

    m_frame->m_options.bShowSystemTags = 1;
    // The same file is focused again so that its rows are built again with the option set.
    Focus("x.jpg");
    ClickTab(1);
    EXPECT_TRUE(HasRow(kExifIfd));
    ASSERT_TRUE(HasRow(kUnknownExif));
    EXPECT_EQ(Library().GetTagTitle(kUnknownExif), Row(kUnknownExif)->GetName());
    // The option is reset so that the button part below sees the default again.
    m_frame->m_options.bShowSystemTags = 0;

    // The button: one tab of the column tags the file has, in column order, nothing hidden.
    ::SendMessageA(Dialog().GetButton(), BM_CLICK, 0, 0);
    // Each click toggles the stored option, so a second click must restore 0 and the group tabs.
    EXPECT_EQ(1, m_frame->m_options.bSelectedTagsOnly);
    EXPECT_EQ(std::vector<std::string>{"Custom"}, Tabs());
    std::vector<UINT32> rows;
    for (int row = 0; row < Properties().GetCount(); ++row)
        rows.push_back(static_cast<UINT32>(Properties().GetProperty(row)->GetItemData()));
    // The expected rows are the frame's column tags in column order, skipping those the file has
    // no value for.
    std::vector<UINT32> expected;
    for (const ColumnDesc& column : m_frame->m_columns) {
        if (metadata->GetValue(column.tagId))
            expected.push_back(column.tagId);
    }
    EXPECT_EQ(expected, rows);
    // Guards the filter: if the fixture had every column tag, this check could not tell filtering
    // from listing all of them.
    EXPECT_LT(rows.size(), m_frame->m_columns.size()) << "the fixture lacks some column tags";
    ::SendMessageA(Dialog().GetButton(), BM_CLICK, 0, 0);
    EXPECT_EQ(0, m_frame->m_options.bSelectedTagsOnly);
    EXPECT_EQ((std::vector<std::string>{"File", "Exif", "Xmp"}), Tabs());
}

TEST_F(FocusedFileTest, ACollapsedCategoryStaysCollapsedForTheNextFile)
{
    TempFolder folder;
    folder.AddFile("a.jpg", image_test::JpegWithMetadata(FillExif));
    folder.AddFile("b.jpg", image_test::JpegWithMetadata(FillExif));
    Navigate(folder);
    Focus("a.jpg");
    ClickTab(1);
    IProperty* photo = Row(kPhotoContainer);
    ASSERT_TRUE(photo);
    // An x of 4 lands on the category's button, so the click collapses the category instead of
    // selecting it.
    ClickRow(kPhotoContainer, 4);
    ASSERT_FALSE(static_cast<CCategoryProperty*>(photo)->IsExpanded());
    // Collapsing records one entry holding the category id and a collapsed flag of 1.
    ASSERT_EQ(1u, m_frame->m_categoryStates.size());
    EXPECT_EQ(kPhotoContainer, m_frame->m_categoryStates[0].categoryId);
    EXPECT_EQ(1, m_frame->m_categoryStates[0].collapsed);

    Focus("b.jpg");
    photo = Row(kPhotoContainer);
    ASSERT_TRUE(photo);
    EXPECT_FALSE(static_cast<CCategoryProperty*>(photo)->IsExpanded());
    // The tag under the collapsed category is not a row on the next file either, so the stored
    // state was applied.
    EXPECT_FALSE(HasRow(0x0202829D));

    // Expanding in code updates the same stored entry, as the size check below shows: no second
    // entry is appended.
    Properties().ExpandItem(photo);
    EXPECT_TRUE(HasRow(0x0202829D));
    ASSERT_EQ(1u, m_frame->m_categoryStates.size()) << "one entry per category, kept";
    EXPECT_EQ(0, m_frame->m_categoryStates[0].collapsed);
}

TEST_F(FocusedFileTest, DescriptionPanelShowsTheSelectedRowAlsoAfterAnAccelerator)
{
    TempFolder folder;
    folder.AddFile("a.jpg", image_test::JpegWithMetadata(FillExif));
    Navigate(folder);
    ClickTab(1);
    HWND name = Dialog().GetDlgItem(IDC_PROPERTY_TAG_NAME);
    HWND description = Dialog().GetDlgItem(IDC_PROPERTY_TAG_DESCRIPTION);
    // Runs for a tag and for a category row; each click is at x = 40, past the button, so it
    // selects instead of toggling.
    for (UINT32 id : {0x0202829Du, static_cast<UINT32>(kPhotoContainer)}) {
        SCOPED_TRACE(id);
        ClickRow(id, 40);
        EXPECT_EQ(Library().GetTagName(id), GetText(name));
        EXPECT_EQ(Library().GetTagDescription(id), GetText(description));
    }
    // A selection made without notification shows once a command of code 1 comes, as an
    // accelerator's.
    int exposure = Properties().FindItem(Row(0x0202829A));
    // SetCurSel sends no notification, so the panel still names the category clicked last.
    Properties().SetCurSel(exposure);
    EXPECT_EQ(Library().GetTagName(kPhotoContainer), GetText(name));
    // A high word of 1 in WM_COMMAND marks the command as coming from an accelerator; it makes the
    // panel catch up with the selection.
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY, 1), 0);
    EXPECT_EQ(Library().GetTagName(0x0202829A), GetText(name));
}

TEST_F(FocusedFileTest, ThumbnailsFromTheFileOrMadeFromItsPicture)
{
    TempFolder folder;
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int showNonExif;
        SIZE preview;  // {0, 0}: none
    };
    // Made-up pictures are fitted to 160 pixels on the long side: 3000x2000 gives 160x106, since
    // 2000 * 160 / 3000 = 106.67 is cut down; a thumbnail that does not decode or claims
    // 60000x60000 gives way to the picture, shown as 160x120.
    const Case cases[] = {
        {"the EXIF thumbnail", WithThumbnail(image_test::PlainJpeg(40, 30)), 1, {40, 30}},
        {"a picture wider than high", image_test::PlainJpeg(3000, 2000), 1, {160, 106}},
        {"higher than wide", image_test::PlainJpeg(2000, 3000), 1, {106, 160}},
        {"a line keeps one pixel", image_test::PlainJpeg(10000, 1), 1, {160, 1}},
        {"no picture made when the option is off", image_test::PlainJpeg(300, 200), 0, {0, 0}},
        {"a thumbnail that does not decode: the picture instead",
         WithThumbnail(std::vector<BYTE>(200, 0x5A)), 1, {160, 120}},
        {"a thumbnail claiming a huge picture", WithThumbnail(JpegClaiming(60000, 60000)), 1, {160, 120}},
        {"a picture beyond the imaging kit's budget", JpegClaiming(65000, 65000), 1, {0, 0}},
    };
    // Each case gets its own file, f0.jpg to f7.jpg, so the loop below can focus them one by one
    // by index.
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
        folder.AddFile("f" + std::to_string(i) + ".jpg", cases[i].bytes);
    Navigate(folder);
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The option is set before the focus change, since a picture thumbnail is started, or not,
        // when the file is shown.
        m_frame->m_options.bShowNonExifThumbnail = c.showNonExif;
        Focus("f" + std::to_string(i) + ".jpg");
        WaitForPictures();
        EXPECT_EQ(c.preview.cx, Preview().cx);
        EXPECT_EQ(c.preview.cy, Preview().cy);
        // Another tab later: the file is closed, the picture made from it stays.
        ClickTab(0);
        // Only the width is checked again after the tab change.
        EXPECT_EQ(c.preview.cx, Preview().cx);
    }
}

TEST_F(FocusedFileTest, APictureThumbnailIsShownOnlyWhileItsFileIsShown)
{
    // Thumbnails made from pictures come from a worker after the focus change; one that comes when
    // the focus has moved on, or the folder has been left, is dropped.
    TempFolder folder;
    folder.AddFile("a-wide.jpg", image_test::PlainJpeg(3000, 2000));
    folder.AddFile("b-exif.jpg", WithThumbnail(image_test::PlainJpeg(40, 30)));
    folder.AddFile("c-high.jpg", image_test::PlainJpeg(2000, 3000));
    folder.AddFile("d-beyond.jpg", JpegClaiming(65000, 65000));
    TempFolder other;
    // Lists the folder and then waits, so the work started for the first file cannot land in the
    // middle of a step.
    ASSERT_TRUE(ListFolder(folder.Path()));
    WaitForPictures();
    struct Step {
        const char* what;
        std::function<void(FocusedFileTest&)> action;
        SIZE preview;  // {0, 0}: none
    };
    const Step steps[] = {
        {"a picture's thumbnail comes", [](FocusedFileTest& t) { t.Focus("c-high.jpg"); }, {106, 160}},
        {"the focus moved on to a file with its own",
         [](FocusedFileTest& t) {
             // a-wide.jpg's worker result arrives after b-exif.jpg is shown and is dropped,
             // leaving the 40x30 EXIF thumbnail.
             t.Focus("a-wide.jpg");
             t.Focus("b-exif.jpg");
         },
         {40, 30}},
        {"the focus moved on to another picture: the last one asked for",
         [](FocusedFileTest& t) {
             t.Focus("a-wide.jpg");
             t.Focus("c-high.jpg");
         },
         {106, 160}},
        {"the focus moved on to a picture that gives none",
         [](FocusedFileTest& t) {
             // d-beyond.jpg gives no picture, and the late result for a-wide.jpg must not fill the
             // empty preview.
             t.Focus("a-wide.jpg");
             t.Focus("d-beyond.jpg");
         },
         {0, 0}},
        {"the folder left",
         [&other](FocusedFileTest& t) {
             // Leaving the folder while a-wide.jpg's thumbnail is being made must leave the
             // preview empty after the work ends.
             t.Focus("a-wide.jpg");
             t.ChooseFolder(other);
         },
         {0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action(*this);
        // Each step waits for all thumbnail work, so a result that is dropped has surely arrived
        // before the checks.
        WaitForPictures();
        EXPECT_EQ(step.preview.cx, Preview().cx);
        EXPECT_EQ(step.preview.cy, Preview().cy);
    }
}

// The close does not leave a thumbnail being made from a picture to the frame's destruction, nor
// wait for its message.
TEST_F(FocusedFileTest, TheCloseEndsAPictureThumbnailBeingMade)
{
    TempFolder folder;
    folder.AddFile("a-exif.jpg", WithThumbnail(image_test::PlainJpeg(40, 30)));
    folder.AddFile("b-wide.jpg", image_test::PlainJpeg(3000, 2000));
    Navigate(folder);
    // The first file's work is finished first, so the busy state below belongs only to b-wide.jpg.
    WaitForPictures();
    Focus("b-wide.jpg");
    // Asserted so that the close really happens while a picture thumbnail is still being made.
    ASSERT_TRUE(m_frame->m_thumbnailer.IsBusy());
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_frame->IsWindow());
    // After the close the thumbnailer holds no handle and is idle, so nothing is left to the
    // frame's destruction.
    EXPECT_EQ(nullptr, m_frame->m_thumbnailer.GetHandle());
    EXPECT_FALSE(m_frame->m_thumbnailer.IsBusy());
    EXPECT_EQ(1, TakeQuitMessage());
}

// Counts the group tabs' selection changes on their way up through the property pane.
struct SelectionCounter {
    // The state is static because a plain window procedure gets no object pointer; the previous
    // procedure is kept to pass messages on.
    static WNDPROC original;
    static int changes;

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        // lParam is read as an NMHDR only for WM_NOTIFY, thanks to the short-circuit; every
        // message is then handed on unchanged.
        if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == TCN_SELCHANGE)
            ++changes;
        return ::CallWindowProcA(original, hWnd, msg, wParam, lParam);
    }
};
WNDPROC SelectionCounter::original = nullptr;
int SelectionCounter::changes = 0;

TEST_F(FocusedFileTest, TheKeyDownShowsTheNextFileOnce)
{
    TempFolder folder;
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        folder.AddFile(name, image_test::JpegWithMetadata(FillExif));
    Navigate(folder);
    Focus("a.jpg");
    HWND pane = m_frame->m_propertyPane;
    // Subclasses the property pane so the tab strip's notifications are counted on their way up,
    // before the pane handles them.
    SelectionCounter::original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SelectionCounter::WindowProc)));
    // Reset after installing, so only notifications caused by the key below are counted.
    SelectionCounter::changes = 0;
    int before = List().GetNextItem(-1, LVNI_FOCUSED);
    List().SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    ::SetWindowLongPtrA(pane, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SelectionCounter::original));
    EXPECT_EQ(before + 1, List().GetNextItem(-1, LVNI_FOCUSED));
    // One showing: the first tab's automatic selection and the selection made after the tabs.
    EXPECT_EQ(2, SelectionCounter::changes);
}

TEST(ThumbnailFit, PicturesFitThe160PixelBoxKeepingTheirAspect)
{
    struct Case {
        DWORD width, height;
        LONG cx, cy;
    };
    // Fitting keeps the aspect and may enlarge: 100x50 becomes 160x80; a thin side keeps at least
    // one pixel (10000x1 gives 160x1), and a zero width gives 1x1.
    const Case cases[] = {{3000, 2000, 160, 106}, {2000, 3000, 106, 160}, {500, 500, 160, 160}, {100, 50, 160, 80},
                          {10000, 1, 160, 1},     {1, 10000, 1, 160},     {0, 10, 1, 1}};
    for (const Case& c : cases) {
        SIZE size = TAVLib::FitThumbnailSize(c.width, c.height);
        EXPECT_EQ(c.cx, size.cx) << c.width << "x" << c.height;
        EXPECT_EQ(c.cy, size.cy) << c.width << "x" << c.height;
    }
}

TEST_F(FocusedFileTest, DamagedVanishedAndUnsortedRowsDoNoHarm)
{
    KORVI_REQUIRE_SAMPLES();
    // Static so the capture-less lambda, which converts to a plain function pointer, can still
    // count calls.
    static int unhandled = 0;
    // The override is undone when the scope ends, restoring the previous handler.
    ScopedOverride<UnhandledExceptionHandler> handler(SetUnhandledExceptionHandler, [](const char*) { ++unhandled; });
    TempFolder folder;
    std::vector<BYTE> whole = WithThumbnail(image_test::PlainJpeg(40, 30));
    folder.AddFile("a-whole.jpg", whole);
    // Only the first third of the whole file is kept, so it is cut inside its data.
    folder.AddFile("b-truncated.jpg", std::vector<BYTE>(whole.begin(), whole.begin() + whole.size() / 3));
    folder.CopyFile(SamplePath(kNikonSample), "c-vanishing.jpg");
    folder.CopyFile(SamplePath(kCanonSample), "d-canon.jpg");
    Navigate(folder);

    Focus("b-truncated.jpg");
    EXPECT_EQ("File", Tabs().at(0));

    // Deleted after it was listed: nothing to show.
    Focus("a-whole.jpg");
    ASSERT_TRUE(m_frame->m_previewPane.GetImage());
    // The samples are read-only, and so are their copies.
    ::SetFileAttributesA(folder.PathOf("c-vanishing.jpg").c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_TRUE(::DeleteFileA(folder.PathOf("c-vanishing.jpg").c_str())) << ::GetLastError();
    Focus("c-vanishing.jpg");
    EXPECT_TRUE(Tabs().empty());
    EXPECT_EQ(0, Properties().GetCount());
    EXPECT_EQ(nullptr, m_frame->m_previewPane.GetImage());
    EXPECT_FALSE(m_frame->m_currentImage);

    // A row whose data names no record (as while the list sorts): nothing is shown, nothing thrown.
    Focus("d-canon.jpg");
    // The raw pointer is kept only to compare identity later: the shown image must be the very
    // same object.
    CTavImage* shown = m_frame->m_currentImage.Get();
    int row = List().GetNextItem(-1, LVNI_FOCUSED);
    NMLISTVIEW info = {};
    info.hdr = {List(), static_cast<UINT_PTR>(List().GetDlgCtrlID()), LVN_ITEMCHANGED};
    info.iItem = row;
    info.uChanged = LVIF_STATE;
    info.uNewState = LVIS_FOCUSED | LVIS_SELECTED;
    // The row's real data is saved, replaced by a value that names no record, and restored right
    // after the notification.
    DWORD_PTR position = List().GetItemData(row);
    LVITEMA item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = 0x7FFF0000;
    List().SetItem(&item);
    // The notification is built by hand and sent to the frame, as the list would send it while its
    // rows' data is moving.
    m_frame->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    item.lParam = static_cast<LPARAM>(position);
    List().SetItem(&item);
    EXPECT_EQ(shown, m_frame->m_currentImage.Get());
    // Sorting moves the rows' data about while the focused row stays focused.
    List().SortItems(0, true);
    EXPECT_EQ(shown, m_frame->m_currentImage.Get());
    EXPECT_EQ(0, unhandled);
}

TEST_F(FocusedFileTest, AnotherFolderEmptiesThePropertyViewAndThePreviewAtOnce)
{
    TempFolder first;
    first.AddFile("a.jpg", WithThumbnail(image_test::PlainJpeg(40, 30)));
    TempFolder second;
    ASSERT_TRUE(ListFolder(first.Path()));
    ASSERT_FALSE(Tabs().empty());
    ASSERT_GT(Properties().GetCount(), 0);
    ASSERT_TRUE(m_frame->m_previewPane.GetImage());

    CItemIDList other;
    ASSERT_TRUE(SUCCEEDED(ParsePath(second.Path().c_str(), other)));
    // The checks follow the selection directly, with no message pumping, so the emptying must
    // happen during the call itself.
    m_frame->m_folderPane.SelectPath(other);
    EXPECT_TRUE(Tabs().empty());
    EXPECT_EQ(0, Properties().GetCount());
    EXPECT_EQ(nullptr, m_frame->m_previewPane.GetImage());
}

TEST_F(FocusedFileTest, ADoubleClickOnThePreviewAsksTheFrameToOpenTheFile)
{
    MSG msg;
    // Drains any earlier WM_OPEN_SELECTED for the frame, so the message found below can only come
    // from the double click.
    while (::PeekMessageA(&msg, *m_frame, WM_OPEN_SELECTED, WM_OPEN_SELECTED, PM_REMOVE))
        ;
    m_frame->m_previewPane.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 10));
    // PeekMessage finds posted messages, so the preview must post the request to the frame, not
    // handle it itself.
    ASSERT_TRUE(::PeekMessageA(&msg, *m_frame, WM_OPEN_SELECTED, WM_OPEN_SELECTED, PM_REMOVE));
    EXPECT_EQ(0u, msg.wParam);
    EXPECT_EQ(0, msg.lParam);
}

}  // namespace
