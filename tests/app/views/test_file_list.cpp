// The file list's control over sample files: rows only for files the library opens, cells made
// on demand, sorting by numeric, text and date columns through header clicks, columns whose tag
// is unknown, widths taken from the header, and cell texts cut to the control's buffer.
#include "app/views/file_list_ctrl.h"
#include "metadata/registry/tav_library.h"
#include "metadata/registry/value_builders.h"
#include "metadata/values/tav_values.h"
#include "shell_fixtures.h"
#include "support/gtest.h"
#include "support/registry_facts.h"
#include "support/samples.h"
#include "support/window_test.h"

#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace korvi_test;
using namespace TAVLib;

namespace {

// Holds the list as the file-list view does and answers its notifications.
class ListHost : public CWindowImpl<ListHost, CWindow, CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0>> {
public:
    DECLARE_WND_CLASS_EX("KorviListHost", 0, COLOR_WINDOW)

    explicit ListHost(std::vector<ColumnDesc>* columns) : list(columns) {}

    CFileListViewCtrl list;
    int textRequests = 0;

    BEGIN_MSG_MAP(ListHost)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        NOTIFY_CODE_HANDLER(LVN_GETDISPINFOA, OnGetDispInfo)
        NOTIFY_CODE_HANDLER(LVN_DELETEITEM, OnDeleteItem)
        NOTIFY_CODE_HANDLER(LVN_ITEMCHANGED, OnItemChanged)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        if (!list.Create(m_hWnd, rcDefault, nullptr))
            return -1;
        list.Initialize();
        return 0;
    }
    LRESULT OnSize(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        list.SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_SHOWWINDOW);
        return 0;
    }
    LRESULT OnGetDispInfo(int, LPNMHDR pnmh, BOOL&)
    {
        NMLVDISPINFOA* info = reinterpret_cast<NMLVDISPINFOA*>(pnmh);
        if (info->item.mask & LVIF_TEXT)
            ++textRequests;
        return list.OnGetDispInfo(info);
    }
    LRESULT OnDeleteItem(int, LPNMHDR pnmh, BOOL&) { return list.OnDeleteItem(reinterpret_cast<NMLISTVIEW*>(pnmh)); }
    LRESULT OnItemChanged(int, LPNMHDR pnmh, BOOL&)
    {
        list.OnItemChanged(reinterpret_cast<NMLISTVIEW*>(pnmh));
        return 0;
    }
};

