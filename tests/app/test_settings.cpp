// The settings through the real main frame: a first start, damaged registry values, a round trip
// of everything through a second frame, the layout restored on a larger screen, the pane commands
// and their check marks, the focus after a pane's close button, the default layout, and the ".tags"
// file beside the program.
#include "mainframe_fixture.h"

#include "app/module_path.h"
#include "platform/atl/regkey.h"
#include "platform/dock/state.h"
#include "support/child_process.h"
#include "support/registry_facts.h"
#include "support/registry_values.h"
#include "support/samples.h"
#include "support/window_test.h"
#include "views/shell_fixtures.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace korvi_test;

namespace {

// A std::string so that subkey paths such as kKey + "\\Main Window" can be built by concatenation.
const std::string kKey = kSettingsKey;
// The options a frame object holds before LoadSettings reads Set1. Reload puts them back first, so
// a Set1 that is rejected shows up as exactly these values.
const AppOptions kFirstStartOptions = {1, 0, 1, 1, 0, 0, 1};

// The system's work area, set for a scope.
class ScopedWorkArea {
public:
    // Reads the current work area before setting the new one, so the destructor can put back what
    // the system had.
    explicit ScopedWorkArea(const RECT& area)
    {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &m_saved, 0);
        // A copy, because SPI_SETWORKAREA takes a non-const pointer.
        RECT changed = area;
        ::SystemParametersInfoA(SPI_SETWORKAREA, 0, &changed, 0);
    }
    ~ScopedWorkArea() { ::SystemParametersInfoA(SPI_SETWORKAREA, 0, &m_saved, 0); }
    // Copying is deleted so that the saved area is written back once, by a single destructor.
    ScopedWorkArea(const ScopedWorkArea&) = delete;
    ScopedWorkArea& operator=(const ScopedWorkArea&) = delete;

private:
    RECT m_saved = {};
};

// The ".tags" file of this test program, removed before and after each test.
class SettingsTest : public MainFrameTest {
protected:
    // Built again on each call from the module path, so every helper and test names the same file.
    static std::string TagsPath() { return ModulePathWithExtension(".tags").str(); }
    // Clears the attributes first so that a read-only file can still be deleted. Both DeleteFileA
    // and RemoveDirectoryA are tried because one test puts a folder at this path. The ".bak"
    // sibling goes the same way. Failures are ignored, since usually nothing is there.
    static void RemoveTagsFile()
    {
        std::string path = TagsPath();
        ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(path.c_str());
        ::RemoveDirectoryA(path.c_str());
        ::DeleteFileA((path + ".bak").c_str());
        ::RemoveDirectoryA((path + ".bak").c_str());
    }
    // Through Win32: the path is a DOS path.
    static void WriteTagsFile(const std::string& contents)
    {
        // CREATE_ALWAYS truncates any file already there, so the new contents replace it whole.
        HANDLE file = ::CreateFileA(TagsPath().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // ASSERT_NE returns only from this helper; the test goes on and fails later on the missing
        // contents.
        ASSERT_NE(INVALID_HANDLE_VALUE, file);
        DWORD written = 0;
        ::WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
        ::CloseHandle(file);
    }
    // The file is removed before the base SetUp so that the frame the tests find already open does
    // not start from a leftover file.
    void SetUp() override
    {
        RemoveTagsFile();
        MainFrameTest::SetUp();
    }
    // The frame closes first, because its close writes the ".tags" file and the registry values.
    // Deleting them only afterwards leaves nothing for the next test.
    void TearDown() override
    {
        MainFrameTest::TearDown();
        RemoveTagsFile();
        DeleteStoredSettings();
    }

    // The settings a frame object holds before LoadSettings, then loaded from the key.
    void Reload()
    {
        // Each field goes back to its pre-load value, so any value LoadSettings rejects stays
        // visible as the default. The folder is a char buffer, emptied by its first byte.
        m_frame->m_columns.clear();
        m_frame->m_options = kFirstStartOptions;
        m_frame->m_categoryStates.clear();
        m_frame->m_currentFolder[0] = '\0';
        m_frame->LoadSettings();
    }
    // With nothing stored, LoadSettings falls back to the defaults. This also leaves the frame
    // holding them and the registry key empty.
    std::vector<ColumnDesc> DefaultColumns()
    {
        DeleteStoredSettings();
        Reload();
        return m_frame->m_columns;
    }
    // Rectangles relative to the frame window, unlike the WindowRectIn(..., nullptr) calls
    // elsewhere.
    RECT Rect(HWND hWnd) { return WindowRectIn(hWnd, *m_frame); }
    // Reads the update-UI state, which changes only when OnIdle refreshes it; a command alone does
    // not move the check mark.
    bool Checked(UINT id) { return (m_frame->UIGetState(id) & CUpdateUIBase::UPDUI_CHECKED) != 0; }
};

TEST_F(SettingsTest, FirstStartHasTheDefaultsAndTheCloseStoresThem)
{
    // The five default columns, each 100 wide.
    ASSERT_EQ(5u, m_frame->m_columns.size());
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(m_frame->m_library.GetRegistry().GetTagIdFromPath(kDefaultColumnPaths[i]),
                  m_frame->m_columns[i].tagId);
        EXPECT_EQ(100, m_frame->m_columns[i].width);
    }
    EXPECT_TRUE(kFirstStartOptions == m_frame->m_options);
    EXPECT_TRUE(m_frame->m_categoryStates.empty());
    EXPECT_STREQ("", m_frame->m_currentFolder);
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_FALSE(m_frame->IsZoomed());

