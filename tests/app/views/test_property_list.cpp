// The property list over a real list box, its owner-draw messages reflected back to it by the
// host as the main frame does: collapsing and expanding categories, the margin, the divider and the
// keys through real mouse and key messages, what it paints, and the items themselves.
#include "app/views/property_list.h"
#include "property_test_support.h"
#include "support/gtest.h"
#include "support/scoped_override.h"
#include "support/window_test.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace korvi_test;
using namespace property_test;

namespace {

// Control id given to the list box; the notify handler checks every header's idFrom against it,
// and the hand-built DRAWITEMSTRUCT and DELETEITEMSTRUCT messages carry it as their control id.
const int kListId = 10006;
// The divider is counted from the margin's right edge, so every client x for the divider's column
// is kMargin plus GetDivider(), as in DividerColumn.
const int kMargin = CPropertyListCtrl::kMarginWidth;

// Public: the tables' actions reach the fixture.
class PropertyListTest : public ::testing::Test {
public:
    // Common controls are set up once for the whole suite, before any fixture creates windows.
    static void SetUpTestSuite() { InitCommonControlsForTests(); }

    // Each test gets a fresh host and list box, so no state carries from one test to the next.
    void SetUp() override
    {
        RECT rect = {0, 0, 320, 360};
        ASSERT_TRUE(host.Create(nullptr, rect, "property list"));
        // LBS_OWNERDRAWVARIABLE makes the list box ask its parent to measure and draw each row,
        // which the host reflects back to the control. LBS_NOTIFY makes it report clicks and
        // selection changes. LBS_NOINTEGRALHEIGHT keeps the 300-pixel height exact, so the area
        // below the last row can be painted and sampled.
        HWND listBox = ::CreateWindowExA(
            WS_EX_STATICEDGE, "LISTBOX", "",
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY,
            10, 10, 260, 300, host, reinterpret_cast<HMENU>(kListId), nullptr, nullptr);
        // Subclassing routes the list box's messages through CPropertyListCtrl; everything below
        // depends on this succeeding.
        ASSERT_TRUE(list.SubclassWindow(listBox));
        // The painted tests rely on this style: the margin drawn in the caption colour, and the
        // expand boxes inside the margin.
        list.SetListStyle(PLS_EXPANDERMARGIN | PLS_CAPTIONLOOK);
        // The host is shown without being activated, and the focus is then put on the list. The
        // selection colour in the painted tests depends on which window holds the focus.
        host.ShowWindow(SW_SHOWNOACTIVATE);
        list.SetFocus();
        // Notifications and measurements recorded while the windows were being created are
        // dropped, so each test sees only what it causes itself.
        host.Clear();
    }
    void TearDown() override
    {
        // This guards against the case where Create failed in SetUp and there is no window to
        // destroy.
        if (host.IsWindow())
            host.DestroyWindow();
    }

