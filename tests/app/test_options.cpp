// Tools > Options through the real main frame: OK makes the file list's columns again (kept
// columns keep their widths, an XMP property with a "/" in its name among the new ones) and reads
// the folder again; Cancel changes nothing; the chosen list's keys work inside the dialog's loop,
// and the keys of a tabbed dialog change its pages.
#include "mainframe_fixture.h"

#include "app/views/options_resource.h"
#include "support/samples.h"
#include "support/window_test.h"
#include "views/shell_fixtures.h"

#include <functional>
#include <string>
#include <vector>

using namespace korvi_test;
using namespace TAVLib;

namespace {

struct Column {
    UINT32 tagId;
    INT32 width;
    bool operator==(const Column& other) const { return tagId == other.tagId && width == other.width; }
};

std::ostream& operator<<(std::ostream& out, const Column& column)
{
    return out << "{0x" << std::hex << column.tagId << std::dec << ", " << column.width << "}";
}

// The Options dialog as the user sees it.
class OptionsDialog {
public:
    explicit OptionsDialog(HWND dialog) : m_dialog(dialog) {}

    HWND Window() const { return m_dialog; }
    HWND Control(int id, HWND page) const { return ::GetDlgItem(page, id); }
    HWND ColumnsPage() const { return ::GetParent(FindChildWindow(m_dialog, nullptr, IDC_GROUP_COMBO)); }
    HWND SettingsPage() const { return ::GetParent(FindChildWindow(m_dialog, nullptr, IDC_FIT_THUMBNAIL)); }
    HWND Tabs() const { return ::GetDlgItem(m_dialog, IDC_OPTIONS_TAB); }
    HWND Chosen() const { return Control(IDC_CHOSEN_COLUMNS, ColumnsPage()); }
    HWND Available() const { return Control(IDC_AVAILABLE_TAGS, ColumnsPage()); }

    void Press(int id, HWND page) const { ::SendMessageA(Control(id, page), BM_CLICK, 0, 0); }
    void PressColumns(int id) const { Press(id, ColumnsPage()); }
    void PressDialog(int id) const { ::SendMessageA(::GetDlgItem(m_dialog, id), BM_CLICK, 0, 0); }

    void ClickTab(int index) const
    {
        RECT item;
        ::SendMessageA(Tabs(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
        SendClick(Tabs(), {(item.left + item.right) / 2, (item.top + item.bottom) / 2});
    }
    std::string TabText(int index) const
    {
        char text[64] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        ::SendMessageA(Tabs(), TCM_GETITEMA, index, reinterpret_cast<LPARAM>(&item));
        return text;
    }
    void ChooseGroup(const char* path) const
    {
        HWND combo = Control(IDC_GROUP_COMBO, ColumnsPage());
        LRESULT entry = ::SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(path));
        ::SendMessageA(combo, CB_SETCURSEL, entry, 0);
        ::SendMessageA(ColumnsPage(), WM_COMMAND, MAKEWPARAM(IDC_GROUP_COMBO, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo));
    }
    // Clicks the row of the available list that shows a text.
    void ClickAvailable(const char* text) const
    {
        LRESULT row = ::SendMessageA(Available(), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(text));
        ::SendMessageA(Available(), LB_SETTOPINDEX, row, 0);
        RECT rect;
        ::SendMessageA(Available(), LB_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
        SendClick(Available(), {rect.left + 5, (rect.top + rect.bottom) / 2});
    }
    int CurrentPage() const { return static_cast<int>(::SendMessageA(Tabs(), TCM_GETCURSEL, 0, 0)); }
    HWND Page(int index) const { return index == 0 ? ColumnsPage() : SettingsPage(); }
    void SelectChosen(int row) const { ::SendMessageA(Chosen(), LB_SETCURSEL, row, 0); }
    int ChosenCount() const { return static_cast<int>(::SendMessageA(Chosen(), LB_GETCOUNT, 0, 0)); }

private:
    HWND m_dialog;
};

class OptionsTest : public MainFrameTest {
protected:
    UINT32 Id(const char* path) { return m_frame->m_library.GetRegistry().GetTagIdFromPath(path); }
    UINT32 StateProvinceId()
    {
        auto* schema = static_cast<CTagsRegNodeContainer*>(m_frame->m_library.GetRegistry().FindNodeByPath("/Xmp/Iptc"));
        return CTagsRegistryServer::GetNodeTagId(schema->GetChildByName("Contact Info-State/Province"));
    }

    std::vector<Column> Columns()
    {
        std::vector<Column> columns;
        for (const ColumnDesc& column : m_frame->m_columns)
            columns.push_back({column.tagId, column.width});
        return columns;
    }
    std::vector<std::string> TitlesOf(const std::vector<Column>& columns)
    {
        std::vector<std::string> titles;
        for (const Column& column : columns)
            titles.push_back(m_frame->m_library.GetTagTitle(column.tagId).str());
        return titles;
    }

    // Tools > Options from the frame's loop; the action drives the dialog and ends it.
    void RunOptions(const std::function<void(const OptionsDialog&)>& action)
    {
        ModalWindowWatcher watcher(ModalWindowWatcher::ByTitle("Options"),
                                   [&action](HWND dialog) { action(OptionsDialog(dialog)); }, 10000);
        m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_TOOLS_OPTIONS, 0));
        EXPECT_TRUE(PumpThroughFilters([&watcher] { return watcher.Fired() && !::IsWindow(watcher.Window()); }, 15000));
    }
};

TEST_F(OptionsTest, OkMakesTheChosenColumnsAtOnceAndReadsTheFolderAgain)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder folder;
    folder.CopyFile(SamplePath(kCanon7DSample), "7d.jpg");
    ASSERT_TRUE(ListFolder(folder.Path()));
    ASSERT_EQ(1, List().GetItemCount());
    m_frame->m_columns[1].width = 150;

