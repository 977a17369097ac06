// The window-state manager: the main window's placement and the panes' dock records stored in the
// registry and restored, scaled to the screen, with damaged values refused.
#include "dock_fixture.h"

#include "platform/dock/state.h"
#include "support/registry_values.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace dock_test;
using sstate::DockRecord;
using korvi_test::WriteDword;
using korvi_test::WriteValue;

const char kTestKey[] = "Software\\KorviTests\\WindowState";
const std::string kMainWindow = std::string(kTestKey) + "\\Main Window";
const std::string kPanes = kMainWindow + "\\0xffffffff";

std::vector<BYTE> ReadValue(const std::string& key, const char* name, DWORD* type = nullptr)
{
    std::vector<BYTE> data(256);
    DWORD size = static_cast<DWORD>(data.size());
    DWORD kind = 0;
    if (::RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &kind, data.data(), &size) != ERROR_SUCCESS)
        return {};
    if (type)
        *type = kind;
    data.resize(size);
    return data;
}

RECT Screen()
{
    return {0, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

DockRecord GoodRecord()
{
    DockRecord record = {};
    record.code = 1;
    record.side = CDockingSide::sRight;
    record.pctPos = 0.25f;
    record.width = 300;
    record.height = 200;
    record.index = 1;
    record.floatRect[0] = 40;
    record.floatRect[1] = 50;
    record.floatRect[2] = 340;
    record.floatRect[3] = 350;
    record.docked = 1;
    record.visible = 1;
    return record;
}

// With ratios {2.0, 1.5} the first ratio scales x values and the second scales y values: width 300
// × 2 = 600, height 200 × 1.5 = 300, and the floating rectangle {40, 50, 340, 350} becomes {80,
// 75, 680, 525}. The relative position and the index are not scaled.
TEST(DockRecord, IsReadBackScaledByTheScreenRatios)
{
    dockwins::DockWindowState state;
    DockRecord record = GoodRecord();
    ASSERT_TRUE(sstate::ReadDockRecord(&record, sizeof(record), {2.0f, 1.5f}, Screen(), state));
    EXPECT_TRUE(state.docked);
    EXPECT_TRUE(state.visible);
    EXPECT_TRUE(state.hasPosition);
    EXPECT_EQ(CDockingSide::sRight, int(state.position.side));
    EXPECT_EQ(600u, state.position.width);
    EXPECT_EQ(300u, state.position.height);
    EXPECT_FLOAT_EQ(0.25f, state.position.pctPos);
    EXPECT_EQ(1u, state.position.index);
    EXPECT_EQ((RECT{80, 75, 680, 525}), state.floatRect);

    // Products are truncated toward zero.
    record.width = 301;
    // 301 × 0.5 = 150.5 is stored as 150.
    ASSERT_TRUE(sstate::ReadDockRecord(&record, sizeof(record), {0.5f, 1.0f}, Screen(), state));
    EXPECT_EQ(150u, state.position.width);

    // A hidden pane keeps where it was docked; no code: no place to dock.
    record = GoodRecord();
    record.visible = 0;
    // An empty ratio pair leaves sizes as stored, as the 300-pixel floating width kept below
    // shows. The record is accepted with visible 0: state.docked comes back false while the
    // position is kept, so the pane can be docked there again later.
    ASSERT_TRUE(sstate::ReadDockRecord(&record, sizeof(record), {}, Screen(), state));
    EXPECT_FALSE(state.docked);
    EXPECT_FALSE(state.visible);
    EXPECT_TRUE(state.hasPosition);
    // Code 0 clears hasPosition, and the side is then not checked. A side of 77 is otherwise
    // refused, as the side of 4 in the next test is.
    record.code = 0;
    record.side = 77;  // not looked at
    ASSERT_TRUE(sstate::ReadDockRecord(&record, sizeof(record), {}, Screen(), state));
    EXPECT_FALSE(state.docked);
    EXPECT_FALSE(state.hasPosition);

    // A floating rectangle off the screen comes back onto it; an empty one means none.
    record = GoodRecord();
    RECT screen = Screen();
    // The stored rectangle lies 500 to 800 pixels past the right edge. It comes back as its
    // 300-pixel width ending at screen.right, with its top and bottom unchanged.
    record.floatRect[0] = screen.right + 500;
    record.floatRect[2] = screen.right + 800;
    ASSERT_TRUE(sstate::ReadDockRecord(&record, sizeof(record), {}, screen, state));
    EXPECT_EQ((RECT{screen.right - 300, 50, screen.right, 350}), state.floatRect);
    // An all-zero rectangle is accepted and read back as an empty floatRect, not refused.
    std::memset(record.floatRect, 0, sizeof(record.floatRect));
    ASSERT_TRUE(sstate::ReadDockRecord(&record, sizeof(record), {}, screen, state));
    EXPECT_TRUE(::IsRectEmpty(&state.floatRect));
}

// Each case damages one field of a good record, or shortens the size passed. state.visible is set
// before the call and checked after it, to show that a refused record changes nothing in the
// state, not even the fields read before the bad one.
TEST(DockRecord, DamagedRecordsAreRefusedWhole)
{
    const RECT screen = Screen();
    struct Case {
        const char* what;
        void (*damage)(DockRecord&);
        DWORD size;
    };
    const Case cases[] = {
        {"one byte short", [](DockRecord&) {}, sizeof(DockRecord) - 1},
        {"an unknown side", [](DockRecord& r) { r.side = 4; }, sizeof(DockRecord)},
        {"a bar index out of range", [](DockRecord& r) { r.bar = 1000; }, sizeof(DockRecord)},
        {"a relative position past the end", [](DockRecord& r) { r.pctPos = 1.5f; }, sizeof(DockRecord)},
        {"a relative position that is no number",
         [](DockRecord& r) { r.pctPos = std::numeric_limits<float>::quiet_NaN(); }, sizeof(DockRecord)},
        {"a width of 0", [](DockRecord& r) { r.width = 0; }, sizeof(DockRecord)},
        {"a width wider than the screen", [](DockRecord& r) { r.width = 100000; }, sizeof(DockRecord)},
        {"a height of 2^32 - 1", [](DockRecord& r) { r.height = 0xFFFFFFFFu; }, sizeof(DockRecord)},
        {"an inside-out floating rectangle", [](DockRecord& r) { r.floatRect[2] = 10; }, sizeof(DockRecord)},
        {"a floating rectangle larger than the screen", [](DockRecord& r) { r.floatRect[3] = 90000; },
         sizeof(DockRecord)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DockRecord record = GoodRecord();
        c.damage(record);
        // The buffer is one byte longer than the record, so every size passed stays inside it.
        std::vector<BYTE> bytes(sizeof(record) + 1);
        std::memcpy(bytes.data(), &record, sizeof(record));
        dockwins::DockWindowState state;
        state.visible = true;
        EXPECT_FALSE(sstate::ReadDockRecord(bytes.data(), c.size, {}, screen, state));
        EXPECT_TRUE(state.visible);  // untouched
    }
    DockRecord record = GoodRecord();
    dockwins::DockWindowState state;
    // A size one byte longer than the record is refused as well: only the exact size is read.
    EXPECT_FALSE(sstate::ReadDockRecord(&record, sizeof(record) + 1, {}, screen, state));
    // Scaled past the screen.
    EXPECT_FALSE(sstate::ReadDockRecord(&record, sizeof(record), {1000.0f, 1.0f}, screen, state));
}

// Ids are printed as unsigned 32-bit lowercase hex, so -3 becomes 0xfffffffd. A group hands out
// ids from -1 downward in order of Add.
TEST(StateIds, AreNamedInLowerCaseHexadecimalFromMinusOneDown)
{
    EXPECT_EQ("0xffffffff", sstate::IdName(-1).str());
    EXPECT_EQ("0xfffffffd", sstate::IdName(-3).str());
    sstate::CDockingWindowStateGroup group;
    TestPane a, b;
    EXPECT_EQ(-1, group.Add(a));
    EXPECT_EQ(-2, group.Add(b));
}

// A frame whose state is stored under a test key and restored into a second frame, as the next
// start of a program would.
class WindowStateTest : public DockingTest {
protected:
    // The key is cleared before the frame is built, so state left by an earlier run that stopped
    // early is not restored.
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
        DockingTest::SetUp();
    }
    // The second frame is destroyed before the base teardown, and the key is deleted last, also
    // when a test failed halfway.
    void TearDown() override
    {
        if (second && second->m_hWnd)
            second->DestroyWindow();
        DockingTest::TearDown();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestKey);
    }

    // The order of Add fixes the ids: preview -1, properties -2, folders -3. Storing and restoring
    // both go through here, so each record lands on the pane it came from. Initialize runs before
    // the group is added.
    static void Manage(sstate::CWindowStateMgr& manager, DockFrame& target)
    {
        auto panes = std::make_unique<sstate::CDockingWindowStateGroup>();
        panes->Add(target.preview);
        panes->Add(target.properties);
        panes->Add(target.folders);
        manager.Initialize(kTestKey, target, SW_SHOWNOACTIVATE);
        manager.Add(std::move(panes));
    }
    void StoreFirst()
    {
        sstate::CWindowStateMgr manager;
        Manage(manager, frame);
        ASSERT_TRUE(manager.Store());
    }
    // A new frame, hidden and docked as a new window is, restored from the key.
    DockFrame& RestoreSecond()
    {
        second = std::make_unique<DockFrame>();
        RECT rect = {0, 0, 900, 700};
        second->Create(nullptr, rect, "Docking again");
        EXPECT_FALSE(second->IsWindowVisible());
        sstate::CWindowStateMgr manager;
        Manage(manager, *second);
        EXPECT_TRUE(manager.Restore());
        return *second;
    }
    RECT RectIn(DockFrame& f, HWND hWnd) { return korvi_test::WindowRectIn(hWnd, f); }

    // Held here so TearDown can destroy it when an assertion ends a test early.
    std::unique_ptr<DockFrame> second;
};

TEST_F(WindowStateTest, LayoutComesBackInASecondFrame)
{
    // The placement stored is {30, 40} with size 1000 × 650, so the restored frame must cover {30,
    // 40, 1030, 690}.
    frame.ShowWindow(SW_SHOWNA);
    frame.SetWindowPos(nullptr, 30, 40, 1000, 650, SWP_NOZORDER | SWP_NOACTIVATE);
    Measure();
    // The properties' bar dragged 50 pixels wider, the preview floating, the folders hidden.
    korvi_test::DragMouse(frame, {W - 303, 100}, {W - 353, 100});
    RECT floating = {120, 130, 420, 380};
    frame.preview.Float(&floating);
    frame.folders.SendMessage(WM_CLOSE);
    ASSERT_FALSE(frame.folders.IsWindowVisible());
    StoreFirst();

    // The names below the key.
    DWORD type = 0;
    // The screen size is stored as a DWORD under General, the placement as a binary
    // WINDOWPLACEMENT, and one record of exactly sizeof(DockRecord) per pane under the id names.
    EXPECT_EQ(sizeof(DWORD), ReadValue(std::string(kTestKey) + "\\General", "SM_CXSCREEN", &type).size());
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
    EXPECT_EQ(sizeof(WINDOWPLACEMENT), ReadValue(kMainWindow, "placement", &type).size());
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), type);
    for (const char* pane : {"0xffffffff", "0xfffffffe", "0xfffffffd"})
        EXPECT_EQ(sizeof(DockRecord), ReadValue(kPanes, pane).size()) << pane;
    // The first frame is gone before the second is built, as in a new start of the program.
    frame.DestroyWindow();

    DockFrame& again = RestoreSecond();
    EXPECT_TRUE(again.IsWindowVisible());
    EXPECT_EQ((RECT{30, 40, 1030, 690}), ScreenRect(again));
    EXPECT_TRUE(again.properties.IsDocked());
    // The drag widened the properties' bar from 300 to 350 pixels, and the restored bar keeps 350.
    EXPECT_EQ(350, RectIn(again, again.properties).right - RectIn(again, again.properties).left);
    EXPECT_FALSE(again.preview.IsDocked());
    EXPECT_TRUE(again.preview.IsWindowVisible());
    EXPECT_EQ(floating, ScreenRect(again.preview));
    // Hidden it stays, and knows where it was docked.
    EXPECT_FALSE(again.folders.IsWindowVisible());
    EXPECT_FALSE(again.folders.IsDocked());
    // Toggling docks the folders where the record says: the left bar, 200 pixels wide.
    again.folders.Toggle();
    EXPECT_TRUE(again.folders.IsDocked());
    EXPECT_EQ(0, RectIn(again, again.folders).left);
    EXPECT_EQ(200, RectIn(again, again.folders).right);
}