// Public: the tables' actions reach the fixture.
class FileListTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        ::CoInitialize(nullptr);
        InitCommonControlsForTests();
        s_library = new CTavLibrary();
    }
    static void TearDownTestSuite()
    {
        delete s_library;
        s_library = nullptr;
        ::CoUninitialize();
    }

    void SetUp() override { KORVI_REQUIRE_SAMPLES(); }
    void TearDown() override
    {
        if (host && host->IsWindow())
            host->DestroyWindow();
    }

    UINT32 TagId(const char* path) const { return s_library->GetRegistry().GetTagIdFromPath(path); }

    // The list with one column per path ("" for a tag id of 0).
    void MakeList(const std::vector<std::string>& paths)
    {
        columns.clear();
        for (const std::string& path : paths)
            columns.push_back({path.empty() ? 0u : TagId(path.c_str()), 100});
        host = std::make_unique<ListHost>(&columns);
        RECT rect = {0, 0, 700, 400};
        ASSERT_TRUE(host->Create(nullptr, rect, "list"));
        // Shown without taking the activation from windows of tests running beside this one.
        host->ShowWindow(SW_SHOWNOACTIVATE);
        host->list.SetupColumns();
    }

    static CTavImagePtr Open(const char* path) { return s_library->ReadImage(path); }
    // Copies a sample into the folder under a name and adds its row.
    BOOL AddSample(const TempFolder& folder, const char* sample, const std::string& name)
    {
        folder.CopyFile(SamplePath(sample), name);
        return AddPath(folder.PathOf(name));
    }
    BOOL AddPath(const std::string& path)
    {
        FolderNode node = MakeFolderNode(path);
        EXPECT_TRUE(node.spParentFolder) << path;
        return host->list.AddFile(node.spParentFolder, node.relativeList, Open);
    }

    std::string Cell(int row, int column) const
    {
        CString text;
        host->list.GetItemText(row, column, text);
        return text.GetString();
    }
    std::vector<std::string> ColumnTexts(int column) const
    {
        std::vector<std::string> texts;
        for (int row = 0; row < host->list.GetItemCount(); ++row)
            texts.push_back(Cell(row, column));
        return texts;
    }
    // What the cell of a file shows: its value formatted by the library, or nothing.
    std::string ExpectedCell(const std::string& path, UINT32 tagId) const
    {
        CTavImagePtr image = Open(path.c_str());
        CTavVarPtr value = image && image->GetMetadata() ? image->GetMetadata()->GetValue(tagId) : CTavVarPtr();
        return value ? s_library->FormatTagValue(tagId, value).GetString() : "";
    }
    void ClickHeader(int column)
    {
        CHeaderCtrl header = host->list.GetHeader();
        RECT rect;
        ASSERT_TRUE(header.GetItemRect(column, &rect));
        SendClick(header, {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    int HeaderMark(int column) const
    {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        host->list.GetHeader().GetItem(column, &item);
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    }
    // Dispatches messages until the list's timer (while it fills, the fill's) has fired ticks
    // times more. A timer comes only when nothing else waits: what was waiting, drawing among it,
    // is done by then.
    bool WaitForListTimer(int ticks = 1)
    {
        QueuedMessageCounter timers(host->list, WM_TIMER);
        return PumpMessagesUntil([&timers, ticks] { return timers.Count() >= ticks; });
    }
    // Dispatches messages until the list's timer comes; beforeTick is called once it has been
    // taken from the queue, before it is dispatched.
    bool DispatchUntilListTimer(const std::function<void()>& beforeTick)
    {
        DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < 5000) {
            MSG msg;
            if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
                continue;
            }
            bool tick = msg.hwnd == host->list && msg.message == WM_TIMER;
            if (tick)
                beforeTick();
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            if (tick)
                return true;
        }
        return false;
    }

    static CTavLibrary* s_library;
    std::vector<ColumnDesc> columns;
    std::unique_ptr<ListHost> host;
};

CTavLibrary* FileListTest::s_library = nullptr;

TEST_F(FileListTest, RowsOnlyForFilesTheLibraryOpensWithTheirCells)
{
    MakeList({std::begin(kDefaultColumnPaths), std::end(kDefaultColumnPaths)});
    ASSERT_EQ(host->list.GetHeader().GetItemCount(), 5);
    TempFolder folder;
    EXPECT_TRUE(AddSample(folder, kCanonSample, "canon.jpg"));
    EXPECT_TRUE(AddSample(folder, kNikonSample, "nikon.jpg"));
    EXPECT_FALSE(AddSample(folder, kUnreadableSample, "big.tif"));
    folder.AddFile("text.jpg", "not a picture at all");
    EXPECT_FALSE(AddPath(folder.PathOf("text.jpg")));
    EXPECT_TRUE(AddSample(folder, kPngSample, "small.png"));

    ASSERT_EQ(host->list.GetItemCount(), 3);
    EXPECT_EQ(host->list.GetRecordCount(), 3);
    const char* names[] = {"canon.jpg", "nikon.jpg", "small.png"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(row, 0), names[row]);
        for (int column = 1; column < 5; ++column)
            EXPECT_EQ(Cell(row, column), ExpectedCell(folder.PathOf(names[row]), columns[column].tagId))
                << names[row] << " column " << column;
    }
    // The cells show what the files hold.
    EXPECT_FALSE(Cell(0, 1).empty());

    // The first row took the focus and the selection on its own; the others did not.
    EXPECT_EQ(host->list.GetItemState(0, LVIS_FOCUSED | LVIS_SELECTED), static_cast<UINT>(LVIS_FOCUSED | LVIS_SELECTED));
    EXPECT_EQ(host->list.GetItemState(1, LVIS_FOCUSED | LVIS_SELECTED), 0u);
    EXPECT_EQ(host->list.GetFocusedItem(), host->list.GetItemData(0));
    const FileListItem& record = host->list.GetItem(host->list.GetFocusedItem());
    EXPECT_EQ(record.arrValues.size(), 5u);
    EXPECT_EQ(ParsingName(record.spFolder, record.pidl), folder.PathOf("canon.jpg"));

    host->list.ClearAll();
    EXPECT_EQ(host->list.GetItemCount(), 0);
    EXPECT_EQ(host->list.GetRecordCount(), 0);
    EXPECT_THROW(host->list.GetItem(0), CTavException);
}