    // Closing the frame is what writes the settings that are read below.
    CloseFrame();
    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, kSettingsKey, KEY_READ));
    DWORD version = 0;
    EXPECT_EQ(ERROR_SUCCESS, key.QueryDWORDValue("ver", version));
    // 1024 is the only version LoadSettings accepts; the damaged-values test shows others discard
    // everything.
    EXPECT_EQ(1024u, version);
    struct Stored {
        const char* name;
        DWORD type;
        ULONG size;
    };
    // Set0 is 40 bytes, 5 columns of 8 bytes. Set1 is 28 bytes, the one options size the loader
    // accepts (24 and 32 are rejected). Set2 is empty because there are no categories. cwd is 1
    // byte, just the terminator of the empty folder.
    const Stored stored[] = {
        {"Set0", REG_BINARY, 40}, {"Set1", REG_BINARY, 28}, {"Set2", REG_BINARY, 0}, {"cwd", REG_SZ, 1}};
    for (const Stored& s : stored) {
        DWORD type = 0;
        ULONG size = 0;
        EXPECT_EQ(ERROR_SUCCESS, key.QueryValue(s.name, &type, nullptr, &size)) << s.name;
        EXPECT_EQ(s.type, type) << s.name;
        EXPECT_EQ(s.size, size) << s.name;
    }
    // And the ".tags" file beside the program, which the next start reads.
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(TagsPath().c_str()));
}

