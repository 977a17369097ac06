// The button tab strip over a placeholder static: the notifications it sends its parent for
// inserts, selections, mouse presses and keys (with a parent that vetoes or keeps a press from
// selecting), the tab-control messages it answers, its own WM_SETREDRAW, and what it paints.
#include "platform/tabs/dotnet_tab_ctrl.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <functional>
#include <string>
#include <vector>

using namespace korvi_test;

namespace {

// The control ID of the placeholder static. The strip must report it both in NMHDR and in
// WM_NOTIFY's wParam.
const int kStripId = 10001;

// One notification as the parent saw it, with the strip's selection at that moment.
struct Seen {
    UINT code;
    int selection;
    // Needed for EXPECT_EQ to compare whole vectors of notifications; operator<< below lets gtest
    // print a mismatch by name.
    bool operator==(const Seen& other) const { return code == other.code && selection == other.selection; }
};

std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    const char* name = seen.code == NM_CLICK          ? "NM_CLICK"
                       : seen.code == TCN_SELCHANGING ? "TCN_SELCHANGING"
                       : seen.code == TCN_SELCHANGE   ? "TCN_SELCHANGE"
                                                      : "?";
    return out << name << "@" << seen.selection;
}

typedef CDotNetButtonTabCtrl<> Strip;

// The window that owns the strip. It records every WM_NOTIFY and answers TCN_SELCHANGING and
// NM_CLICK with values each case sets.
class StripParent : public CWindowImpl<StripParent, CWindow, CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0>> {
public:
    DECLARE_WND_CLASS_EX("KorviTabStripParent", 0, COLOR_BTNFACE)

    Strip strip;
    std::vector<Seen> seen;
    // The cases show a non-zero answer stops the change after TCN_SELCHANGING, with no
    // TCN_SELCHANGE sent.
    LRESULT answerSelChanging = 0;
    // Per the cases, answering 1 stops a press or key at NM_CLICK.
    LRESULT answerClick = 0;

    BEGIN_MSG_MAP(StripParent)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        // The static spans 300 x 24 at (4, 4). Its font is set before subclassing, and the strip
        // then takes over the existing window.
        HWND placeholder = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 300, 24, m_hWnd,
                                             reinterpret_cast<HMENU>(kStripId), nullptr, nullptr);
        ::SendMessageA(placeholder, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), 0);
        // Returning -1 from WM_CREATE makes creation fail, so a failed subclass surfaces as the
        // ASSERT in SetUp.
        return strip.SubclassWindow(placeholder) ? 0 : -1;
    }
    LRESULT OnNotify(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        EXPECT_EQ(strip.m_hWnd, header->hwndFrom);
        EXPECT_EQ(static_cast<UINT_PTR>(kStripId), header->idFrom);
        EXPECT_EQ(static_cast<WPARAM>(kStripId), wParam);
        // Records the code together with the selection at this moment before answering.
        seen.push_back({header->code, strip.GetCurSel()});
        if (header->code == TCN_SELCHANGING)
            return answerSelChanging;
        if (header->code == NM_CLICK)
            return answerClick;
        return 0;
    }
};

class TabStripTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { InitCommonControlsForTests(); }

    void SetUp() override
    {
        RECT rect = {0, 0, 400, 80};
        // A 400 x 80 parent, shown without activation and painted at once.
        ASSERT_TRUE(parent.Create(nullptr, rect, "strip"));
        parent.ShowWindow(SW_SHOWNOACTIVATE);
        parent.UpdateWindow();
    }
    void TearDown() override
    {
        if (parent.IsWindow())
            parent.DestroyWindow();
    }

    void AddTabs(int count)
    {
        // Appends tabs labelled Group0, Group1, ... with item data 100, 101, .... The first one
        // becomes selected on insertion.
        for (int i = 0; i < count; ++i)
            strip().InsertItem(strip().GetItemCount(), ("Group" + std::to_string(i)).c_str(), 100 + i);
        // Clears the notifications the inserts caused, so a case's expected list covers only its
        // action.
        parent.seen.clear();
    }
    // The centre of a tab in the strip's client coordinates.
    POINT TabCentre(int index)
    {
        RECT rect = {};
        // A failed lookup is recorded, and the centre of an empty rectangle is returned.
        EXPECT_TRUE(strip().GetItemRect(index, rect));
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    Strip& strip() { return parent.strip; }
    // A key pressed while the strip has the focus; answers the strip's answer.
    int Key(UINT vk) { return static_cast<int>(strip().SendMessage(WM_KEYDOWN, vk, 1)); }

    StripParent parent;
};