    RunOptions([](const OptionsDialog& dialog) {
        EXPECT_EQ("Customize columns", dialog.TabText(0));
        EXPECT_EQ("Settings", dialog.TabText(1));
        EXPECT_TRUE(::IsWindowVisible(dialog.ColumnsPage()));
        EXPECT_FALSE(::IsWindowVisible(dialog.SettingsPage()));

        dialog.ChooseGroup("/Xmp/Iptc");
        dialog.ClickAvailable("Contact Info-State/Province");
        dialog.SelectChosen(4);  // Flash
        dialog.PressColumns(IDC_DELETE_COLUMN);
        dialog.SelectChosen(dialog.ChosenCount() - 1);
        dialog.PressColumns(IDC_MOVE_UP);

        dialog.ClickTab(1);
        EXPECT_TRUE(::IsWindowVisible(dialog.SettingsPage()));
        EXPECT_FALSE(::IsWindowVisible(dialog.ColumnsPage()));
        dialog.Press(IDC_FIT_THUMBNAIL, dialog.SettingsPage());
        dialog.PressDialog(IDOK);
    });

    std::vector<Column> expected = {{Id("/File/Main/FileName"), 100},
                                    {Id("/Exif/Photo/FocalLength"), 150},
                                    {Id("/Exif/Photo/ExposureTime"), 100},
                                    {StateProvinceId(), 100},
                                    {Id("/Exif/Photo/Aperture"), 100}};
    EXPECT_EQ(expected, Columns());
    EXPECT_EQ(TitlesOf(expected), ColumnTitles());
    EXPECT_EQ("Contact Info-State/Province", ColumnTitles()[3]);

    // The options of a first start, thumbnails now fitted.
    EXPECT_TRUE((AppOptions{1, 1, 1, 1, 0, 0, 1}) == m_frame->m_options);

    // The columns took the rows with them; the folder is read again.
    ASSERT_TRUE(WaitForRead());
    EXPECT_EQ(1, List().GetItemCount());
}

// Without a folder to read again, what OK leaves is visible: no tabs, no rows, no thumbnail.
TEST_F(OptionsTest, OkEmptiesThePropertyViewAndThePreview)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder folder;
    folder.CopyFile(SamplePath(kCanon7DSample), "7d.jpg");
    ASSERT_TRUE(ListFolder(folder.Path()));
    CPropertyListDialog& view = m_frame->m_propertyPane.GetDialog();
    ASSERT_TRUE(PumpThroughFilters([&view] { return view.GetTabCtrl().GetItemCount() > 0; }));
    ASSERT_GT(view.GetPropertyList().GetCount(), 0);
    ASSERT_TRUE(m_frame->m_previewPane.GetImage());
    TreeView_SelectItem(Tree(), nullptr);

    RunOptions([](const OptionsDialog& dialog) { dialog.PressDialog(IDOK); });

    EXPECT_EQ(0, view.GetTabCtrl().GetItemCount());
    EXPECT_EQ(0, view.GetPropertyList().GetCount());
    EXPECT_EQ(nullptr, m_frame->m_previewPane.GetImage());
    EXPECT_EQ(0, List().GetItemCount());
}

TEST_F(OptionsTest, CancelChangesNothingButOutOfRangeOptions)
{
    m_frame->m_columns[1].width = 150;
    m_frame->m_options.bShowSystemTags = 5;
    std::vector<Column> columns = Columns();
    std::vector<std::string> titles = ColumnTitles();
    // Every activation of the dialog shows the main window.
    m_frame->ShowWindow(SW_HIDE);

    RunOptions([this](const OptionsDialog& dialog) {
        EXPECT_TRUE(m_frame->IsWindowVisible());
        dialog.PressColumns(IDC_DEFAULT_COLUMNS);
        dialog.SelectChosen(0);
        dialog.PressColumns(IDC_DELETE_COLUMN);
        dialog.ClickTab(1);
        dialog.Press(IDC_SHOW_NON_EXIF_THUMBNAIL, dialog.SettingsPage());
        dialog.PressDialog(IDCANCEL);
    });

    EXPECT_EQ(columns, Columns());
    EXPECT_EQ(titles, ColumnTitles());
    // The options of a first start: the system tags' 5 was reset to 0 when the dialog opened.
    EXPECT_TRUE((AppOptions{1, 0, 1, 1, 0, 0, 1}) == m_frame->m_options);
}

