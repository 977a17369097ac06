// The property-list dialog and the "Properties" pane around it, below a host that reflects as the
// main frame does: the template in memory, the resize rules, the button's picture and tooltip, the
// tabs, the traffic passed on to the pane's parent, and what is freed with the dialog.
#include "app/views/property_view.h"
#include "platform/wtl/misc.h"
#include "property_test_support.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace korvi_test;
using namespace property_test;

namespace {

// As the dialog manager places a control: position and size mapped each on its own.
RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy)
{
    // `MapDialogRect` converts each field on its own. Width and height are therefore converted as
    // lengths and added to the converted origin, so rounding follows the dialog manager: right
    // comes from map(x) + map(cx), which can differ from map(x + cx) by a pixel.
    RECT units = {x, y, cx, cy};
    ::MapDialogRect(dialog, &units);
    return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

// One control record of a template in memory.
struct TemplateItem {
    // Style fields and placement in dialog units, as the item header holds them.
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    WORD id;
    // The class ordinal that follows the 0xFFFF marker.
    WORD classAtom;
    // Built from the UTF-16 title, each code unit cast to `char`.
    std::string text;
};

// Walks a template in memory. The 18-byte header comes first, then one zero word for the menu and
// one for the class, the caption, a point size, the face name, and then `cdit` items. The reader
// expects the class as an ordinal and no creation data in every item, and checks that the buffer
// ends at the last item rounded up to 4 bytes.
std::vector<TemplateItem> ReadTemplateItems(const std::vector<BYTE>& bytes)
{
    // Reads the UTF-16 word at a byte offset into the buffer.
    auto word = [&bytes](size_t at) { return *reinterpret_cast<const WORD*>(&bytes[at]); };
    // Steps past a zero-terminated UTF-16 string, terminator included; for example, "ab" at offset
    // 20 leaves the offset at 26.
    auto skipText = [&](size_t at) {
        while (word(at))
            at += 2;
        return at + 2;
    };
    const DLGTEMPLATE* header = reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
    // The header's fixed part is 18 bytes: style, extended style, item count and four coordinates.
    size_t at = 18;
    at += 2;  // no menu
    at += 2;  // the default class
    at = skipText(at);  // caption
    at += 2;  // point size
    at = skipText(at);  // face name
    std::vector<TemplateItem> items;
    for (int i = 0; i < header->cdit; ++i) {
        // Each item starts on a 4-byte boundary; for example, an offset of 46 becomes 48.
        at = (at + 3) & ~size_t(3);
        const DLGITEMTEMPLATE* item = reinterpret_cast<const DLGITEMTEMPLATE*>(&bytes[at]);
        TemplateItem read = {item->style, item->dwExtendedStyle, item->x, item->y, item->cx, item->cy, item->id, 0, ""};
        // Past the 18-byte fixed part of the item.
        at += 18;
        EXPECT_EQ(0xFFFF, word(at));
        read.classAtom = word(at + 2);
        at += 4;
        for (; word(at); at += 2)
            read.text += static_cast<char>(word(at));
        at += 2;
        // The word giving the size of creation data must be 0.
        EXPECT_EQ(0, word(at)) << "no creation data";
        at += 2;
        items.push_back(read);
    }
    // Padding after the last item to 4 bytes must reach exactly the end of the buffer, so nothing
    // is left unread.
    EXPECT_EQ(bytes.size(), (at + 3) & ~size_t(3));
    return items;
}

// The dialog is made without options under a host that records the commands and notifications it
// receives. `SetUp` clears that record so each test sees only the traffic it causes.
class PropertyDialogTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { InitCommonControlsForTests(); }

    void SetUp() override
    {
        RECT rect = {0, 0, 500, 500};
        ASSERT_TRUE(host.Create(nullptr, rect, "property dialog"));
        host.ShowWindow(SW_SHOWNOACTIVATE);
        ASSERT_TRUE(dialog.Create(host, 0));
        host.Clear();
    }
    void TearDown() override
    {
        if (host.IsWindow())
            host.DestroyWindow();
    }

    HWND Control(int id) const { return dialog.GetDlgItem(id); }
    // A tool registered by window handle is found through the owning window and the control's
    // handle as `uId`; `TTM_GETTOOLINFOA` looks it up by these two fields.
    TOOLINFOA ButtonTool() const
    {
        TOOLINFOA tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = dialog;
        tool.uId = reinterpret_cast<UINT_PTR>(Control(10008));
        return tool;
    }
    // The tooltip window that knows the button, among the top-level windows.
    HWND ButtonTooltip() const
    {
        // The tooltip is a top-level window, so the search walks the desktop's children. A fresh
        // `TOOLINFOA` is made for each window because a successful lookup overwrites it. Returns
        // null when no tooltip knows the button.
        for (HWND window = ::GetWindow(::GetDesktopWindow(), GW_CHILD); window;
             window = ::GetWindow(window, GW_HWNDNEXT)) {
            TOOLINFOA tool = ButtonTool();
            if (GetClass(window) == TOOLTIPS_CLASSA
                && ::SendMessageA(window, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)))
                return window;
        }
        return nullptr;
    }
    RECT RectOf(int id) const { return WindowRectIn(Control(id), dialog); }

    ReflectingHost host;
    // Made with null options, so the button starts unchecked.
    CPropertyListDialog dialog{nullptr};
};