TEST_F(SettingsTest, DamagedValuesAreIgnoredAndTheOthersKept)
{
    const std::vector<ColumnDesc> defaults = DefaultColumns();
    // Two default tags in swapped order with widths 150 and 80, so kept columns cannot be mistaken
    // for the defaults.
    const std::vector<ColumnDesc> columns = {{defaults[1].tagId, 150}, {defaults[0].tagId, 80}};
    // Differs from kFirstStartOptions in every field, so a kept or rejected Set1 is told apart
    // field by field.
    const AppOptions options = {0, 1, 0, 0, 1, 1, 3};
    const std::vector<CategoryState> categories = {{0x0202, 1}, {0x0201, 0}};
    const std::string folder = "C:\\windows";
    // 300 characters, more than the MAX_PATH buffer of m_currentFolder can hold.
    const std::string longName(300, 'a');
    // 259 characters plus the terminator fill the MAX_PATH buffer exactly: the longest folder that
    // still loads.
    const std::string longest(MAX_PATH - 1, 'b');
    // One column per registry tag is the limit; the first list is one over it, the second exactly
    // at it.
    std::vector<ColumnDesc> manyColumns(kRegistryTags + 1, {defaults[0].tagId, 90});
    std::vector<ColumnDesc> mostColumns(kRegistryTags, {defaults[0].tagId, 90});
    // One more than the 1,024 categories a start reads back.
    std::vector<CategoryState> manyCategories(1025, {0x0202, 1});
    // Widths a list cannot show (a blank list, a black header), and the bounds of those it can:
    // -1 is the list's own default.
    const INT32 widths[] = {INT_MIN, -2, -1, 0, 0x7FFF, 0x8000, INT_MAX};
    // The widths after loading. -1, 0 and 0x7FFF are kept; INT_MIN, -2, 0x8000 and INT_MAX become
    // the default 100. So the accepted range runs from -1 to 0x7FFF.
    const INT32 mended[] = {100, 100, -1, 0, 0x7FFF, 100, 100};
    std::vector<ColumnDesc> oddWidths, mendedWidths;
    for (size_t i = 0; i < sizeof widths / sizeof widths[0]; ++i) {
        // Tag ids cycle through the five defaults (i % 5), so the seven columns repeat tags; the
        // loader keeps repeated tags.
        oddWidths.push_back({defaults[i % defaults.size()].tagId, widths[i]});
        mendedWidths.push_back({defaults[i % defaults.size()].tagId, mended[i]});
    }

    // The window's placement: stored in workspace coordinates, those of the work area.
    const std::string mainWindow = kKey + "\\Main Window";
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // WPF_SETMINPOSITION makes the stored minimised position count, so {20, 30} can be checked
    // after the restore.
    auto writePlacement = [&](const RECT& normal, POINT positions = {20, 30}) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        placement.flags = WPF_SETMINPOSITION;
        placement.showCmd = SW_SHOWNORMAL;
        placement.rcNormalPosition = normal;
        placement.ptMinPosition = placement.ptMaxPosition = positions;
        WriteValue(mainWindow, "placement", REG_BINARY, &placement, sizeof(placement));
    };
    // In workspace coordinates. onScreen is the same rectangle moved by the work area's origin,
    // where the window shows in screen coordinates.
    const RECT placed = {100, 80, 900, 680};
    const RECT onScreen = {work.left + 100, work.top + 80, work.left + 900, work.top + 680};
    // The system lets no window be made smaller than this.
    const LONG minWidth = ::GetSystemMetrics(SM_CXMINTRACK);
    const LONG minHeight = ::GetSystemMetrics(SM_CYMINTRACK);
    ASSERT_LT(minWidth, 300);
    ASSERT_LT(minHeight, 200);

    // Bit flags for the values a case expects to survive; kAll = 1 | 2 | 4 | 8.
    enum Kept : unsigned { kColumns = 1, kOptions = 2, kCategories = 4, kFolder = 8, kAll = 15 };
    // Each case damages one stored value after a full good set is written; kept lists which of the
    // four loaded values survive.
    struct Case {
        const char* what;
        std::function<void()> damage;
        unsigned kept;
        std::vector<ColumnDesc> columnsAfter = {};  // when the columns are kept mended
        RECT window = {};                          // where the window comes up, when not as placed
        bool minimisedAsStored = true;             // the stored minimised position {20, 30} is taken
        // The work area begins 40 pixels in from the screen's left edge, as with a taskbar there:
        // the window must come up whole on the screen, window sized.
        bool taskbarAtLeft = false;
    };
    // A wrong, non-numeric or missing version keeps nothing (0). A value of the wrong size or type
    // loses only itself. Columns and categories must be whole 8-byte records, 12 bytes are not.
    // Options must be exactly 28 bytes. For placements: a rectangle over every coordinate fills
    // the work area, a 1 x 1 window grows to the minimum track size at its corner, and a window
    // far to the right is pulled back so that its right edge meets the work area's.
    const Case cases[] = {
        {"all values good", [] {}, kAll},
        {"another version", [&] { WriteDword(kKey, "ver", 1023); }, 0},
        {"a version that is not a number", [&] { WriteValue(kKey, "ver", REG_SZ, "1024", 5); }, 0},
        {"no version", [&] { CRegKey k; k.Open(HKEY_CURRENT_USER, kSettingsKey); ::RegDeleteValueA(k, "ver"); }, 0},
        {"columns of 12 bytes", [&] { WriteValue(kKey, "Set0", REG_BINARY, columns.data(), 12); }, kAll & ~kColumns},
        {"no columns", [&] { WriteValue(kKey, "Set0", REG_BINARY, nullptr, 0); }, kAll & ~kColumns},
        {"columns as text", [&] { WriteValue(kKey, "Set0", REG_SZ, "abcdefg", 8); }, kAll & ~kColumns},
        {"a column more than the registry has tags",
         [&] { WriteValue(kKey, "Set0", REG_BINARY, manyColumns.data(), manyColumns.size() * 8); }, kAll & ~kColumns},
        {"column widths", [&] { WriteValue(kKey, "Set0", REG_BINARY, oddWidths.data(), oddWidths.size() * 8); }, kAll,
         mendedWidths},
        {"a placement that spans every coordinate", [&] { writePlacement({INT_MIN, INT_MIN, INT_MAX, INT_MAX}); }, kAll,
         {}, work},
        {"a placement of 1 x 1", [&] { writePlacement({10, 20, 11, 21}); }, kAll, {},
         {work.left + 10, work.top + 20, work.left + 10 + minWidth, work.top + 20 + minHeight}},
        {"a window the user made small keeps its size", [&] { writePlacement({10, 20, 310, 220}); }, kAll, {},
         {work.left + 10, work.top + 20, work.left + 310, work.top + 220}},
        {"a small window with its left edge near the largest integer",
         [&] { writePlacement({INT_MAX - 10, 80, INT_MAX, 90}); }, kAll, {},
         {work.right - minWidth, work.top + 80, work.right, work.top + 80 + minHeight}},
        {"the same beside a taskbar", [&] { writePlacement({INT_MAX - 10, 80, INT_MAX, 90}); }, kAll, {},
         {0, 0, minWidth, minHeight}, true, true},
        {"minimised and maximised positions off every screen",
         [&] { writePlacement(placed, {INT_MIN, INT_MIN}); }, kAll, {}, {}, false},
        {"options of 24 bytes", [&] { WriteValue(kKey, "Set1", REG_BINARY, &options, 24); }, kAll & ~kOptions},
        {"options of 32 bytes",
         [&] {
             std::vector<BYTE> longer(32);
             memcpy(longer.data(), &options, sizeof(options));
             WriteValue(kKey, "Set1", REG_BINARY, longer.data(), 32);
         },
         kAll & ~kOptions},
        {"options as a number", [&] { WriteDword(kKey, "Set1", 0); }, kAll & ~kOptions},
        {"categories of 12 bytes", [&] { WriteValue(kKey, "Set2", REG_BINARY, categories.data(), 12); },
         kAll & ~kCategories},
        {"1,025 categories", [&] { WriteValue(kKey, "Set2", REG_BINARY, manyCategories.data(), 1025 * 8); },
         kAll & ~kCategories},
        {"a folder of 300 characters",
         [&] { WriteValue(kKey, "cwd", REG_SZ, longName.c_str(), longName.size() + 1); }, kAll & ~kFolder},
        {"a folder as bytes",
         [&] { WriteValue(kKey, "cwd", REG_BINARY, folder.c_str(), folder.size() + 1); }, kAll & ~kFolder},
    };
    // Every case starts from a clean key holding the full good set, so only its own damage differs
    // from "all values good".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteStoredSettings();
        WriteDword(kKey, "ver", 1024);
        WriteValue(kKey, "Set0", REG_BINARY, columns.data(), columns.size() * sizeof(ColumnDesc));
        WriteValue(kKey, "Set1", REG_BINARY, &options, sizeof(options));
        WriteValue(kKey, "Set2", REG_BINARY, categories.data(), categories.size() * sizeof(CategoryState));
        WriteValue(kKey, "cwd", REG_SZ, folder.c_str(), folder.size() + 1);
        writePlacement(placed);
        c.damage();
        // Reload reads only the four values; the window placement is applied separately by
        // m_stateMgr.Restore below.
        Reload();

        // The window comes up usable, and its close stores where it is.
        std::unique_ptr<ScopedWorkArea> taskbar;
        // The work area is narrowed before Restore so that the restore sees it. The unique_ptr
        // puts the old area back at the end of the iteration.
        if (c.taskbarAtLeft)
            taskbar = std::make_unique<ScopedWorkArea>(RECT{work.left + 40, work.top, work.right, work.bottom});
        m_frame->m_stateMgr.Restore();
        // A case with no window (right == 0) expects the placement as stored, moved onto the
        // screen.
        const RECT window = c.window.right ? c.window : onScreen;
        const RECT shownAt = WindowRectIn(*m_frame, nullptr);
        // Beside a taskbar only the size is fixed. The intersection with the screen equals the
        // window only when the window lies wholly on the screen.
        if (c.taskbarAtLeft) {
            RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
            RECT inside = {};
            ::IntersectRect(&inside, &shownAt, &screen);
            EXPECT_EQ(shownAt, inside);
            EXPECT_EQ(window.right - window.left, shownAt.right - shownAt.left);
            EXPECT_EQ(window.bottom - window.top, shownAt.bottom - shownAt.top);
        } else {
            EXPECT_EQ(window, shownAt);
        }
        WINDOWPLACEMENT shown = {};
        shown.length = sizeof(shown);
        ASSERT_TRUE(::GetWindowPlacement(*m_frame, &shown));
        // In the off-screen case the system moves the minimised position, so it is not checked.
        if (c.minimisedAsStored) {
            EXPECT_EQ(20, shown.ptMinPosition.x);
            EXPECT_EQ(30, shown.ptMinPosition.y);
        }
        m_frame->m_stateMgr.Store();
        WINDOWPLACEMENT stored = {};
        CRegKey key;
        ULONG size = sizeof(stored);
        ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, mainWindow.c_str(), KEY_READ));
        ASSERT_EQ(ERROR_SUCCESS, key.QueryBinaryValue("placement", &stored, &size));
        ::OffsetRect(&stored.rcNormalPosition, work.left, work.top);
        EXPECT_EQ(shownAt, stored.rcNormalPosition);

        // Columns given by the case win. Otherwise the stored columns apply when they were kept,
        // and the defaults when they were rejected.
        const std::vector<ColumnDesc>& expectedColumns =
            !c.columnsAfter.empty() ? c.columnsAfter : (c.kept & kColumns) ? columns : defaults;
        ASSERT_EQ(expectedColumns.size(), m_frame->m_columns.size());
        for (size_t i = 0; i < expectedColumns.size(); ++i) {
            EXPECT_EQ(expectedColumns[i].tagId, m_frame->m_columns[i].tagId);
            EXPECT_EQ(expectedColumns[i].width, m_frame->m_columns[i].width);
        }
        EXPECT_TRUE(((c.kept & kOptions) ? options : kFirstStartOptions) == m_frame->m_options);
        EXPECT_EQ((c.kept & kCategories) ? categories.size() : 0u, m_frame->m_categoryStates.size());
        EXPECT_EQ((c.kept & kFolder) ? folder : std::string(), m_frame->m_currentFolder);
    }

    // At the limits: a column per tag, the longest folder that fits, an expandable folder text.
    DeleteStoredSettings();
    WriteDword(kKey, "ver", 1024);
    WriteValue(kKey, "Set0", REG_BINARY, mostColumns.data(), mostColumns.size() * 8);
    WriteValue(kKey, "cwd", REG_SZ, longest.c_str(), longest.size() + 1);
    Reload();
    EXPECT_EQ(kRegistryTags, m_frame->m_columns.size());
    EXPECT_EQ(longest, m_frame->m_currentFolder);
    // REG_EXPAND_SZ is read like REG_SZ; this folder has no variables to expand.
    WriteValue(kKey, "cwd", REG_EXPAND_SZ, folder.c_str(), folder.size() + 1);
    Reload();
    EXPECT_EQ(folder, m_frame->m_currentFolder);
}