TEST_F(OptionsTest, ShiftAndCtrlKeysReachTheChosenListInsideTheDialog)
{
    RunOptions([](const OptionsDialog& dialog) {
        HWND list = dialog.Chosen();
        auto selected = [list] { return static_cast<int>(::SendMessageA(list, LB_GETCURSEL, 0, 0)); };
        ::SetFocus(list);
        dialog.SelectChosen(2);  // ExposureTime
        PostKey(list, VK_UP, kControl);
        EXPECT_TRUE(PumpDialogMessagesUntil(dialog.Window(), [&] { return selected() == 1; }));
        dialog.SelectChosen(4);  // Flash
        PostKey(list, VK_DELETE, kShift);
        EXPECT_TRUE(PumpDialogMessagesUntil(dialog.Window(), [&] { return dialog.ChosenCount() == 4; }));
        SetModifierKeyState(kNoModifiers);
        dialog.PressDialog(IDOK);
    });
    SetModifierKeyState(kNoModifiers);

    std::vector<UINT32> ids;
    for (const Column& column : Columns())
        ids.push_back(column.tagId);
    EXPECT_EQ((std::vector<UINT32>{Id("/File/Main/FileName"), Id("/Exif/Photo/ExposureTime"),
                                   Id("/Exif/Photo/FocalLength"), Id("/Exif/Photo/Aperture")}),
              ids);
}

// The pages change by the keys of any tabbed dialog, typed on the keyboard, wherever the focus is in
// the dialog: a focus inside the page that goes moves to the first control of the page that comes
// (not its first group box), a focus outside stays. Tab and PgDn alone change no page.
TEST_F(OptionsTest, CtrlTabCtrlShiftTabAndCtrlPageKeysChangeThePage)
{
    ASSERT_TRUE(MakeForeground(*m_frame));
    RunOptions([](const OptionsDialog& dialog) {
        ASSERT_TRUE(MakeForeground(dialog.Window()));
        enum Focus { kStays, kInPage, kMoves };
        struct Step {
            const char* what;
            HWND focus;  // where the focus is put first; null: where the step before left it
            UINT vk;
            unsigned modifiers;
            int page;
            Focus after;
        };
        const HWND chosen = dialog.Chosen();
        const Step steps[] = {
            {"Ctrl+Tab in the chosen list", chosen, VK_TAB, kControl, 1, kInPage},
            {"Ctrl+Tab round the end", nullptr, VK_TAB, kControl, 0, kInPage},
            {"Ctrl+Shift+Tab round the start", nullptr, VK_TAB, kControl | kShift, 1, kInPage},
            {"Ctrl+PgUp", nullptr, VK_PRIOR, kControl, 0, kInPage},
            {"PgDn alone is the chosen list's", chosen, VK_NEXT, kNoModifiers, 0, kStays},
            {"Ctrl+PgDn", chosen, VK_NEXT, kControl, 1, kInPage},
            {"Ctrl+PgDn on the tab strip", dialog.Tabs(), VK_NEXT, kControl, 0, kStays},
            {"Ctrl+Shift+Tab on OK", ::GetDlgItem(dialog.Window(), IDOK), VK_TAB, kControl | kShift, 1, kStays},
            {"Tab alone moves the focus only", nullptr, VK_TAB, kNoModifiers, 1, kMoves},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            if (step.focus)
                ::SetFocus(step.focus);
            HWND before = ::GetFocus();
            // The keys are handled once the last of them, a key's release, has been taken.
            int releases = 1 + !!(step.modifiers & kShift) + !!(step.modifiers & kControl);
            QueuedMessageCounter released(nullptr, WM_KEYUP);
            SendInputKey(step.vk, step.modifiers);
            EXPECT_TRUE(PumpDialogMessagesUntil(dialog.Window(), [&] { return released.Count() >= releases; }));
            EXPECT_EQ(step.page, dialog.CurrentPage());
            HWND shown = dialog.Page(step.page);
            EXPECT_TRUE(::IsWindowVisible(shown));
            EXPECT_FALSE(::IsWindowVisible(dialog.Page(1 - step.page)));
            HWND focus = ::GetFocus();
            switch (step.after) {
            case kStays:
                EXPECT_EQ(before, focus);
                break;
            case kInPage:
                EXPECT_TRUE(::IsChild(shown, focus)) << GetClass(focus);
                EXPECT_TRUE(::GetWindowLongA(focus, GWL_STYLE) & WS_TABSTOP) << GetText(focus);
                break;
            case kMoves:
                EXPECT_NE(before, focus);
                EXPECT_TRUE(::IsChild(dialog.Window(), focus));
                break;
            }
        }
        dialog.PressDialog(IDCANCEL);
    });
}

}  // namespace