TEST_F(PropertyDialogTest, TemplateInMemoryMakesTheSixControls)
{
    // The first writer has no buffer and only measures; the second writes into a buffer of exactly
    // that size.
    CDialogTemplateWriter measure;
    dialog.WriteTemplate(measure);
    EXPECT_EQ(0u, measure.GetSize() % 4);
    std::vector<BYTE> bytes(measure.GetSize());
    CDialogTemplateWriter writer(bytes.data());
    dialog.WriteTemplate(writer);
    const DLGTEMPLATE* header = reinterpret_cast<const DLGTEMPLATE*>(bytes.data());
    EXPECT_EQ(0x52000040u, header->style);
    EXPECT_EQ(6, header->cdit);
    EXPECT_EQ(159, header->cx);
    EXPECT_EQ(182, header->cy);

    RECT client;
    dialog.GetClientRect(&client);
    // The client area must equal the template's size mapped to pixels, so the template's size is
    // the size the dialog is given.
    RECT expectedClient = DialogUnits(dialog, 0, 0, 159, 182);
    EXPECT_EQ(expectedClient, client);

    struct Case {
        WORD id;
        WORD classAtom;
        const char* className;
        DWORD style;
        DWORD exStyle;
        short x, y, cx, cy;
    };
    const Case cases[] = {
        {10001, 0x82, "Static", 0x50010000, 0, 3, 4, 131, 15},
        {10006, 0x83, "ListBox", 0x50210121, WS_EX_STATICEDGE, 3, 24, 151, 104},
        {10003, 0x82, "Static", 0x50000000, WS_EX_STATICEDGE, 3, 131, 151, 36},
        {10004, 0x82, "Static", 0x50000000, 0, 8, 135, 139, 9},
        {10005, 0x82, "Static", 0x50000000, 0, 8, 149, 139, 18},
        {10008, 0x80, "Button", 0x50011043, 0, 135, 4, 15, 15},
    };
    // Both tables are in the template's order, which is also the order the controls are created
    // in.
    std::vector<TemplateItem> items = ReadTemplateItems(bytes);
    ASSERT_EQ(6u, items.size());
    HWND previous = nullptr;
    for (size_t i = 0; i < items.size(); ++i) {
        const Case& c = cases[i];
        const TemplateItem& item = items[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.id, item.id);
        EXPECT_EQ(c.classAtom, item.classAtom);
        EXPECT_EQ(c.style, item.style);
        EXPECT_EQ(c.exStyle, item.exStyle);
        EXPECT_EQ(c.x, item.x);
        EXPECT_EQ(c.y, item.y);
        EXPECT_EQ(c.cx, item.cx);
        EXPECT_EQ(c.cy, item.cy);
        EXPECT_EQ(c.id == 10008 ? "\xD1" : "", item.text);

        HWND control = Control(c.id);
        ASSERT_TRUE(control);
        EXPECT_EQ(c.className, GetClass(control));
        // The list box takes its scroll bar away while it needs none.
        DWORD style = static_cast<DWORD>(::GetWindowLongA(control, GWL_STYLE)) & ~static_cast<DWORD>(WS_VSCROLL);
        EXPECT_EQ(c.style & ~static_cast<DWORD>(WS_VSCROLL), style & ((c.style & 0xFFFF0000u) | 0xFFFFu));
        // Of the extended style, only the static edge is compared.
        EXPECT_EQ(c.exStyle, static_cast<DWORD>(::GetWindowLongA(control, GWL_EXSTYLE)) & WS_EX_STATICEDGE);
        RECT expected = DialogUnits(dialog, c.x, c.y, c.cx, c.cy);
        RECT actual = RectOf(c.id);
        // The description's height is made whole lines (below).
        if (c.id == 10005)
            actual.bottom = expected.bottom;
        EXPECT_EQ(expected, actual);
        // Made in the template's order.
        if (previous) {
            EXPECT_EQ(control, ::GetWindow(previous, GW_HWNDNEXT));
        }
        previous = control;
    }
    EXPECT_EQ("\xD1", GetText(Control(10008)));
}