// More than a start reads back is never stored: the columns are cut to one per tag of the registry
// and the categories to 1,024, and the next start takes both.
TEST_F(SettingsTest, TheListsAreStoredCutToWhatAStartReadsBack)
{
    const std::vector<ColumnDesc> defaults = DefaultColumns();
    std::vector<ColumnDesc> columns;
    // kRegistryTags + 7 columns, each with its index as width. The width of the last column kept
    // then shows exactly where the list was cut.
    for (size_t i = 0; i < kRegistryTags + 7; ++i)
        columns.push_back({defaults[i % defaults.size()].tagId, static_cast<INT32>(i)});
    m_frame->m_columns = columns;
    // 1030 categories. Only the one at index 1023 differs, so it must be the last one stored and
    // read back.
    m_frame->m_categoryStates.assign(1030, {0x0202, 1});
    m_frame->m_categoryStates[1023].categoryId = 0x0203;
    m_frame->SaveSettings();

    CRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, key.Open(HKEY_CURRENT_USER, kSettingsKey, KEY_READ));
    const struct {
        const char* name;
        ULONG size;
    } stored[] = {{"Set0", static_cast<ULONG>(kRegistryTags * 8)}, {"Set2", 1024 * 8}};
    for (const auto& s : stored) {
        ULONG size = 0;
        EXPECT_EQ(ERROR_SUCCESS, key.QueryValue(s.name, nullptr, nullptr, &size)) << s.name;
        EXPECT_EQ(s.size, size) << s.name;
    }

    Reload();
    ASSERT_EQ(kRegistryTags, m_frame->m_columns.size());
    EXPECT_EQ(columns[kRegistryTags - 1].tagId, m_frame->m_columns.back().tagId);
    EXPECT_EQ(static_cast<INT32>(kRegistryTags - 1), m_frame->m_columns.back().width);
    ASSERT_EQ(1024u, m_frame->m_categoryStates.size());
    EXPECT_EQ(0x0203u, m_frame->m_categoryStates.back().categoryId);
}