TEST_F(TabStripTest, NotificationSequences)
{
    // Short names that keep the expected sequences in the table readable.
    const UINT C = TCN_SELCHANGING, S = TCN_SELCHANGE, K = NM_CLICK;
    struct Case {
        const char* what;
        int tabs;                   // tabs before the action (the first of them selected)
        LRESULT vetoSelChanging;    // the parent's answer to TCN_SELCHANGING
        LRESULT answerClick;        // and to NM_CLICK
        std::function<int(TabStripTest&)> action;  // answers what the strip answered
        // The value the action is expected to return.
        int answer;
        std::vector<Seen> seen;
        // The expected GetCurSel afterwards, -1 meaning no tab is selected.
        int selectedAfter;
    };
    const Case cases[] = {
        {"first tab of an empty strip is selected though not asked", 0, 0, 0,
         [](TabStripTest& t) { return t.strip().InsertItem(0, "File", 1, false); }, 0, {{C, -1}, {S, 0}}, 0},
        {"a later tab is not selected unless asked", 1, 0, 0,
         [](TabStripTest& t) { return t.strip().InsertItem(5, "Exif", 2, false); }, 1, {}, 0},
        {"a later tab asked to be selected", 2, 0, 0,
         [](TabStripTest& t) { return t.strip().InsertItem(2, "Xmp", 4, true); }, 2, {{C, 0}, {S, 2}}, 2},
        {"a tab inserted before the selected one keeps the selection on its tab", 2, 0, 0,
         [](TabStripTest& t) { return t.strip().InsertItem(0, "New", 9, false); }, 0, {}, 1},
        {"selecting another tab", 3, 0, 0, [](TabStripTest& t) { return t.strip().SetCurSel(2, true); }, 0,
         {{C, 0}, {S, 2}}, 2},
        {"selecting the selected tab notifies too", 3, 0, 0, [](TabStripTest& t) { return t.strip().SetCurSel(0, true); },
         0, {{C, 0}, {S, 0}}, 0},
        {"an index past the last tab notifies and keeps the selection", 3, 0, 0,
         [](TabStripTest& t) { return t.strip().SetCurSel(7, true); }, 0, {{C, 0}, {S, 0}}, 0},
        {"selecting on an empty strip notifies and selects nothing", 0, 0, 0,
         [](TabStripTest& t) { return t.strip().SetCurSel(0, true); }, -1, {{C, -1}, {S, -1}}, -1},
        {"a vetoed change", 3, 1, 0, [](TabStripTest& t) { return t.strip().SetCurSel(2, true); }, -1, {{C, 0}}, 0},
        {"a vetoed first tab stays unselected", 0, 1, 0,
         [](TabStripTest& t) { return t.strip().InsertItem(0, "File", 1, false); }, 0, {{C, -1}}, -1},
        {"selecting without notification", 3, 1, 0, [](TabStripTest& t) { return t.strip().SetCurSel(1, false); }, 0,
         {}, 1},
        {"without notification an index past the last tab changes nothing", 3, 0, 0,
         [](TabStripTest& t) { return t.strip().SetCurSel(3, false); }, -1, {}, 0},
        {"a press on a tab: NM_CLICK first, then the selection", 3, 0, 0,
         [](TabStripTest& t) {
             SendClick(t.strip(), t.TabCentre(1));
             return 0;
         },
         0, {{K, 0}, {C, 0}, {S, 1}}, 1},
        {"a press the parent answers with 1 selects nothing", 3, 0, 1,
         [](TabStripTest& t) {
             SendClick(t.strip(), t.TabCentre(2));
             return 0;
         },
         0, {{K, 0}}, 0},
        {"a press beside the tabs only clicks", 2, 0, 0,
         [](TabStripTest& t) {
             // Inside the 300-pixel strip but to the right of two tabs, so it hits no tab.
             SendClick(t.strip(), {295, 10});
             return 0;
         },
         0, {{K, 0}}, 0},
        {"a press on a tab whose selection is vetoed", 3, 1, 0,
         [](TabStripTest& t) {
             SendClick(t.strip(), t.TabCentre(2));
             return 0;
         },
         0, {{K, 0}, {C, 0}}, 0},
        {"Right: the next tab, as a press on it", 3, 0, 0, [](TabStripTest& t) { return t.Key(VK_RIGHT); }, 0,
         {{K, 0}, {C, 0}, {S, 1}}, 1},
        {"End: the last tab", 3, 0, 0, [](TabStripTest& t) { return t.Key(VK_END); }, 0, {{K, 0}, {C, 0}, {S, 2}}, 2},
        {"Left on the first tab sends nothing", 3, 0, 0, [](TabStripTest& t) { return t.Key(VK_LEFT); }, 0, {}, 0},
        {"Home on the first tab sends nothing", 3, 0, 0, [](TabStripTest& t) { return t.Key(VK_HOME); }, 0, {}, 0},
        {"Left and Home from the last tab", 3, 0, 0,
         [](TabStripTest& t) {
             // A quiet selection sends nothing, so only the two keys' notifications are recorded:
             // 2 to 1, then 1 to 0.
             t.strip().SetCurSel(2, false);
             t.Key(VK_LEFT);
             return t.Key(VK_HOME);
         },
         0, {{K, 2}, {C, 2}, {S, 1}, {K, 1}, {C, 1}, {S, 0}}, 0},
        {"Right on the last tab sends nothing", 2, 0, 0,
         [](TabStripTest& t) {
             t.strip().SetCurSel(1, false);
             return t.Key(VK_RIGHT);
         },
         0, {}, 1},
        {"a key the parent answers with 1 at NM_CLICK selects nothing", 3, 0, 1,
         [](TabStripTest& t) { return t.Key(VK_RIGHT); }, 0, {{K, 0}}, 0},
        {"a key whose selection is vetoed", 3, 1, 0, [](TabStripTest& t) { return t.Key(VK_END); }, 0,
         {{K, 0}, {C, 0}}, 0},
        {"keys on an empty strip send nothing", 0, 0, 0, [](TabStripTest& t) { return t.Key(VK_RIGHT) + t.Key(VK_END); },
         0, {}, -1},
        {"other keys are not the strip's", 3, 0, 0, [](TabStripTest& t) { return t.Key(VK_DOWN) + t.Key('A'); }, 0, {},
         0},
        {"removing every tab notifies nothing", 3, 0, 0,
         [](TabStripTest& t) {
             t.strip().DeleteAllItems(false);
             return t.strip().GetItemCount();
         },
         0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty strip emptied without a repaint; AddTabs then rebuilds it
        // with tab 0 selected.
        strip().DeleteAllItems(false);
        AddTabs(c.tabs);
        parent.answerSelChanging = c.vetoSelChanging;
        parent.answerClick = c.answerClick;
        EXPECT_EQ(c.answer, c.action(*this));
        EXPECT_EQ(c.seen, parent.seen);
        EXPECT_EQ(c.selectedAfter, strip().GetCurSel());
        // The answers are reset here because the next case's AddTabs runs before its own answers
        // are set: a leftover veto would leave its first tab unselected.
        parent.answerSelChanging = 0;
        parent.answerClick = 0;
    }
}

TEST_F(TabStripTest, AnswersTheTabControlMessagesAndTakesTheFocusOnAPress)
{
    AddTabs(3);
    strip().SetCurSel(2, false);
    EXPECT_EQ(3, strip().SendMessage(TCM_GETITEMCOUNT));
    EXPECT_EQ(2, strip().SendMessage(TCM_GETCURSEL));

    // A 4-char buffer receives the first three letters of "Group1" plus the terminator, which
    // checks that cchTextMax is honoured.
    char text[4] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    ASSERT_TRUE(strip().SendMessage(TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ("Gro", text);
    EXPECT_EQ(101, item.lParam);
    // Index 3 is past the last of three tabs, so the strip must report failure.
    EXPECT_FALSE(strip().SendMessage(TCM_GETITEMA, 3, reinterpret_cast<LPARAM>(&item)));

    ::SetFocus(parent);
    SendClick(strip(), TabCentre(0));
    EXPECT_EQ(strip().m_hWnd, ::GetFocus());
    // A mouse press reaches the strip, not the parent behind the static.
    POINT inside = TabCentre(0);
    // WM_NCHITTEST takes screen coordinates, so the tab centre is converted first.
    strip().ClientToScreen(&inside);
    EXPECT_EQ(HTCLIENT, strip().SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)));
}

TEST_F(TabStripTest, RedrawOffKeepsTheStripVisibleAndPaintsNothingUntilOn)
{
    AddTabs(2);
    strip().SetRedraw(FALSE);
    // Read from the style bits, so the strip must not clear WS_VISIBLE when redraw is turned off.
    EXPECT_TRUE(strip().GetStyle() & WS_VISIBLE);
    strip().InsertItem(2, "Later", 7, true);
    strip().UpdateWindow();
    RECT invalid;
    // With redraw off, the insert and UpdateWindow must leave no update region behind.
    EXPECT_FALSE(::GetUpdateRect(strip(), &invalid, FALSE));
    strip().SetRedraw(TRUE);
    EXPECT_TRUE(strip().IsWindowVisible());
    // Turning redraw back on must leave the strip invalidated, so the pending change is painted.
    EXPECT_TRUE(::GetUpdateRect(strip(), &invalid, FALSE));
}

// The selected tab is a button in the window colour; the rest of the strip is button face.
// Removing the tabs repaints at once only when asked.
TEST_F(TabStripTest, PaintsTheSelectedTabRaisedAndRepaintsOnRemovalWhenAsked)
{
    AddTabs(3);
    strip().SetCurSel(1, false);
    POINT selected = TabCentre(1);
    POINT unselected = TabCentre(2);
    // Above the titles, inside the tabs.
    selected.y = 2;
    unselected.y = 2;

    {
        // Scoped so that the printed copy is gone before the live screen is sampled.
        PrintedWindow printed(strip());
        EXPECT_EQ(::GetSysColor(COLOR_WINDOW), printed.At(selected.x, selected.y));
        EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), printed.At(unselected.x, unselected.y));
    }

    // Reads the live window DC, which shows what was last painted rather than a fresh rendering.
    auto onScreen = [this](POINT at) {
        HDC dc = ::GetDC(strip());
        COLORREF color = ::GetPixel(dc, at.x, at.y);
        ::ReleaseDC(strip(), dc);
        return color;
    };
    strip().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Pumps messages until the paint has actually reached the screen.
    ASSERT_TRUE(PumpMessagesUntil([&] { return onScreen(selected) == ::GetSysColor(COLOR_WINDOW); }));
    // Removing without repaint leaves the old pixels in place, which is what the next check relies
    // on.
    strip().DeleteAllItems(false);
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), onScreen(selected)) << "the old tabs stay until the next paint";
    AddTabs(3);
    strip().SetCurSel(1, false);
    // Flushes any pending paint, so the next removal is the only change to the strip.
    strip().UpdateWindow();
    strip().DeleteAllItems(true);
    // Checked with no message pumping, so the removal must have repainted the strip at once.
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), onScreen(selected));
}

}  // namespace