// The template's height for the description holds two lines and part of a third in the font it
// gets here: it shows as many whole lines as fit, through resizes too.
TEST_F(PropertyDialogTest, DescriptionShowsWholeLinesAndNoPartOfAnother)
{
    HWND description = Control(10005);
    // The line height is taken from the description's own font. `bottom` is the lower limit: the
    // template's bottom or the frame's inner bottom, whichever is higher.
    const int line = CWindowFontDC(description).Metrics().tmHeight;
    ASSERT_GT(line, 0);
    RECT frame = ClientRectIn(Control(10003), dialog);
    RECT place = DialogUnits(dialog, 8, 149, 139, 18);
    int bottom = std::min(place.bottom, frame.bottom);

    SIZE size = dialog.DlgResize_GetInitialSize();
    // With 40 added, the description moves down 40, and so does its limit.
    for (int grow : {0, 40}) {
        SCOPED_TRACE(grow);
        dialog.SetWindowPos(nullptr, 0, 0, size.cx + grow, size.cy + grow, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT rect = RectOf(10005);
        int height = rect.bottom - rect.top;
        EXPECT_EQ(place.top + grow, rect.top);
        // For example, with lines of 13 and 27 pixels of room, the height becomes 26: a whole
        // number of lines, at least one, and a leftover of less than one line.
        EXPECT_EQ(0, height % line) << height << " for lines of " << line;
        EXPECT_GE(height, line);
        // As many as fit above the frame's lower border.
        EXPECT_LE(rect.bottom, bottom + grow);
        EXPECT_LT(bottom + grow - rect.bottom, line);
    }
}

TEST_F(PropertyDialogTest, ResizeWidensTheRowsAndMovesTheButtonButNeverShrinksBelowTheTemplate)
{
    // The index matches `ids`: 0 is the strip, 1 the button, 2 the list, and 3 to 5 the controls
    // below the list.
    RECT initial[6];
    const int ids[] = {10001, 10008, 10006, 10003, 10004, 10005};
    for (int i = 0; i < 6; ++i)
        initial[i] = RectOf(ids[i]);
    SIZE size = dialog.DlgResize_GetInitialSize();

    struct Case {
        const char* what;
        int width, height;
        // A size below the template counts as no change, so the smaller case expects 0 and the
        // wider-only case expects no vertical shift.
        int dx, dy;  // what the map rules see
    };
    const Case cases[] = {
        {"wider and taller", size.cx + 40, size.cy + 30, 40, 30},
        {"smaller keeps the template's layout, cut off", size.cx - 50, size.cy - 60, 0, 0},
        {"wider only", size.cx + 15, size.cy - 10, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog.SetWindowPos(nullptr, 0, 0, c.width, c.height, SWP_NOZORDER | SWP_NOACTIVATE);
        // The strip and the list widen by dx, the button moves right by dx, and the list also
        // grows by dy.
        RECT strip = initial[0], button = initial[1], list = initial[2];
        strip.right += c.dx;
        ::OffsetRect(&button, c.dx, 0);
        list.right += c.dx;
        list.bottom += c.dy;
        EXPECT_EQ(strip, RectOf(10001));
        EXPECT_EQ(button, RectOf(10008));
        EXPECT_EQ(list, RectOf(10006));
        // The three lower controls widen by dx and move down by dy.
        for (int i = 3; i < 6; ++i) {
            RECT below = initial[i];
            below.right += c.dx;
            ::OffsetRect(&below, 0, c.dy);
            EXPECT_EQ(below, RectOf(ids[i])) << ids[i];
        }
    }
    // The button keeps its distance from the right edge.
    dialog.SetWindowPos(nullptr, 0, 0, size.cx + 70, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    dialog.GetClientRect(&client);
    // The gap between the button's right edge and the right side stays what it was at the template
    // size.
    EXPECT_EQ(size.cx - initial[1].right, client.right - RectOf(10008).right);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_TRUE(dialog.GetStyle() & WS_CLIPCHILDREN);
}

TEST_F(PropertyDialogTest, NameInBoldButtonPictureAndTooltip)
{
    LOGFONTA bold = {};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(Control(10004), WM_GETFONT, 0, 0)), sizeof(bold), &bold);
    EXPECT_EQ(FW_BOLD, bold.lfWeight);
    EXPECT_EQ(PLS_EXPANDERMARGIN | PLS_CAPTIONLOOK, dialog.GetPropertyList().GetListStyle());

    // The picture is the third of bitmap 205, its magenta pixels transparent.
    HICON icon = reinterpret_cast<HICON>(::SendMessageA(Control(10008), BM_GETIMAGE, IMAGE_ICON, 0));
    ASSERT_TRUE(icon);
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(icon, &info));
    HBITMAP strip = static_cast<HBITMAP>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(205),
                                                      IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_TRUE(strip);
    HDC dc = ::CreateCompatibleDC(nullptr);
    int transparent = 0, opaque = 0, mismatched = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The strip and the mask take turns in the one DC, and the DC's original bitmap is put
            // back before it is deleted.
            HGDIOBJ old = ::SelectObject(dc, strip);
            bool magenta = ::GetPixel(dc, 32 + x, y) == RGB(255, 0, 255);
            ::SelectObject(dc, info.hbmMask);
            bool masked = ::GetPixel(dc, x, y) != RGB(0, 0, 0);
            ::SelectObject(dc, old);
            (masked ? transparent : opaque)++;
            if (magenta != masked)
                ++mismatched;
        }
    }
    ::DeleteDC(dc);
    ::DeleteObject(strip);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    EXPECT_EQ(0, mismatched);
    // Both counts must be nonzero, so a mask that is all transparent or all opaque cannot pass.
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);

    HWND tooltip = ButtonTooltip();
    ASSERT_TRUE(tooltip);
    // The tooltip holds only the button's tool.
    EXPECT_EQ(1, ::SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    char text[80] = "";
    TOOLINFOA tool = ButtonTool();
    tool.lpszText = text;
    ::SendMessageA(tooltip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ("Display selected tags only", text);
    EXPECT_TRUE(::SendMessageA(tooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool)));
    // The tool is keyed by the button's handle and subclasses it, so the tooltip sees the mouse
    // messages itself.
    EXPECT_EQ(static_cast<UINT>(TTF_IDISHWND | TTF_SUBCLASS), tool.uFlags & (TTF_IDISHWND | TTF_SUBCLASS));
}