// The child of a folder whose display name is name (a new reference in *child), or nothing.
CComPtr<IShellFolder> BindChild(IShellFolder* folder, const std::string& name, CItemIDList* child = nullptr)
{
    CComPtr<IEnumIDList> items;
    if (!folder || FAILED(folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items)) || !items)
        return nullptr;
    LPITEMIDLIST item = nullptr;
    while (items->Next(1, &item, nullptr) == S_OK) {
        CItemIDList owned;
        owned.Attach(item);
        char text[kPathBufferSize];
        if (GetChildDisplayName(folder, owned, SHGDN_NORMAL, text) && name == text) {
            if (child)
                *child = owned;
            CComPtr<IShellFolder> bound;
            folder->BindToObject(owned, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&bound));
            return bound;
        }
    }
    return nullptr;
}

// Wine names the files below its Unix root item by Unix paths; they are opened by their DOS form.
TEST_F(FileListTest, FilesBelowTheUnixRootAreOpenedToo)
{
    MakeList({"/File/Main/FileName"});
    TempFolder folder("Z:\\tmp");
    folder.CopyFile(SamplePath(kCanonSample), "unix.jpg");
    CComPtr<IShellFolder> tmp = BindChild(BindChild(DesktopFolder(), "/"), "tmp");
    ASSERT_TRUE(tmp);
    CComPtr<IShellFolder> parent = BindChild(tmp, BaseName(folder.Path()));
    ASSERT_TRUE(parent);
    CItemIDList file;
    BindChild(parent, "unix.jpg", &file);
    ASSERT_FALSE(file.IsEmpty());
    EXPECT_TRUE(host->list.AddFile(parent, file, Open));
    EXPECT_EQ(Cell(0, 0), "unix.jpg");
}

TEST_F(FileListTest, EmptyListLeavesNothingFocused)
{
    MakeList({"/File/Main/FileName"});
    EXPECT_EQ(host->list.GetFocusedItem(), 0u);
}

TEST_F(FileListTest, SortsByANumericColumnWithoutValuesFirstAscendingAndLastDescending)
{
    MakeList({"/File/Main/FileName", "/Exif/Photo/FocalLength"});
    TempFolder folder;
    ASSERT_TRUE(AddSample(folder, kCanonSample, "a.jpg"));
    ASSERT_TRUE(AddSample(folder, kEmptySample, "b.jpg"));
    ASSERT_TRUE(AddSample(folder, kNikonSample, "c.jpg"));
    ASSERT_TRUE(AddSample(folder, kOlympusSample, "d.jpg"));
    ASSERT_TRUE(AddSample(folder, kEmptySample, "e.jpg"));

    // Focal lengths: a 95 mm, c 50 mm, d 23.4 mm; b and e none, first in the order of the rows.
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"b.jpg", "e.jpg", "d.jpg", "c.jpg", "a.jpg"}));
    ClickHeader(1);
    // Without values last, the two keeping their order; the others reversed.
    EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"a.jpg", "c.jpg", "d.jpg", "b.jpg", "e.jpg"}));
    // Every record still belongs to its row after the sort.
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(BaseName(ParsingName(host->list.GetItem(host->list.GetItemData(row)).spFolder,
                                       host->list.GetItem(host->list.GetItemData(row)).pidl)),
                  Cell(row, 0));
}