    // "A:a1,a2|B:b1" - categories with their tag rows; a name before the first ':' group without
    // one is a tag row of no category.
    void Fill(const std::string& layout)
    {
        // Example: "x0|A:a1,a2|B:b1|C:" adds tag row x0, category A with a1 and a2, category B
        // with b1, then category C with no rows. The final substr with npos takes the rest of the
        // string after the last '|'.
        size_t start = 0;
        while (start <= layout.size()) {
            size_t end = layout.find('|', start);
            std::string group = layout.substr(start, end == std::string::npos ? std::string::npos : end - start);
            size_t colon = group.find(':');
            std::string tags = group;
            // Only a group containing ':' adds a category; the text after the colon becomes its
            // comma list of tag rows.
            if (colon != std::string::npos) {
                ASSERT_TRUE(list.AddItem(new CountedCategory(counters, group.substr(0, colon).c_str())));
                tags = group.substr(colon + 1);
            }
            size_t from = 0;
            // An empty tag list, as in "C:" or an empty layout, adds no rows; without this check,
            // one row with an empty name would be added.
            while (!tags.empty() && from <= tags.size()) {
                size_t comma = tags.find(',', from);
                std::string name = tags.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                // Each tag row's value is "value of " followed by its name, for example "value of
                // a1".
                ASSERT_TRUE(list.AddItem(new CountedItem(counters, name.c_str(), ("value of " + name).c_str())));
                if (comma == std::string::npos)
                    break;
                from = comma + 1;
            }
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        // The fill's own notifications and measurements are cleared, so a test's expectations
        // count only its actions.
        host.Clear();
    }
    // Row names joined by single spaces in row order, with "?" for a row that has no property.
    // This is the string the cases compare against.
    std::string Rows() const
    {
        std::string rows;
        for (int row = 0; row < list.GetCount(); ++row) {
            IProperty* item = list.GetProperty(row);
            rows += (rows.empty() ? "" : " ") + std::string(item ? item->GetName() : "?");
        }
        return rows;
    }
    // Only rows currently in the list are searched, so the name of a row hidden by a collapsed
    // category gives null.
    IProperty* Named(const char* name) const
    {
        for (int row = 0; row < list.GetCount(); ++row) {
            if (std::string(list.GetProperty(row)->GetName()) == name)
                return list.GetProperty(row);
        }
        return nullptr;
    }
    bool Expanded(const char* name) const
    {
        // The cast assumes the named row is a category.
        return static_cast<CCategoryProperty*>(Named(name))->IsExpanded() != FALSE;
    }
    RECT RowRect(const char* name) const
    {
        RECT rect = {};
        // FindItem turns the property into its current row index, so the rectangle follows rows
        // moved by collapsing and expanding.
        list.GetItemRect(list.FindItem(Named(name)), &rect);
        return rect;
    }
    POINT InRow(const char* name, int x) const
    {
        RECT rect = RowRect(name);
        // The vertical middle of the row at the given x, such as 5 for the margin or 40 for the
        // name.
        return {x, (rect.top + rect.bottom) / 2};
    }
    void Press(UINT message, POINT at, WPARAM keys = MK_LBUTTON)
    {
        // By default the left button is reported as down; releases pass 0 for no buttons.
        list.SendMessage(message, keys, MAKELPARAM(at.x, at.y));
    }
    void Key(UINT vk)
    {
        // A lParam of 1 is a repeat count of one. The key-up value also sets bits 30 and 31, the
        // previous-state and transition flags that Windows sets on a key release.
        list.SendMessage(WM_KEYDOWN, vk, 1);
        list.SendMessage(WM_KEYUP, vk, 0xC0000001);
    }
    // The client x of the divider's column, which the WM_SETCURSOR check in the divider test uses.
    int DividerColumn() const { return kMargin + list.GetDivider(); }

    // The host reflects owner-draw messages back to the list. It records notifications and
    // measured item data, and gives the answer to click notifications.
    ReflectingHost host;
    CPropertyListCtrl list;
    // Shared by every CountedItem and CountedCategory that Fill creates: how many were deleted and
    // how many names were drawn.
    ItemCounters counters;
};

TEST_F(PropertyListTest, CollapseAndExpandMoveTheRowsAndNotify)
{
    // Short names that keep the expected notification lists readable.
    const UINT C = PLN_COLLAPSED, E = PLN_EXPANDED;
    // x0 is a tag row before any category; C is a category with no rows of its own.
    const char* kLayout = "x0|A:a1,a2,a3|B:b1|C:";
    struct Case {
        const char* what;
        const char* selectBefore;  // null: no selection
        std::function<BOOL(PropertyListTest&)> action;
        BOOL answer;
        const char* rows;
        std::vector<UINT> notifications;
        const char* selectedAfter;  // null: none
    };
    const Case cases[] = {
        {"collapse takes the rows up to the next category", nullptr,
         [](PropertyListTest& t) { return t.list.CollapseItem(t.Named("A")); }, TRUE, "x0 A B b1 C", {C}, nullptr},
        {"expand puts them back in their order", nullptr,
         [](PropertyListTest& t) {
             t.list.CollapseItem(t.Named("A"));
             return t.list.ExpandItem(t.Named("A"));
         },
         TRUE, "x0 A a1 a2 a3 B b1 C", {C, E}, nullptr},
        {"the last category with rows", nullptr, [](PropertyListTest& t) { return t.list.CollapseItem(t.Named("B")); },
         TRUE, "x0 A a1 a2 a3 B C", {C}, nullptr},
        {"expanding an expanded category inserts nothing and notifies", nullptr,
         [](PropertyListTest& t) { return t.list.ExpandItem(t.Named("A")); }, TRUE, "x0 A a1 a2 a3 B b1 C", {E},
         nullptr},
        {"collapsing a collapsed one likewise", nullptr,
         [](PropertyListTest& t) {
             t.list.CollapseItem(t.Named("C"));
             return t.list.CollapseItem(t.Named("C"));
         },
         TRUE, "x0 A a1 a2 a3 B b1 C", {C, C}, nullptr},
        {"collapsing the category of the selected row sends no selection change", "a2",
         [](PropertyListTest& t) { return t.list.CollapseItem(t.Named("A")); }, TRUE, "x0 A B b1 C", {C}, nullptr},
        {"a selection below the collapsed rows stays on its row", "b1",
         [](PropertyListTest& t) { return t.list.CollapseItem(t.Named("A")); }, TRUE, "x0 A B b1 C", {C}, "b1"},
        {"a tag row is no category", nullptr, [](PropertyListTest& t) { return t.list.CollapseItem(t.Named("a1")); },
         FALSE, "x0 A a1 a2 a3 B b1 C", {}, nullptr},
        {"null", nullptr, [](PropertyListTest& t) { return t.list.ExpandItem(nullptr); }, FALSE,
         "x0 A a1 a2 a3 B b1 C", {}, nullptr},
        {"a category that stands in no row does not act on row 0", nullptr,
         [](PropertyListTest& t) {
             // A category built on the stack that no row holds. Both calls must answer FALSE and
             // leave the rows as they are, rather than acting on some row.
             CCategoryProperty outside("outside", 0);
             return t.list.CollapseItem(&outside) || t.list.ExpandItem(&outside);
         },
         FALSE, "x0 A a1 a2 a3 B b1 C", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the list frees its items, as the next test checks, so each case starts from the
        // same freshly filled layout.
        list.ResetContent();
        Fill(kLayout);
        if (c.selectBefore)
            list.SetCurSel(list.FindItem(Named(c.selectBefore)));
        EXPECT_EQ(c.answer, c.action(*this));
        EXPECT_EQ(c.rows, Rows());
        EXPECT_EQ(c.notifications, host.PropertyNotifications());
        // With no selection, GetCurSel gives -1 and the case expects no property back, shown as
        // "-".
        IProperty* selected = list.GetProperty(list.GetCurSel());
        EXPECT_EQ(std::string(c.selectedAfter ? c.selectedAfter : "-"), selected ? selected->GetName() : "-");
    }
}

TEST_F(PropertyListTest, ItemsAreFreedWithTheirRowsAndWithTheCategoryThatHoldsThem)
{
    Fill("A:a1,a2|B:b1");
    // Collapsing takes a1 and a2 out of the rows while A keeps them, so nothing is deleted yet.
    list.CollapseItem(Named("A"));
    EXPECT_EQ(0, counters.deleted) << "collapsing frees nothing";
    list.ResetContent();
    EXPECT_EQ(0, list.GetCount());
    // 5 = A, a1, a2, B and b1. The rows a1 and a2, hidden inside collapsed A, are freed together
    // with A.
    EXPECT_EQ(5, counters.deleted);

    Fill("A:a1");
    list.CollapseItem(Named("A"));
    list.DestroyWindow();
    // 7 = the earlier 5 plus A and a1. Destroying the window frees a collapsed category's hidden
    // rows just as ResetContent does.
    EXPECT_EQ(7, counters.deleted);
}

// A fill collapses remembered categories with drawing off: it stays off until the fill ends.
TEST_F(PropertyListTest, CollapsingWhileDrawingIsOffKeepsItOff)
{
    Fill("A:a1,a2|B:b1");
    // Painting any pending update first means that any region found later was caused by the calls
    // made with drawing off.
    list.UpdateWindow();
    list.SetRedraw(FALSE);
    EXPECT_TRUE(list.CollapseItem(Named("A")));
    // B is already expanded, so this exercises the expand path that inserts nothing.
    EXPECT_TRUE(list.ExpandItem(Named("B")));
    list.AddItem(CreateReadOnlyItem("later", "1", 0));
    RECT invalid;
    // While drawing is off, none of the three changes may leave an update region.
    EXPECT_FALSE(::GetUpdateRect(list, &invalid, FALSE));
    EXPECT_EQ("A B b1 later", Rows());
    list.SetRedraw(TRUE);
    // Turning drawing off and back on must leave the window visible.
    EXPECT_TRUE(list.IsWindowVisible());
    EXPECT_TRUE(::GetUpdateRect(list, &invalid, FALSE));
    counters.namesDrawn = 0;
    list.UpdateWindow();
    // After drawing is turned back on, the next paint must actually draw rows again, not just hold
    // an update region.
    EXPECT_GE(counters.namesDrawn, 3) << "A, B and b1";
}

TEST_F(PropertyListTest, MouseAndKeysOnTheMarginNamesAndCategories)
{
    struct Case {
        const char* what;
        std::function<void(PropertyListTest&)> action;
        // What the host answers to the click notification; 1 keeps a margin press from toggling.
        LRESULT answerClick;
        bool expandedAfter;  // category A
        const char* selectedAfter;
    };
    const Case cases[] = {
        {"a press on a category's margin toggles it",
         [](PropertyListTest& t) { SendClick(t.list, t.InRow("A", 5)); }, 0, false, "A"},
        {"a press on a tag row's margin only selects it",
         [](PropertyListTest& t) { SendClick(t.list, t.InRow("a1", 5)); }, 0, true, "a1"},
        {"a press the parent answers with 1 toggles nothing",
         [](PropertyListTest& t) { SendClick(t.list, t.InRow("A", 5)); }, 1, true, "A"},
        {"a press on a category's name toggles nothing",
         [](PropertyListTest& t) { SendClick(t.list, t.InRow("A", 40)); }, 0, true, "A"},
        {"a double click on a category's name toggles it once",
         [](PropertyListTest& t) { SendDoubleClick(t.list, t.InRow("A", 40)); }, 0, false, "A"},
        {"a double click on its margin toggles it twice",
         [](PropertyListTest& t) { SendDoubleClick(t.list, t.InRow("A", 5)); }, 0, true, "A"},
        {"Space on a selected category", [](PropertyListTest& t) {
             t.list.SetCurSel(t.list.FindItem(t.Named("A")));
             t.Key(VK_SPACE);
         },
         0, false, "A"},
        {"F2 twice", [](PropertyListTest& t) {
             t.list.SetCurSel(t.list.FindItem(t.Named("A")));
             t.Key(VK_F2);
             t.Key(VK_F2);
         },
         0, true, "A"},
        {"Space on a tag row", [](PropertyListTest& t) {
             t.list.SetCurSel(t.list.FindItem(t.Named("a1")));
             t.Key(VK_SPACE);
         },
         0, true, "a1"},
        {"typed characters do nothing", [](PropertyListTest& t) {
             t.list.SetCurSel(t.list.FindItem(t.Named("A")));
             t.list.SendMessage(WM_CHAR, 'b', 1);
             t.list.SendMessage(WM_CHAR, ' ', 1);
         },
         0, true, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.ResetContent();
        Fill("A:a1,a2|B:b1");
        // Set before the action and reset after it, so the refill for the next case runs with the
        // host answering 0.
        host.answerClick = c.answerClick;
        c.action(*this);
        host.answerClick = 0;
        EXPECT_EQ(c.expandedAfter, Expanded("A"));
        // The rows must agree with the expanded flag, so toggling the state alone without moving
        // rows would fail.
        EXPECT_EQ(c.expandedAfter ? "A a1 a2 B b1" : "A B b1", Rows());
        IProperty* selected = list.GetProperty(list.GetCurSel());
        EXPECT_STREQ(c.selectedAfter, selected ? selected->GetName() : "-");
    }
}

TEST_F(PropertyListTest, TheDividerIsDraggedFromItsOwnColumnOnly)
{
    Fill("A:a1,a2|B:b1");
    RECT client;
    list.GetClientRect(&client);
    // After a fill the divider sits at half the client width, and each case first restores it
    // there.
    ASSERT_EQ(client.right / 2, list.GetDivider());
    const int divider = list.GetDivider();
    const int y = InRow("a2", 0).y;
    // The host is expected to have WS_CLIPCHILDREN, and the drag must leave that bit as it found
    // it.
    const DWORD hostStyle = host.GetStyle() & WS_CLIPCHILDREN;
    ASSERT_TRUE(hostStyle);

    struct Case {
        const char* what;
        int from;
        int to;
        int dividerAfter;
    };
    const Case cases[] = {
        {"a pixel beside the column starts nothing", kMargin + divider + 1, kMargin + divider + 40, divider},
        {"a pixel before it neither", kMargin + divider - 1, kMargin + divider - 40, divider},
        {"on the column the drag moves the divider", kMargin + divider, kMargin + divider + 30, divider + 30},
        {"a drag is stopped 10 pixels inside the right edge", kMargin + divider, client.right + 50,
         divider + (client.right - 10) - (kMargin + divider)},
        {"and at the left the divider stays at 0 or more", kMargin + divider, -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A size message puts the divider back in the middle, which the assert on the next line
        // confirms.
        list.SendMessage(WM_SIZE);  // the divider back in the middle
        ASSERT_EQ(divider, list.GetDivider());
        Press(WM_LBUTTONDOWN, {c.from, y});
        // A drag starts only when the press lands exactly on the divider's column, not one pixel
        // beside it.
        EXPECT_EQ(c.from == kMargin + divider, list.IsDragging());
        Press(WM_MOUSEMOVE, {c.to, y});
        EXPECT_EQ(hostStyle, host.GetStyle() & WS_CLIPCHILDREN) << "taken from the host during the drag";
        Press(WM_LBUTTONUP, {c.to, y}, 0);
        EXPECT_FALSE(list.IsDragging());
        EXPECT_EQ(c.dividerAfter, list.GetDivider());
        // After the release, the host's clip-children bit must again match what it was before the
        // drag.
        EXPECT_EQ(hostStyle, host.GetStyle() & WS_CLIPCHILDREN);
    }

    // The sizing cursor shows on the divider's column only.
    list.SendMessage(WM_SIZE);
    HCURSOR sizing = ::LoadCursorA(nullptr, IDC_SIZEWE);
    for (int dx : {0, 1}) {
        POINT at = {DividerColumn() + dx, y};
        list.ClientToScreen(&at);
        // WM_SETCURSOR carries no coordinates, so the control has to read where the cursor is;
        // moving the real cursor is what puts it over or beside the column.
        ASSERT_TRUE(::SetCursorPos(at.x, at.y));
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        list.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(list.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(dx == 0, ::GetCursor() == sizing) << dx;
    }
}

// A drag whose release will never come (another window took the mouse) ends there: no later move
// or release moves the divider.
TEST_F(PropertyListTest, ADividerDragEndsWhenAnotherWindowTakesTheMouse)
{
    Fill("A:a1,a2|B:b1");
    const int divider = list.GetDivider();
    const int y = InRow("a2", 0).y;
    Press(WM_LBUTTONDOWN, {kMargin + divider, y});
    ASSERT_TRUE(list.IsDragging());
    ASSERT_EQ(list.m_hWnd, ::GetCapture());
    Press(WM_MOUSEMOVE, {kMargin + divider + 30, y});

    ::SetCapture(host);
    EXPECT_FALSE(list.IsDragging());
    ::ReleaseCapture();
    Press(WM_MOUSEMOVE, {kMargin + divider + 60, y});
    Press(WM_LBUTTONUP, {kMargin + divider + 60, y}, 0);
    // The divider ends where it began, so the move made before the capture was lost does not
    // remain either, and the later move and release change nothing.
    EXPECT_EQ(divider, list.GetDivider());
}

TEST_F(PropertyListTest, NotifiesItsParentOfSelectionClicksAndSizeChanges)
{
    Fill("A:a1,a2");
    typedef std::vector<std::pair<UINT, std::string>> Seen;
    Seen seen;
    host.onNotify = [&seen](const NMHDR& header) {
        const NMPROPERTYLIST& info = reinterpret_cast<const NMPROPERTYLIST&>(header);
        EXPECT_EQ(static_cast<UINT_PTR>(kListId), header.idFrom);
        // Collapse and expand notifications are left out, so only selection, click and size
        // reports are compared.
        if (header.code != PLN_COLLAPSED && header.code != PLN_EXPANDED)
            seen.push_back({header.code, info.prop ? info.prop->GetName() : "null"});
    };
    // The list box may report the selection before or after the press is told: either order.
    SendClick(list, InRow("a2", 60));
    // Sorting makes the comparison independent of the order in which the list box reports the
    // click and the selection.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ((Seen{{PLN_CLICK, "a2"}, {PLN_SELCHANGED, "a2"}}), seen);

    seen.clear();
    // A lone double-click message, with no press before it, reports only PLN_DBLCLICK.
    Press(WM_LBUTTONDBLCLK, InRow("a2", 60));
    EXPECT_EQ((Seen{{PLN_DBLCLICK, "a2"}}), seen);

    seen.clear();
    // Each size message reports the current selection: first a2, then, after the selection is
    // cleared, no property at all.
    list.SendMessage(WM_SIZE);
    list.SetCurSel(-1);
    list.SendMessage(WM_SIZE);
    EXPECT_EQ((Seen{{PLN_SELCHANGED, "a2"}, {PLN_SELCHANGED, "null"}}), seen);
}

class PaintedList : public PropertyListTest {
protected:
    // Prints the window again at each call, so it sees changes made after an earlier snapshot,
    // such as a focus change.
    COLORREF Pixel(int x, int y)
    {
        PrintedWindow printed(list);
        return printed.At(x, y);
    }
};

TEST_F(PaintedList, MarginExpandBoxesSelectionAndTheAreaBelowTheRows)
{
    Fill("A:a1,a2|B:b1");
    // B keeps b1 hidden, so B's box shows a plus while A's expanded box shows only a horizontal
    // stroke.
    list.CollapseItem(Named("B"));
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    auto mid = [this](const char* name) {
        RECT rect = RowRect(name);
        return rect.top + (rect.bottom - rect.top) / 2;
    };
    list.SetCurSel(list.FindItem(Named("a1")));
    list.SetFocus();
    // One snapshot serves all the cases, because none of them changes the list.
    PrintedWindow printed(list);
    struct Case {
        const char* what;
        int x;
        int y;
        COLORREF color;
    };
    const Case cases[] = {
        {"margin in the caption colour", 1, mid("a1"), ::GetSysColor(COLOR_ACTIVECAPTION)},
        {"expanded: the box has no vertical stroke", 6, mid("A") - 1, white},
        {"expanded: its horizontal stroke", 6, mid("A"), black},
        {"collapsed: a plus", 6, mid("B") - 1, black},
        {"the box's outline", 2, mid("B"), black},
        {"a selected name with the focus", kMargin + 20, RowRect("a1").top + 2, RGB(177, 185, 207)},
        {"an unselected name", kMargin + 20, RowRect("a2").top + 2, ::GetSysColor(COLOR_WINDOW)},
        {"below the last row", 40, RowRect("B").bottom + 10, white},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.color, printed.At(c.x, c.y)) << c.what;

    // A category row fades from white at the top to grey at the bottom.
    RECT a = RowRect("A");
    EXPECT_EQ(white, printed.At(kMargin + 150, a.top));
    // Only the red channel near the bottom is checked, and it must have fallen below 0xD0.
    EXPECT_LT(GetRValue(printed.At(kMargin + 150, a.bottom - 2)), 0xD0);

    // With the focus in another window of the program the selected row is drawn like the others.
    host.SetFocus();
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), Pixel(kMargin + 20, RowRect("a1").top + 2));
}

// A long value ends in an ellipsis inside its cell; a long name is cut at the divider. Dots lie on
// the base line only, so the upper half of the last pixels before the edge is empty with an
// ellipsis and crossed by letters without one.
TEST_F(PaintedList, LongValuesEndInAnEllipsisAndLongNamesAreClipped)
{
    // Eighty W characters, wide enough that both the name and the value overflow their cells.
    std::string longText(80, 'W');
    list.AddItem(CreateReadOnlyItem(longText.c_str(), longText.c_str(), 1));
    // Clearing the selection keeps the selection colour out of the sampled pixels.
    list.SetCurSel(-1);
    RECT row = RowRect(longText.c_str());
    RECT client;
    list.GetClientRect(&client);
    int divider = list.GetDivider();
    int upperTop = row.top + 2;
    // The band runs from 2 pixels below the row's top to just above its middle, above the base
    // line where ellipsis dots would sit.
    int upperBottom = row.top + (row.bottom - row.top) / 2 - 1;
    PrintedWindow printed(list);
    RECT beforeValueEdge = {client.right - 6, upperTop, client.right - 1, upperBottom};
    RECT beforeDivider = {kMargin + divider - 6, upperTop, kMargin + divider - 1, upperBottom};
    // The last five pixels before the client edge must be empty in the upper band, which is what
    // an ellipsis leaves.
    EXPECT_EQ(0, printed.CountOther(beforeValueEdge, ::GetSysColor(COLOR_WINDOW)));
    // Before the divider, letters cross the band, because the name is cut rather than ended with
    // an ellipsis.
    EXPECT_GT(printed.CountOther(beforeDivider, ::GetSysColor(COLOR_WINDOW)), 0);
}

// Faults of drawing and deleting: nothing in them may end the process.
class ThrowingItem : public CPropertyReadOnlyItem {
public:
    // A read-only item whose DrawName throws on every call, used to check that a fault while
    // drawing stays inside the control.
    ThrowingItem() : CPropertyReadOnlyItem("throws", 0) {}
    void DrawName(PropertyDrawInfo&) override { throw std::runtime_error("drawing"); }
    ~ThrowingItem() override {}
};

TEST_F(PropertyListTest, RowsAreAddedAsTheirItemsAndDrawingNeitherThrowsNorTouchesMissingItems)
{
    ItemCounters local;
    CountedItem* item = new CountedItem(local, "first", "1");
    ASSERT_EQ(item, list.AddItem(item));
    // The list box measured the row while its value was still the placeholder.
    ASSERT_EQ(1u, host.measuredData.size());
    // The cast to IProperty* matters: the row's data is the interface pointer, which need not have
    // the same value as the CountedItem pointer.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(static_cast<IProperty*>(item)), host.measuredData[0]);
    // A row is measured as the text font's height plus 3 pixels.
    EXPECT_EQ(list.GetDrawInfo().tmText.tmHeight + 3, list.GetItemHeight(0));
    // Adding null adds no row and answers null.
    EXPECT_EQ(nullptr, list.AddItem(nullptr));

    // Static, because the handler lambda captures nothing and so can only reach variables with
    // static storage.
    static int unhandled = 0;
    {
        // Installs a counting handler for unhandled exceptions and restores the previous one when
        // the scope ends.
        ScopedOverride<UnhandledExceptionHandler> handler(SetUnhandledExceptionHandler,
                                                          [](const char*) { ++unhandled; });
        list.AddItem(new ThrowingItem());
        { PrintedWindow printed(list); }
        // A reflected draw of row 0, sent by hand with the list's own DC, so the same drawing path
        // runs outside a paint as well.
        DRAWITEMSTRUCT draw = {ODT_LISTBOX, kListId, 0, ODA_DRAWENTIRE, 0, list, nullptr, {0, 0, 10, 10}, 0};
        HDC dc = list.GetDC();
        draw.hDC = dc;
        list.SendMessage(OCM_DRAWITEM, kListId, reinterpret_cast<LPARAM>(&draw));
        list.ReleaseDC(dc);
        // A deletion naming no item data. It must neither fault nor remove a row, so the count
        // stays at 2.
        DELETEITEMSTRUCT deletion = {ODT_LISTBOX, kListId, 0, list, 0};
        list.SendMessage(OCM_DELETEITEM, kListId, reinterpret_cast<LPARAM>(&deletion));
    }
    EXPECT_EQ(0, unhandled);
    // The first row is still drawn, even though the row after it throws.
    EXPECT_GE(local.namesDrawn, 1);
    EXPECT_EQ(2, list.GetCount());
}

TEST_F(PropertyListTest, ASettingsChangeGivesTheListNewLiveFonts)
{
    HFONT before = list.GetFont();
    ASSERT_EQ(before, list.GetDrawInfo().textFont);
    // A settings change rebuilds the list's fonts; afterwards the window font and the draw info
    // must point to the same font again.
    list.SendMessage(WM_SETTINGCHANGE);
    HFONT after = list.GetFont();
    EXPECT_EQ(after, list.GetDrawInfo().textFont);
    // Each of the rebuilt GDI handles must be a live object of the right type.
    EXPECT_EQ(OBJ_FONT, static_cast<int>(::GetObjectType(after)));
    EXPECT_EQ(OBJ_FONT, static_cast<int>(::GetObjectType(list.GetDrawInfo().categoryFont)));
    EXPECT_EQ(OBJ_PEN, static_cast<int>(::GetObjectType(list.GetDrawInfo().borderPen)));
}

TEST(PropertyItems, ValueTextsKindsAndActivation)
{
    // The value is "F2.8 " followed by one byte above 0x7F, so it is six bytes long.
    CPropertyReadOnlyItem* item = CreateReadOnlyItem("FNumber", "F2.8 \xE9", 0x02020000 | 0x829D);
    ASSERT_TRUE(item);
    EXPECT_EQ(PROPKIND_ITEM, item->GetKind());
    EXPECT_STREQ("FNumber", item->GetName());
    EXPECT_EQ(0x02020000 | 0x829D, item->GetItemData());
    EXPECT_EQ(6, item->GetValueTextLength());
    char buffer[16];
    struct Case {
        int size;
        BOOL answer;
        const char* text;
    };
    // The size counts the terminator: 5 holds "F2.8", 1 holds just the terminator, and 0 or a
    // negative size answers FALSE and leaves the buffer untouched.
    const Case cases[] = {{16, TRUE, "F2.8 \xE9"}, {5, TRUE, "F2.8"}, {1, TRUE, ""}, {0, FALSE, "untouched"},
                          {-4, FALSE, "untouched"}};
    for (const Case& c : cases) {
        lstrcpyA(buffer, "untouched");
        EXPECT_EQ(c.answer, item->GetValueText(buffer, c.size)) << c.size;
        EXPECT_STREQ(c.text, buffer) << c.size;
    }
    EXPECT_FALSE(item->GetValueText(nullptr, 16));
    EXPECT_TRUE(item->Activate(PACT_SPACE, 0));
    // A read-only item offers no editor.
    EXPECT_EQ(nullptr, item->CreateEditor(nullptr, RECT{}));
    item->SetEnabled(2);
    EXPECT_FALSE(item->IsEnabled()) << "only 1 enables";
    delete item;

    CCategoryProperty* category = CreateCategoryItem("Photo", 0x0202);
    ASSERT_TRUE(category);
    EXPECT_EQ(PROPKIND_CATEGORY, category->GetKind());
    // A new category starts expanded and has no value text.
    EXPECT_TRUE(category->IsExpanded());
    EXPECT_FALSE(category->GetValueText(buffer, 16));
    EXPECT_EQ(0, category->GetValueTextLength());
    delete category;
}

}  // namespace