TEST_F(SettingsTest, EverythingComesBackInASecondFrame)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder folder;
    folder.CopyFile(SamplePath(kCanonSample), "canon.jpg");
    folder.CopyFile(SamplePath(kNikonSample), "nikon.jpg");

    // Columns, options, categories and the folder as the user's work leaves them.
    std::vector<ColumnDesc> columns = {m_frame->m_columns[0], m_frame->m_columns[3]};
    columns[1].width = 140;
    m_frame->m_columns = columns;
    m_frame->m_options.bFitThumbnail = 1;
    m_frame->m_options.nLastGroup = 4;
    m_frame->m_categoryStates = {{0x0202, 1}, {0x0203, 0}};
    // lstrcpynA cuts the path at MAX_PATH characters including the terminator.
    lstrcpynA(m_frame->m_currentFolder, folder.Path().c_str(), MAX_PATH);
    // Taken after the edits, so it is the exact state the close must store.
    const AppOptions options = m_frame->m_options;

    // The window moved and resized, the preview dragged out by its caption, the folders closed.
    m_frame->SetWindowPos(nullptr, 20, 30, 1000, 650, SWP_NOZORDER | SWP_NOACTIVATE);
    POINT grip = OnCaption(m_frame->m_previewPane);
    // Dragging the caption 400 pixels left and 200 up tears the preview out of its dock.
    DragCaption(m_frame->m_previewPane, grip, {grip.x - 400, grip.y - 200});
    ASSERT_FALSE(m_frame->m_previewPane.IsDocked());
    const RECT preview = WindowRectIn(m_frame->m_previewPane, nullptr);
    PressClose(m_frame->m_folderPane);
    ASSERT_FALSE(m_frame->m_folderPane.IsWindowVisible());
    const RECT properties = Rect(m_frame->m_propertyPane);
    const RECT window = WindowRectIn(*m_frame, nullptr);
    // The close stores everything; the next CreateFrame starts from the registry and the ".tags"
    // file alone.
    CloseFrame();

    CreateFrame();
    ASSERT_EQ(2u, m_frame->m_columns.size());
    EXPECT_EQ(columns[1].tagId, m_frame->m_columns[1].tagId);
    EXPECT_EQ(140, m_frame->m_columns[1].width);
    // The restored columns reach the list control too, not just the frame's vector.
    EXPECT_EQ(2, List().GetHeader().GetItemCount());
    EXPECT_EQ(140, List().GetColumnWidth(1));
    EXPECT_TRUE(options == m_frame->m_options);
    ASSERT_EQ(2u, m_frame->m_categoryStates.size());
    EXPECT_EQ(0x0203u, m_frame->m_categoryStates[1].categoryId);
    EXPECT_EQ(0, m_frame->m_categoryStates[1].collapsed);

    EXPECT_EQ(window, WindowRectIn(*m_frame, nullptr));
    EXPECT_TRUE(m_frame->m_propertyPane.IsDocked());
    EXPECT_EQ(properties, Rect(m_frame->m_propertyPane));
    EXPECT_FALSE(m_frame->m_previewPane.IsDocked());
    EXPECT_TRUE(m_frame->m_previewPane.IsWindowVisible());
    EXPECT_EQ(preview, WindowRectIn(m_frame->m_previewPane, nullptr));
    EXPECT_FALSE(m_frame->m_folderPane.IsWindowVisible());
    // With the folders hidden, the file list starts at the frame's left edge.
    EXPECT_EQ(0, Rect(m_frame->m_fileList).left);
    // The hidden folder pane does not take the focus of a new start.
    EXPECT_EQ(static_cast<HWND>(List()), ::GetFocus());

    // The folder is selected again and listed.
    EXPECT_EQ(Lower(folder.Path()), Lower(m_frame->m_currentFolder));
    // The folder is only remembered by the restore; it is listed here to see that the two samples
    // come back.
    ASSERT_TRUE(ListFolder(m_frame->m_currentFolder));
    EXPECT_EQ(2, List().GetItemCount());
    EXPECT_NE(nullptr, TreeView_GetSelection(m_frame->m_folderPane.GetTreeCtrl()));

    // The closed folders come back docked where they were.
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_FOLDERS);
    EXPECT_TRUE(m_frame->m_folderPane.IsDocked());
    EXPECT_EQ(0, Rect(m_frame->m_folderPane).left);
    EXPECT_EQ(200, Rect(m_frame->m_folderPane).right);
}