TEST_F(FileListTest, SortsByATextColumn)
{
    MakeList({"/Exif/Photo/FocalLength", "/File/Main/FileName"});
    TempFolder folder;
    for (const char* name : {"m.jpg", "b.jpg", "x.jpg", "a.jpg"})
        ASSERT_TRUE(AddSample(folder, kCanonSample, name));
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(1), (std::vector<std::string>{"a.jpg", "b.jpg", "m.jpg", "x.jpg"}));
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(1), (std::vector<std::string>{"x.jpg", "m.jpg", "b.jpg", "a.jpg"}));
}

// File dates show in the user's format (which need not parse back, nor sort as text): the column
// sorts by the moments themselves.
TEST_F(FileListTest, SortsADateColumnByItsValuesNotItsTexts)
{
    MakeList({"/File/Main/FileName", "/File/Main/DateLastWrite"});
    EXPECT_EQ(host->list.GetColumnSortType(1), static_cast<WORD>(LVCOLSORT_DATETIME));
    TempFolder folder;
    struct Dated {
        const char* name;
        WORD year, month, day;
    } files[] = {{"p.jpg", 2019, 9, 1}, {"q.jpg", 2020, 10, 1}, {"r.jpg", 2018, 12, 31}, {"s.jpg", 2019, 2, 28}};
    for (const Dated& f : files) {
        folder.CopyFile(SamplePath(kCanonSample), f.name);
        SYSTEMTIME time = {f.year, f.month, 0, f.day, 12, 0, 0, 0};
        FILETIME local, utc;
        ::SystemTimeToFileTime(&time, &local);
        ::LocalFileTimeToFileTime(&local, &utc);
        HANDLE file = ::CreateFileA(folder.PathOf(f.name).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                                    nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        ::SetFileTime(file, nullptr, nullptr, &utc);
        ::CloseHandle(file);
        ASSERT_TRUE(AddPath(folder.PathOf(f.name)));
    }
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"r.jpg", "s.jpg", "p.jpg", "q.jpg"}));
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"q.jpg", "p.jpg", "s.jpg", "r.jpg"}));
}

TEST_F(FileListTest, HeaderClicksToggleTheOrderAndMoveTheMark)
{
    MakeList({"/File/Main/FileName", "/Exif/Photo/FocalLength"});
    TempFolder folder;
    ASSERT_TRUE(AddSample(folder, kCanonSample, "a.jpg"));
    ASSERT_TRUE(AddSample(folder, kNikonSample, "b.jpg"));
    struct Step {
        int column;
        bool descending;
    } steps[] = {{0, false}, {0, true}, {0, false}, {1, false}, {0, false}};
    for (const Step& step : steps) {
        ClickHeader(step.column);
        EXPECT_EQ(host->list.GetSortColumn(), step.column);
        EXPECT_EQ(host->list.IsSortDescending(), step.descending);
        EXPECT_EQ(HeaderMark(step.column), step.descending ? HDF_SORTDOWN : HDF_SORTUP);
        EXPECT_EQ(HeaderMark(1 - step.column), 0);
    }
    // A right click does not sort.
    host->list.SortItems(0, true);
    HDITEMA none = {};
    NMHEADERA click = {{host->list.GetHeader(), 0, HDN_ITEMCLICKA}, 1, 1, &none};
    host->list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(host->list.GetSortColumn(), 0);
}

TEST_F(FileListTest, ClickOnAListWithOneRowOnlyShowsTheMark)
{
    MakeList({"/File/Main/FileName"});
    TempFolder folder;
    ASSERT_TRUE(AddSample(folder, kCanonSample, "a.jpg"));
    ClickHeader(0);
    EXPECT_EQ(host->list.GetSortColumn(), 0);
    EXPECT_EQ(HeaderMark(0), HDF_SORTUP);
    EXPECT_EQ(Cell(0, 0), "a.jpg");
}