// The button starts in the state of the options the dialog was given; without options, unchecked.
TEST_F(PropertyDialogTest, ButtonStartsCheckedOnlyWhenTheOptionsShowTheSelectedTagsOnly)
{
    // This fixture's dialog had no options, so its button is unchecked.
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageA(dialog.GetButton(), BM_GETCHECK, 0, 0));
    for (INT32 selectedOnly : {0, 1}) {
        AppOptions options = {};
        options.bSelectedTagsOnly = selectedOnly;
        CPropertyListDialog other(&options);
        ASSERT_TRUE(other.Create(host, 0));
        EXPECT_EQ(selectedOnly ? BST_CHECKED : BST_UNCHECKED, ::SendMessageA(other.GetButton(), BM_GETCHECK, 0, 0))
            << selectedOnly;
        other.DestroyWindow();
    }
}

TEST_F(PropertyDialogTest, TabsAreAddedSelectedAndRemovedThroughTheDialog)
{
    // The strip is empty: selecting answers FALSE but the parent hears of it.
    EXPECT_FALSE(dialog.SelectTab(0));
    // Even on an empty strip, selecting sends both selection notifications to the parent.
    EXPECT_EQ((std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}), host.notifications);
    host.Clear();
    EXPECT_EQ(0, dialog.AddTab("File", 1, FALSE));
    EXPECT_EQ(1, dialog.AddTab("Exif", 2, FALSE));
    EXPECT_EQ(2, dialog.AddTab("Xmp", 4, FALSE));
    // Adding the three tabs produces a single pair of selection notifications, and the first tab
    // becomes current.
    EXPECT_EQ((std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}), host.notifications);
    EXPECT_EQ(0, dialog.GetTabCtrl().GetCurSel());
    EXPECT_TRUE(dialog.SelectTab(2));
    EXPECT_EQ(4, dialog.GetTabCtrl().GetItemData(dialog.GetTabCtrl().GetCurSel()));
    // An index past the last tab is still answered TRUE, and the selection stays on tab 2.
    EXPECT_TRUE(dialog.SelectTab(9));
    EXPECT_EQ(2, dialog.GetTabCtrl().GetCurSel());

    ItemCounters counters;
    // The counted item records its deletion, so the test can see `ResetContent` free it.
    dialog.GetPropertyList().AddItem(new CountedItem(counters, "Make", "Canon"));
    dialog.BeginUpdate();
    // `BeginUpdate` leaves both controls visible.
    EXPECT_TRUE(dialog.GetTabCtrl().GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(dialog.GetPropertyList().GetStyle() & WS_VISIBLE);
    dialog.ResetContent(0);
    dialog.EndUpdate();
    EXPECT_EQ(0, dialog.GetTabCtrl().GetItemCount());
    EXPECT_EQ(-1, dialog.GetTabCtrl().GetCurSel());
    EXPECT_EQ(0, dialog.GetPropertyList().GetCount());
    // Exactly one item was deleted, the one added above.
    EXPECT_EQ(1, counters.deleted);
    EXPECT_TRUE(dialog.GetTabCtrl().IsWindowVisible());
    EXPECT_TRUE(dialog.GetPropertyList().IsWindowVisible());

    dialog.SetTagName("FNumber");
    dialog.SetTagDescription("The F number.");
    // The name and the description go to controls 10004 and 10005.
    EXPECT_EQ("FNumber", GetText(Control(10004)));
    EXPECT_EQ("The F number.", GetText(Control(10005)));
}