TEST_F(SettingsTest, PanesStoredOnASmallerScreenComeBackScaled)
{
    // A layout stored on a screen half this one's size: the folders docked 300 pixels wide on the
    // left, the preview floating; written under the names the layout uses.
    const std::string mainWindow = kKey + "\\Main Window";
    const std::string panes = mainWindow + "\\0xffffffff";
    // The stored screen is half the current size in each direction, so every stored coordinate is
    // doubled. The folders' width goes from 300 to 600 and the preview's {20, 30, 170, 130}
    // becomes {40, 60, 340, 260}.
    WriteDword(kKey + "\\General", "SM_CXSCREEN", static_cast<DWORD>(::GetSystemMetrics(SM_CXSCREEN) / 2));
    WriteDword(kKey + "\\General", "SM_CYSCREEN", static_cast<DWORD>(::GetSystemMetrics(SM_CYSCREEN) / 2));
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof placement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = {10, 10, 1210, 810};
    WriteValue(mainWindow, "placement", REG_BINARY, &placement, sizeof(placement));
    // A docked record on the left side, 300 wide; the fields not set stay zero.
    sstate::DockRecord folders = {};
    folders.code = 1;
    folders.side = dockwins::CDockingSide::sLeft;
    folders.width = 300;
    folders.height = 350;
    folders.docked = 1;
    folders.visible = 1;
    WriteValue(panes, "0xfffffffd", REG_BINARY, &folders, sizeof(folders));
    // A record with only a float rectangle and visible set, so the preview comes up floating.
    sstate::DockRecord preview = {};
    preview.floatRect[0] = 20;
    preview.floatRect[1] = 30;
    preview.floatRect[2] = 170;
    preview.floatRect[3] = 130;
    preview.visible = 1;
    WriteValue(panes, "0xffffffff", REG_BINARY, &preview, sizeof(preview));

    CreateFrame();
    RECT rect = Rect(m_frame->m_folderPane);
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(600, rect.right);
    EXPECT_FALSE(m_frame->m_previewPane.IsDocked());
    EXPECT_EQ((RECT{40, 60, 340, 260}), WindowRectIn(m_frame->m_previewPane, nullptr));
    // Without a record the properties stay docked as a new window docks them.
    EXPECT_TRUE(m_frame->m_propertyPane.IsDocked());
    // With no record the properties take the new window's layout, which keeps its 300-pixel width
    // without scaling.
    EXPECT_EQ(300, Rect(m_frame->m_propertyPane).right - Rect(m_frame->m_propertyPane).left);
}