TEST_F(FileListTest, UnknownTagGetsNoColumnAndTheOthersKeepTheirEntries)
{
    MakeList({"/File/Main/FileName", "", "/Exif/Photo/FocalLength"});
    ASSERT_EQ(host->list.GetHeader().GetItemCount(), 2);
    EXPECT_EQ(host->list.GetColumnEntry(0), 0);
    EXPECT_EQ(host->list.GetColumnEntry(1), 2);
    TempFolder folder;
    ASSERT_TRUE(AddSample(folder, kNikonSample, "a.jpg"));
    ASSERT_TRUE(AddSample(folder, kCanonSample, "b.jpg"));
    ASSERT_TRUE(AddSample(folder, kEmptySample, "c.jpg"));
    EXPECT_EQ(Cell(0, 1), ExpectedCell(folder.PathOf("a.jpg"), columns[2].tagId));
    EXPECT_FALSE(Cell(0, 1).empty());

    // Widths go to the entry of the column.
    ASSERT_TRUE(host->list.SetColumnWidth(1, 137));
    EXPECT_EQ(columns[2].width, 137);
    EXPECT_EQ(columns[1].width, 100);
    EXPECT_EQ(columns[0].width, 100);

    // Sorting by the second column sorts by focal length: the file without one first, then 50 mm
    // (a) before 95 mm (b).
    ClickHeader(1);
    EXPECT_EQ(ColumnTexts(0), (std::vector<std::string>{"c.jpg", "a.jpg", "b.jpg"}));
}

TEST_F(FileListTest, DraggingAColumnBorderStoresTheWidth)
{
    MakeList({"/File/Main/FileName", "/Exif/Photo/FocalLength"});
    CHeaderCtrl header = host->list.GetHeader();
    RECT rect;
    ASSERT_TRUE(header.GetItemRect(0, &rect));
    int y = (rect.top + rect.bottom) / 2;
    DragMouse(header, {rect.right, y}, {rect.right + 40, y});
    EXPECT_EQ(host->list.GetColumnWidth(0), 140);
    EXPECT_EQ(columns[0].width, 140);
    EXPECT_EQ(columns[1].width, 100);
}

TEST_F(FileListTest, ColumnsAlignNumbersRightAndLabelsLeft)
{
    MakeList({"/Exif/Photo/ISOSpeedRatings", "/Exif/Photo/Flash", "/File/Main/FileName", "/Exif/Photo/FocalLength"});
    int expected[] = {LVCFMT_RIGHT, LVCFMT_LEFT, LVCFMT_LEFT, LVCFMT_RIGHT};
    for (int column = 0; column < 4; ++column) {
        LVCOLUMNA lvc = {};
        lvc.mask = LVCF_FMT;
        ASSERT_TRUE(host->list.GetColumn(column, &lvc));
        EXPECT_EQ(lvc.fmt & LVCFMT_JUSTIFYMASK, expected[column]) << column;
        EXPECT_EQ(host->list.GetColumnSortType(column), static_cast<WORD>(LVCOLSORT_CUSTOM));
    }
}

TEST_F(FileListTest, CellTextIsCutToTheBufferAndAnEmptyBufferGetsNothing)
{
    MakeList({"/File/Main/FileName"});
    TempFolder folder;
    ASSERT_TRUE(AddSample(folder, kCanonSample, "a-long-file-name.jpg"));
    struct Case {
        int size;
        std::string expected;
    } cases[] = {{0, "########"}, {1, ""}, {4, "a-l"}, {64, "a-long-file-name.jpg"}};
    for (const Case& c : cases) {
        char buffer[80];
        std::memset(buffer, '#', sizeof(buffer));
        buffer[8] = '\0';
        NMLVDISPINFOA info = {};
        info.hdr.code = LVN_GETDISPINFOA;
        info.item.mask = LVIF_TEXT;
        info.item.lParam = static_cast<LPARAM>(host->list.GetItemData(0));
        info.item.pszText = buffer;
        info.item.cchTextMax = c.size;
        host->list.OnGetDispInfo(&info);
        EXPECT_EQ(std::string(buffer), c.expected) << c.size;
    }
    EXPECT_EQ(host->list.OnGetDispInfo(nullptr), 0);
}