TEST_F(WindowStateTest, PanesStackedInOneBarComeBackInTheirOrder)
{
    // The properties moved below the preview, then stored.
    frame.DockWindow(frame.properties, CDockingSide(CDockingSide::sRight), 0, 1.0f, 300, 250);
    // Preview and properties now share the right bar at index 0, with the properties at relative
    // position 1.0, that is, below the preview.
    ASSERT_LT(Rect(frame.preview).top, Rect(frame.properties).top);
    const RECT preview = Rect(frame.preview);
    const RECT properties = Rect(frame.properties);
    StoreFirst();

    DockFrame& again = RestoreSecond();
    EXPECT_EQ(preview, RectIn(again, again.preview));
    EXPECT_EQ(properties, RectIn(again, again.properties));
}

TEST_F(WindowStateTest, PaneSizesFollowTheChangeOfScreenSize)
{
    // Small enough for the stored screen.
    frame.SetWindowPos(nullptr, 0, 0, 600, 450, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT floating = {50, 60, 250, 260};
    frame.preview.Float(&floating);
    StoreFirst();
    // Stored on a screen half as wide and half as high as this one.
    DWORD halfWidth = static_cast<DWORD>(::GetSystemMetrics(SM_CXSCREEN) / 2);
    DWORD halfHeight = static_cast<DWORD>(::GetSystemMetrics(SM_CYSCREEN) / 2);
    std::string general = std::string(kTestKey) + "\\General";
    WriteDword(general, "SM_CXSCREEN", halfWidth);
    WriteDword(general, "SM_CYSCREEN", halfHeight);
    frame.DestroyWindow();

    DockFrame& again = RestoreSecond();
    DockingPosition position;
    ASSERT_TRUE(again.properties.GetDockingPosition(position));
    EXPECT_EQ(600u, position.width);
    ASSERT_TRUE(again.folders.GetDockingPosition(position));
    EXPECT_EQ(400u, position.width);
    EXPECT_EQ((RECT{100, 120, 500, 520}), ScreenRect(again.preview));
}

TEST_F(WindowStateTest, AMaximisedWindowComesBackMaximised)
{
    frame.ShowWindow(SW_SHOWMAXIMIZED);
    StoreFirst();
    std::vector<BYTE> stored = ReadValue(kMainWindow, "placement");
    ASSERT_EQ(sizeof(WINDOWPLACEMENT), stored.size());
    WINDOWPLACEMENT placement;
    std::memcpy(&placement, stored.data(), sizeof(placement));
    // A maximised window is stored with WPF_RESTORETOMAXIMIZED and SW_SHOWMAXIMIZED, which is what
    // brings the second frame back zoomed.
    EXPECT_EQ(static_cast<UINT>(WPF_RESTORETOMAXIMIZED), placement.flags);
    EXPECT_EQ(static_cast<UINT>(SW_SHOWMAXIMIZED), placement.showCmd);
    frame.DestroyWindow();

    DockFrame& again = RestoreSecond();
    EXPECT_TRUE(again.IsZoomed());
    EXPECT_TRUE(again.folders.IsDocked());
}

TEST_F(WindowStateTest, PlacementOffTheScreenIsMovedBackOntoIt)
{
    frame.SetWindowPos(nullptr, 30, 40, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    frame.ShowWindow(SW_SHOWNA);
    StoreFirst();
    frame.DestroyWindow();
    std::vector<BYTE> stored = ReadValue(kMainWindow, "placement");
    ASSERT_EQ(sizeof(WINDOWPLACEMENT), stored.size());
    WINDOWPLACEMENT placement;
    std::memcpy(&placement, stored.data(), sizeof(placement));
    RECT screen = Screen();
    // The normal rectangle is moved 4000 pixels past the right edge and 3000 pixels above the top,
    // keeping its 800 × 600 size. The restore keeps the size and moves the window inside the
    // screen.
    placement.rcNormalPosition = {screen.right + 4000, -3000, screen.right + 4800, -2400};
    WriteValue(kMainWindow, "placement", REG_BINARY, &placement, sizeof(placement));

    DockFrame& again = RestoreSecond();
    RECT rect = ScreenRect(again);
    EXPECT_EQ(800, rect.right - rect.left);
    EXPECT_EQ(600, rect.bottom - rect.top);
    EXPECT_LE(rect.right, screen.right);
    EXPECT_GE(rect.top, screen.top);
    EXPECT_TRUE(again.IsWindowVisible());
}

TEST_F(WindowStateTest, WithoutAUsablePlacementTheWindowShowsByDefaultAndThePanesKeepTheirDocking)
{
    frame.ShowWindow(SW_SHOWNA);
    frame.SetWindowPos(nullptr, 30, 40, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    // The folders are hidden when stored. If the pane records were read they would come back
    // hidden, so a visible docked folders pane shows that the records were skipped.
    frame.folders.SendMessage(WM_CLOSE);
    StoreFirst();
    frame.DestroyWindow();
    std::vector<BYTE> good = ReadValue(kMainWindow, "placement");
    ASSERT_EQ(sizeof(WINDOWPLACEMENT), good.size());

    struct Case {
        const char* what;
        DWORD type;
        std::vector<BYTE> data;
    };
    // A WINDOWPLACEMENT is 44 bytes, so these cases cover one byte short and one byte long. The
    // length field at offset 0 is set to 40, the type is changed to REG_SZ, and the normal
    // rectangle is turned inside out.
    std::vector<BYTE> shorter(good.begin(), good.end() - 1);
    std::vector<BYTE> longer = good;
    longer.push_back(0);
    std::vector<BYTE> badLength = good;
    badLength[0] = 40;
    std::vector<BYTE> insideOut = good;
    WINDOWPLACEMENT* p = reinterpret_cast<WINDOWPLACEMENT*>(insideOut.data());
    p->rcNormalPosition.right = p->rcNormalPosition.left - 10;
    const Case cases[] = {
        {"43 bytes", REG_BINARY, shorter},
        {"45 bytes", REG_BINARY, longer},
        {"a length field of 40", REG_BINARY, badLength},
        {"not binary", REG_SZ, good},
        {"an inside-out rectangle", REG_BINARY, insideOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteValue(kMainWindow, "placement", c.type, c.data.data(), c.data.size());
        // RestoreSecond replaces second. Destroying the previous frame at the end of each pass
        // keeps one frame alive at a time.
        DockFrame& again = RestoreSecond();
        EXPECT_TRUE(again.IsWindowVisible());
        RECT rect = ScreenRect(again);
        // With the placement refused, the frame keeps the rectangle it was created with and is
        // still shown.
        EXPECT_EQ((RECT{0, 0, 900, 700}), rect);
        // The records are not used: the folders stay docked as the new window docked them.
        EXPECT_TRUE(again.folders.IsDocked());
        EXPECT_TRUE(again.folders.IsWindowVisible());
        second->DestroyWindow();
    }
}

TEST_F(WindowStateTest, APaneWithoutARecordKeepsItsDockingAndAHiddenOneIsShown)
{
    frame.ShowWindow(SW_SHOWNA);
    StoreFirst();
    frame.DestroyWindow();
    HKEY panes = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, kPanes.c_str(), 0, KEY_WRITE, &panes));
    ::RegDeleteValueA(panes, "0xfffffffd");  // the folders'
    ::RegCloseKey(panes);
    DockRecord damaged = GoodRecord();
    // Side 9 makes ReadDockRecord refuse this one record. Unlike a bad placement, this does not
    // stop the other records or fail Restore.
    damaged.side = 9;
    WriteValue(kPanes, "0xffffffff", REG_BINARY, &damaged, sizeof(damaged));  // the preview's

    second = std::make_unique<DockFrame>();
    RECT rect = {0, 0, 900, 700};
    second->Create(nullptr, rect, "Docking again");
    // Before the restore the preview is hidden and out of its bar.
    second->preview.Hide();
    sstate::CWindowStateMgr manager;
    Manage(manager, *second);
    ASSERT_TRUE(manager.Restore());
    EXPECT_TRUE(second->folders.IsDocked());
    EXPECT_TRUE(second->properties.IsDocked());
    EXPECT_TRUE(second->preview.IsWindowVisible());
}

}  // namespace