TEST_F(SettingsTest, ViewCommandsHideAndShowThePanesInPlaceWithCheckMarks)
{
    struct Case {
        UINT id;
        HWND pane;
    };
    const Case cases[] = {{ID_VIEW_FOLDERS, m_frame->m_folderPane},
                          {ID_VIEW_PROPERTIES, m_frame->m_propertyPane},
                          {ID_VIEW_THUMBNAIL, m_frame->m_previewPane}};
    for (const Case& c : cases) {
        SCOPED_TRACE(GetText(c.pane));
        // Taken before the hide, so the show can be checked to put the pane and the list back at
        // the same rectangles.
        const RECT pane = Rect(c.pane);
        const RECT list = Rect(m_frame->m_fileList);
        // An idle pass first, so the check mark reflects the pane as shown rather than a stale
        // state.
        m_frame->OnIdle();
        EXPECT_TRUE(Checked(c.id));

        m_frame->SendMessage(WM_COMMAND, c.id);
        EXPECT_FALSE(::IsWindowVisible(c.pane));
        // Hiding keeps the window alive; only its visibility changes.
        EXPECT_TRUE(::IsWindow(c.pane));
        EXPECT_TRUE(Checked(c.id));  // until the next idle pass
        m_frame->OnIdle();
        EXPECT_FALSE(Checked(c.id));

        m_frame->SendMessage(WM_COMMAND, c.id);
        EXPECT_TRUE(::IsWindowVisible(c.pane));
        EXPECT_EQ(pane, Rect(c.pane));
        EXPECT_EQ(list, Rect(m_frame->m_fileList));
        m_frame->OnIdle();
        EXPECT_TRUE(Checked(c.id));
    }
    // The folders hidden, the file list takes their room.
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_FOLDERS);
    EXPECT_EQ(0, Rect(m_frame->m_fileList).left);
}

TEST_F(SettingsTest, ClosingAPaneGivesTheFocusBackToTheWindowThatHadItBefore)
{
    HWND list = List();
    HWND tree = m_frame->m_folderPane.GetTreeCtrl();
    struct Case {
        const char* what;
        HWND before;
        HWND expected;
    };
    const Case cases[] = {
        {"from the file list", list, list},
        {"from the folder tree", tree, tree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous iteration closed the properties, so they are shown again before each case.
        if (!m_frame->m_propertyPane.IsWindowVisible())
            m_frame->SendMessage(WM_COMMAND, ID_VIEW_PROPERTIES);
        ::SetFocus(c.before);
        // An idle pass after each focus change, as a running program would have between them,
        // before the focus moves into the pane.
        m_frame->OnIdle();
        m_frame->m_propertyPane.SetFocus();
        m_frame->OnIdle();
        PressClose(m_frame->m_propertyPane);
        EXPECT_FALSE(m_frame->m_propertyPane.IsWindowVisible());
        EXPECT_EQ(c.expected, ::GetFocus());
    }
    // A window that had it and is now hidden: the frame, which hands it to the file list.
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_PROPERTIES);
    ::SetFocus(tree);
    m_frame->OnIdle();
    m_frame->m_propertyPane.SetFocus();
    m_frame->OnIdle();
    // Hiding a pane without the focus leaves the focus alone.
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_FOLDERS);
    EXPECT_TRUE(m_frame->m_propertyPane.IsChild(::GetFocus())) << ::GetFocus();
    PressClose(m_frame->m_propertyPane);
    EXPECT_EQ(list, ::GetFocus());
}

TEST_F(SettingsTest, DefaultLayoutDocksFloatingAndHiddenPanesAgain)
{
    // The frame starts with the default layout.
    const RECT properties = Rect(m_frame->m_propertyPane);
    const RECT preview = Rect(m_frame->m_previewPane);
    POINT grip = OnCaption(m_frame->m_propertyPane);
    DragCaption(m_frame->m_propertyPane, grip, {grip.x - 300, grip.y + 100});
    ASSERT_FALSE(m_frame->m_propertyPane.IsDocked());
    PressClose(m_frame->m_folderPane);
    PressClose(m_frame->m_previewPane);
    ASSERT_FALSE(m_frame->m_previewPane.IsWindowVisible());

    // The command handler returns 0.
    EXPECT_EQ(0, m_frame->SendMessage(WM_COMMAND, ID_VIEW_DEFAULT_LAYOUT));
    // Parented to the frame means docked rather than floating in a window of its own.
    for (HWND pane : {m_frame->m_folderPane.m_hWnd, m_frame->m_propertyPane.m_hWnd, m_frame->m_previewPane.m_hWnd}) {
        EXPECT_TRUE(::IsWindowVisible(pane)) << GetText(pane);
        EXPECT_EQ(static_cast<HWND>(*m_frame), ::GetParent(pane)) << GetText(pane);
    }
    RECT client;
    m_frame->GetClientRect(&client);
    // W is the client width and H the top of the status bar, the bottom of the docking area.
    const LONG W = client.right;
    const LONG H = Rect(m_frame->m_hWndStatusBar).top;
    EXPECT_EQ((RECT{0, 0, 200, H}), Rect(m_frame->m_folderPane));
    EXPECT_EQ(properties, Rect(m_frame->m_propertyPane));
    // The property pane's rectangle before the drag was already the default: 300 wide at the right
    // edge.
    EXPECT_EQ((RECT{W - 300, 0, W, properties.bottom}), properties);
    EXPECT_EQ(preview, Rect(m_frame->m_previewPane));
    // The preview sits under the properties with a 5-pixel gap and reaches down to the status bar.
    EXPECT_EQ((RECT{W - 300, properties.bottom + 5, W, H}), preview);
    // The list fills what is left between two 5-pixel splitters. With W = 1000 it runs from 205 to
    // 695.
    EXPECT_EQ((RECT{205, 0, W - 305, H}), Rect(m_frame->m_fileList));
}