TEST_F(FileListTest, SetupColumnsDropsTheRows)
{
    MakeList({"/File/Main/FileName"});
    TempFolder folder;
    ASSERT_TRUE(AddSample(folder, kCanonSample, "a.jpg"));
    ASSERT_TRUE(AddSample(folder, kCanonSample, "b.jpg"));
    host->list.SetupColumns();
    EXPECT_EQ(host->list.GetItemCount(), 0);
    EXPECT_EQ(host->list.GetRecordCount(), 0);
    EXPECT_EQ(host->list.GetHeader().GetItemCount(), 1);
    EXPECT_EQ(host->list.GetSortColumn(), -1);
}

// While a folder is read the list is drawn now and then, not for every row.
TEST_F(FileListTest, RowsAddedDuringAFillAreDrawnAFewTimesASecond)
{
    MakeList({"/File/Main/FileName", "/Exif/Photo/FocalLength"});
    ASSERT_TRUE(PumpMessagesUntil([this] { return !::GetUpdateRect(host->list, nullptr, FALSE); }));
    TempFolder folder;
    host->list.BeginFill();
    // The first row takes the focus, which is drawn at once; the next row waits for the timer.
    ASSERT_TRUE(AddSample(folder, kCanonSample, "a.jpg"));
    PumpPendingMessages();
    EXPECT_GE(host->textRequests, 2);
    host->textRequests = 0;
    ASSERT_TRUE(AddSample(folder, kNikonSample, "b.jpg"));
    int beforeTick = -1;
    ASSERT_TRUE(DispatchUntilListTimer([&] { beforeTick = host->textRequests; }));
    EXPECT_EQ(0, beforeTick) << "drawn before its time";
    EXPECT_GE(host->textRequests, 2) << "not drawn at its time";

    // Once the visible part is full, rows added below it are not drawn.
    int perPage = static_cast<int>(host->list.SendMessage(LVM_GETCOUNTPERPAGE));
    ASSERT_GT(perPage, 2);
    ASSERT_LT(perPage, 40);
    for (int i = 0; i < perPage; ++i)
        ASSERT_TRUE(AddSample(folder, kCanonSample, "page" + std::to_string(i) + ".jpg"));
    EXPECT_TRUE(PumpMessagesUntil([&] { return host->textRequests >= 2 * perPage; }, 2000));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(AddSample(folder, kCanonSample, "below" + std::to_string(i) + ".jpg"));
    host->textRequests = 0;
    ASSERT_TRUE(WaitForListTimer(2));
    EXPECT_EQ(host->textRequests, 0);

    host->list.EndFill();
    EXPECT_FALSE(host->list.IsFilling());
    host->textRequests = 0;
    host->list.UpdateWindow();
    EXPECT_GE(host->textRequests, 2 * perPage);
    EXPECT_EQ(host->list.GetItemCount(), 2 + perPage + 20);
}