TEST_F(PropertyDialogTest, EnterAndEscapeGoToTheParentAndTheDialogStays)
{
    for (WORD id : {static_cast<WORD>(IDOK), static_cast<WORD>(IDCANCEL)}) {
        // `IDOK` and `IDCANCEL` are passed on to the host as commands; the dialog neither closes
        // nor hides.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(10008)));
        EXPECT_TRUE(dialog.IsWindow());
        EXPECT_TRUE(dialog.IsWindowVisible());
    }
    EXPECT_EQ(2u, host.commands.size());
    // Focus given to the dialog goes to the tab strip.
    dialog.SetFocus();
    // Focus given to the dialog lands on the tab strip.
    EXPECT_EQ(dialog.GetTabCtrl().m_hWnd, ::GetFocus());
}

TEST_F(PropertyDialogTest, PictureIconTooltipAndBoldFontGoWithTheDialog)
{
    HWND tooltip = ButtonTooltip();
    ASSERT_TRUE(tooltip);
    HICON icon = reinterpret_cast<HICON>(::SendMessageA(Control(10008), BM_GETIMAGE, IMAGE_ICON, 0));
    HFONT bold = reinterpret_cast<HFONT>(::SendMessageA(Control(10004), WM_GETFONT, 0, 0));
    ASSERT_TRUE(icon);
    ASSERT_EQ(OBJ_FONT, static_cast<int>(::GetObjectType(bold)));
    dialog.DestroyWindow();
    ICONINFO info = {};
    // Destroying the dialog freed the button's icon, so `GetIconInfo` fails on its handle.
    EXPECT_FALSE(::GetIconInfo(icon, &info));
    // Owned by the top-level window, not by the dialog: it would outlive it.
    EXPECT_FALSE(::IsWindow(tooltip));

    // A dialog made again takes its controls anew.
    ASSERT_TRUE(dialog.Create(host, 0));
    // After the dialog is made again, the handles it hands out must be the new controls, not the
    // destroyed ones.
    EXPECT_EQ(dialog.GetDlgItem(10008), dialog.GetButton());
    EXPECT_EQ(dialog.GetDlgItem(10006), dialog.GetPropertyList().m_hWnd);
    {
        CPropertyListDialog other(nullptr);
        ASSERT_TRUE(other.Create(host, 0));
        bold = reinterpret_cast<HFONT>(::SendMessageA(other.GetDlgItem(10004), WM_GETFONT, 0, 0));
        other.DestroyWindow();
    }
    // The other dialog's bold font is deleted with it, so each dialog frees its own font.
    EXPECT_EQ(0u, ::GetObjectType(bold));
}

class PropertyPaneTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { InitCommonControlsForTests(); }

    void SetUp() override
    {
        RECT rect = {0, 0, 500, 500};
        ASSERT_TRUE(host.Create(nullptr, rect, "property pane"));
        host.ShowWindow(SW_SHOWNOACTIVATE);
        RECT paneRect = {0, 0, 300, 400};
        // A child of the reflecting host. The dialog is its only content, and `host.Clear` then
        // drops the traffic of its creation.
        ASSERT_TRUE(pane.Create(host, paneRect, "Properties", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN));
        host.Clear();
    }
    void TearDown() override
    {
        if (host.IsWindow())
            host.DestroyWindow();
    }

    // The pane's dialog, made when the pane is created.
    CPropertyListDialog& Dialog() { return pane.GetDialog(); }

    ReflectingHost host;
    CPropertyDockView pane{nullptr};
};

TEST_F(PropertyPaneTest, TheDialogFillsThePaneAndTakesItsFocus)
{
    ASSERT_TRUE(Dialog().IsWindow());
    RECT client;
    pane.GetClientRect(&client);
    // The dialog's window rectangle, in pane coordinates, equals the pane's client rectangle.
    EXPECT_EQ(client, WindowRectIn(Dialog(), pane));

    // Minimized: the dialog stays as it is; restored: at the client rectangle again.
    pane.SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(10, 10));
    EXPECT_EQ(client, WindowRectIn(Dialog(), pane));
    pane.SetWindowPos(nullptr, 0, 0, 350, 420, SWP_NOZORDER | SWP_NOACTIVATE);
    pane.GetClientRect(&client);
    EXPECT_EQ(client, WindowRectIn(Dialog(), pane));

    pane.SetFocus();
    EXPECT_EQ(Dialog().GetTabCtrl().m_hWnd, ::GetFocus());
}

// What the dialog's controls send goes up through the pane to the pane's parent, and the owner-draw
// messages of the list come back to it from there.
TEST_F(PropertyPaneTest, ControlsTrafficReachesThePanesParent)
{
    ItemCounters counters;
    CPropertyListCtrl& list = Dialog().GetPropertyList();
    list.AddItem(new CountedCategory(counters, "Photo"));
    list.AddItem(new CountedItem(counters, "FNumber", "F2.8"));
    // Each added row's `WM_MEASUREITEM` reached the host.
    EXPECT_EQ(2u, host.measuredData.size());
    // A row is one text line plus 3 pixels high.
    EXPECT_EQ(list.GetDrawInfo().tmText.tmHeight + 3, list.GetItemHeight(1));
    { PrintedWindow printed(list); }
    EXPECT_EQ(2, counters.namesDrawn);

    host.Clear();
    ::SendMessageA(Dialog().GetButton(), BM_CLICK, 0, 0);
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(Dialog().GetButton(), BM_GETCHECK, 0, 0));
    ASSERT_EQ(1u, host.commands.size());
    // One click produces one command, `BN_CLICKED` from 10008, and the button is then checked.
    EXPECT_EQ(std::make_pair(static_cast<WORD>(10008), static_cast<WORD>(BN_CLICKED)), host.commands[0]);

    host.Clear();
    Dialog().AddTab("File", 1, FALSE);
    Dialog().AddTab("Exif", 2, FALSE);
    // The tab additions' own selection notifications are cleared before the click.
    host.Clear();
    RECT tabs;
    Dialog().GetTabCtrl().GetClientRect(&tabs);
    SendClick(Dialog().GetTabCtrl(), {tabs.right - 2, tabs.bottom / 2});
    // Clicking the strip 2 pixels in from its right edge brings only `NM_CLICK` to the parent,
    // with no selection change.
    EXPECT_EQ((std::vector<UINT>{static_cast<UINT>(NM_CLICK)}), host.notifications);

    host.Clear();
    RECT row;
    list.GetItemRect(1, &row);
    // Clicks the second row just past the margin, at its vertical middle.
    POINT at = {CPropertyListCtrl::kMarginWidth + 5, (row.top + row.bottom) / 2};
    SendClick(list, at);
    EXPECT_NE(host.commands.end(), std::find(host.commands.begin(), host.commands.end(),
                                             std::make_pair(static_cast<WORD>(10006), static_cast<WORD>(LBN_SELCHANGE))));
    // Sorted because only which property-list notifications arrive is checked, not their order.
    std::vector<UINT> codes = host.PropertyNotifications();
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ((std::vector<UINT>{PLN_CLICK, PLN_SELCHANGED}), codes);

    host.Clear();
    pane.DestroyWindow();
    // Destroying the pane destroys the list, which deletes both rows' items.
    EXPECT_EQ(2, counters.deleted) << "the rows' items go with the list";
}

}  // namespace