TEST_F(SettingsTest, TitleEditedInTheTagsFileShowsInTheColumnHeaderAtTheNextStart)
{
    UINT32 focalLength = m_frame->m_library.GetRegistry().GetTagIdFromPath("/Exif/Photo/FocalLength");
    // Before any edit the header shows the tag's own name.
    ASSERT_EQ("FocalLength", ColumnTitle(1));
    // The close writes a ".tags" file; it is then replaced by one holding a single tag with a
    // title.
    CloseFrame();

    char id[16];
    // "0x" with 8 hex digits and a terminator takes 11 bytes, within the 16.
    snprintf(id, sizeof(id), "0x%08x", focalLength);
    WriteTagsFile(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tags><tag id=\"") + id
                  + "\"><name>/Exif/Photo/FocalLength</name><title>Lens length</title>"
                    "<description>How long the lens was</description></tag></tags>\n");

    CreateFrame();
    EXPECT_EQ("Lens length", ColumnTitle(1));
    // Tags missing from the file keep their names as titles.
    EXPECT_EQ("FileName", ColumnTitle(0));
}

// The user edits the file while the program runs: the close keeps the edit, which the next start
// shows.
TEST_F(SettingsTest, ATagsFileEditedWhileTheProgramRunsIsKept)
{
    // The first close writes the file with an empty title for every tag; the edit is made to its
    // own text.
    CloseFrame();
    const std::string written = ReadWholeFile(TagsPath());
    // Matches the exact layout the program writes, including the four-space indent, so the edit
    // changes only the title.
    const std::string entry = "<name>/Exif/Photo/FocalLength</name>\n    <title></title>";
    size_t at = written.find(entry);
    ASSERT_NE(std::string::npos, at);
    std::string edited = written;
    edited.replace(at, entry.size(), "<name>/Exif/Photo/FocalLength</name>\n    <title>Lens length</title>");

    CreateFrame();
    // The edit lands while a frame is open, as a user editing beside the running program.
    WriteTagsFile(edited);
    CloseFrame();
    // The close left the edited file byte for byte as the user wrote it.
    EXPECT_TRUE(edited == ReadWholeFile(TagsPath()));

    CreateFrame();
    EXPECT_EQ("Lens length", ColumnTitle(1));
    CloseFrame();
    // A second close, with the title now loaded, still writes nothing different.
    EXPECT_TRUE(edited == ReadWholeFile(TagsPath()));
}

// Every tag of the registry as a column, as "Select All" with "All" in the Options dialog chooses
// them, comes back at the next start with its width.
TEST_F(SettingsTest, EveryTagAsAColumnComesBack)
{
    using namespace TAVLib;
    CTagsRegistryServer& registry = m_frame->m_library.GetRegistry();
    std::vector<ColumnDesc> columns;
    for (CTagsRegNodeIterator it(registry.GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNodeTag)); it.IsValid(); it.Next()) {
        // Widths of 20 to 319, cycling by position, so a width mixed up between columns would
        // show.
        INT32 width = static_cast<INT32>(20 + columns.size() % 300);
        columns.push_back({CTagsRegistryServer::GetNodeTagId(it.GetNode()), width});
    }
    // The iterator visits every tag node, which is kRegistryTags of them.
    ASSERT_EQ(kRegistryTags, columns.size());
    m_frame->m_columns = columns;
    CloseFrame();

    CreateFrame();
    ASSERT_EQ(columns.size(), m_frame->m_columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        // ASSERT stops at the first mismatch, and the index names it, instead of reporting
        // thousands of failures.
        ASSERT_EQ(columns[i].tagId, m_frame->m_columns[i].tagId) << i;
        ASSERT_EQ(columns[i].width, m_frame->m_columns[i].width) << i;
    }
    EXPECT_EQ(static_cast<int>(kRegistryTags), List().GetHeader().GetItemCount());
}

TEST_F(SettingsTest, ATagsFileThatIsNotXmlChangesNoTitle)
{
    CloseFrame();
    // A file cut off mid-element, which no XML parser accepts.
    WriteTagsFile("<tags><tag id=\"0x0202920a\"><title>Half");

    CreateFrame();
    // The start goes on with the default titles rather than failing.
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_EQ("FocalLength", ColumnTitle(1));
}

TEST_F(SettingsTest, TheProgramKeepsWorkingWhenItsTagsFileCannotBeWritten)
{
    // A folder stands where the file would be written.
    ASSERT_TRUE(::CreateDirectoryA(TagsPath().c_str(), nullptr));
    // A change that only the registry carries to the next start.
    m_frame->m_columns[1].width = 123;
    CloseFrame();

    CreateFrame();
    EXPECT_TRUE(m_frame->IsWindowVisible());
    ASSERT_EQ(5u, m_frame->m_columns.size());
    // The registry settings still come back although the ".tags" file could not be written.
    EXPECT_EQ(123, m_frame->m_columns[1].width);
    EXPECT_EQ("FocalLength", ColumnTitle(1));
}

}  // namespace