// What changes the rows in view during a read is drawn at once, not when the read ends.
TEST_F(FileListTest, RowsInViewAreDrawnAgainAtOnceWhenTheyChangeDuringAFill)
{
    MakeList({"/File/Main/FileName", "/Exif/Photo/FocalLength"});
    TempFolder folder;
    host->list.BeginFill();
    int perPage = static_cast<int>(host->list.SendMessage(LVM_GETCOUNTPERPAGE));
    for (int i = 0; i < perPage + 10; ++i)
        ASSERT_TRUE(AddSample(folder, i % 2 ? kCanonSample : kNikonSample, "f" + std::to_string(100 + i) + ".jpg"));
    ASSERT_TRUE(PumpMessagesUntil([&] { return host->textRequests >= 2 * perPage; }, 2000));
    ASSERT_TRUE(WaitForListTimer());

    struct Case {
        const char* what;
        std::function<void(FileListTest&)> action;
    };
    const Case cases[] = {
        {"a sort", [](FileListTest& t) { t.ClickHeader(1); }},
        {"a column's width", [](FileListTest& t) { t.host->list.SetColumnWidth(0, 160); }},
        {"a click on a row", [](FileListTest& t) {
             RECT row = {LVIR_BOUNDS, 0, 0, 0};
             t.host->list.SendMessage(LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row));
             SendClick(t.host->list, {20, (row.top + row.bottom) / 2});
         }},
        {"the focus moved by a key", [](FileListTest& t) { t.host->list.SendMessage(WM_KEYDOWN, VK_DOWN, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(host->list.IsFilling());
        // No row focused or selected: the action alone changes the rows in view.
        host->list.SetItemState(-1, 0, LVIS_FOCUSED | LVIS_SELECTED);
        ASSERT_TRUE(WaitForListTimer());
        host->textRequests = 0;
        c.action(*this);
        PumpPendingMessages();
        EXPECT_GE(host->textRequests, 2 * (perPage - 1));
        // And nothing more until something changes again.
        ASSERT_TRUE(WaitForListTimer());
        host->textRequests = 0;
        ASSERT_TRUE(WaitForListTimer());
        EXPECT_EQ(0, host->textRequests);
    }
    host->list.EndFill();
}

TEST_F(FileListTest, AfterClearingNoColumnIsMarkedAsSorted)
{
    MakeList({"/File/Main/FileName", "/Exif/Photo/FocalLength"});
    TempFolder folder;
    ASSERT_TRUE(AddSample(folder, kCanonSample, "a.jpg"));
    ASSERT_TRUE(AddSample(folder, kNikonSample, "b.jpg"));
    ClickHeader(1);
    ClickHeader(1);
    ASSERT_EQ(HDF_SORTDOWN, HeaderMark(1));
    host->list.ClearAll();
    EXPECT_EQ(0, HeaderMark(1));
    EXPECT_EQ(-1, host->list.GetSortColumn());
    // The next sort of that column starts ascending.
    ASSERT_TRUE(AddSample(folder, kCanonSample, "c.jpg"));
    ASSERT_TRUE(AddSample(folder, kNikonSample, "d.jpg"));
    ClickHeader(1);
    EXPECT_EQ(HDF_SORTUP, HeaderMark(1));
}

// Cells of one column: no value first, then the values' order; values of different classes in a
// fixed order of classes, so that every pair compares the same way both ways round.
TEST(FileListCellOrder, EmptyCellsFirstAndMixedClassesInAFixedOrder)
{
    CTavVarPtr three = Shorts({3});
    CTavVarPtr five = Shorts({5});
    CTavVarPtr text(new CTavVarAscii());
    text->FromBytes(reinterpret_cast<const BYTE*>("abc"), 4, 4, TavLittleEndian);
    CTavVarPtr rational = Rationals<CTavVarRational>({{1, 2}});
    const CTavVar* cells[] = {nullptr, five.Get(), text.Get(), three.Get(), nullptr, rational.Get()};
    for (const CTavVar* a : cells) {
        for (const CTavVar* b : cells) {
            int ab = CFileListViewCtrl::CompareCellValues(a, b);
            int ba = CFileListViewCtrl::CompareCellValues(b, a);
            EXPECT_EQ(ab, -ba);
            if (!a && b) {
                EXPECT_EQ(ab, -1);
            }
        }
    }
    EXPECT_EQ(CFileListViewCtrl::CompareCellValues(nullptr, nullptr), 0);
    EXPECT_LT(CFileListViewCtrl::CompareCellValues(three.Get(), five.Get()), 0);
    EXPECT_NE(CFileListViewCtrl::CompareCellValues(five.Get(), text.Get()), 0);
}

}  // namespace
