// Keys through the message loop's filters, and real input: Tab and Shift+Tab (Shift is read from
// the keyboard's asynchronous state), menu keys and accelerators from a docked and a floating pane,
// and floating panes while the Options dialog is open. These cases run alone (SERIAL).
#include "mainframe_fixture.h"

#include "app/commands.h"
#include "support/scoped_override.h"
#include "support/temp_folder.h"
#include "support/window_test.h"

#include <string>
#include <vector>

using namespace korvi_test;

namespace {

int g_helpCalls = 0;

HWND CountHelp(HWND, LPCSTR, UINT, DWORD_PTR)
{
    ++g_helpCalls;
    return ::GetDesktopWindow();  // any window: the help came up
}

// Menu keys and accelerators typed in the folder tree, in its docked pane and floating: the frame's
// menu and commands answer as they do for the frame itself.
TEST_F(MainFrameTest, MenuKeysAndAcceleratorsReachTheFrameFromAFloatingPaneAsFromADockedOne)
{
    ScopedOverride<commands::HtmlHelpCall> help(commands::g_htmlHelp, CountHelp);
    CFoldersTreeDockView& pane = m_frame->m_folderPane;
    HWND tree = pane.GetTreeCtrl();
    HWND frame = *m_frame;
    const int kFile = 0, kView = 1;
    auto key = [tree](UINT vk, unsigned modifiers) { return [=] { PostKey(tree, vk, modifiers); }; };
    // What the system makes of F10 or Alt let go: a menu request to the top-level window, the pane
    // itself while it floats (F10 itself: see the test below).
    auto menuRequest = [&pane] { pane.PostMessage(WM_SYSCOMMAND, SC_KEYMENU, 0); };
    struct Case {
        const char* what;
        bool floating;
        std::function<void()> action;
        HWND menuOwner;
        int menuItem;
        int helpCalls;
    };
    const Case cases[] = {
        {"Alt+V docked opens the frame's View menu", false, key('V', kAlt), frame, kView, 0},
        {"Alt+V floating does the same", true, key('V', kAlt), frame, kView, 0},
        {"the request of F10 floating goes into the frame's menu bar", true, menuRequest, frame, kFile, 0},
        {"Alt+Space floating keeps the pane's own system menu", true, key(VK_SPACE, kAlt), pane.m_hWnd, -1, 0},
        {"F1 floating is the frame's accelerator", true, key(VK_F1, kNoModifiers), nullptr, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.floating && pane.IsDocked()) {
            ASSERT_TRUE(pane.Float());
        }
        ::SetActiveWindow(c.floating ? pane.m_hWnd : frame);
        ::SetFocus(tree);
        ASSERT_EQ(tree, ::GetFocus());
        g_helpCalls = 0;
        MenuLoopWatch watch;
        c.action();
        PumpThroughFilters([&watch] { return watch.Owner() || g_helpCalls; }, 1000);
        SetModifierKeyState(kNoModifiers);
        PumpWaitingThroughFilters();
        EXPECT_EQ(c.menuOwner, watch.Owner());
        if (c.menuItem >= 0) {
            EXPECT_EQ(c.menuItem, watch.BarItem());
        }
        EXPECT_EQ(c.helpCalls, g_helpCalls);
    }
}

// The places system keys are pressed in: the folder tree docked and floating, and the file list.
struct KeyPlace {
    const char* what;
    bool treeFocused;
    bool floating;
};
const KeyPlace kKeyPlaces[] = {
    {"the folder tree docked", true, false},
    {"the folder tree floating", true, true},
    {"the file list", false, false},
};

// F10, or Alt pressed and let go alone, with the focus in the folder tree, docked and floating, or in
// the file list: the frame's menu bar takes the keys, so that the next Down opens its File menu and
// the tree stays where it was. Alt+Space opens the system menu of the window the focus is in.
TEST_F(MainFrameTest, SystemKeysOpenTheMenusFromTheFolderTreeDockedAndFloatingAndFromTheList)
{
    TempFolder folder;
    folder.AddFolder("sub");
    ASSERT_TRUE(ListFolder(folder.Path()));
    CFoldersTreeDockView& pane = m_frame->m_folderPane;
    HWND tree = pane.GetTreeCtrl();
    ASSERT_NE(nullptr, TreeView_GetNextVisible(tree, Tree().GetSelectedItem())) << "Down would have nowhere to go";
    HMENU fileMenu = ::GetSubMenu(m_frame->GetMenu(), 0);
    const struct {
        const char* what;
        UINT vk;
        unsigned modifiers;
        bool systemMenu;
    } keys[] = {
        {"F10", VK_F10, kNoModifiers, false},
        {"Alt", VK_MENU, kNoModifiers, false},
        {"Alt+Space", VK_SPACE, kAlt, true},
    };
    for (const KeyPlace& place : kKeyPlaces) {
        SCOPED_TRACE(place.what);
        if (place.floating && pane.IsDocked()) {
            ASSERT_TRUE(pane.Float());
        }
        HWND focus = place.treeFocused ? tree : static_cast<HWND>(m_frame->m_fileList.GetListCtrl());
        HWND root = ::GetAncestor(focus, GA_ROOT);
        for (const auto& key : keys) {
            SCOPED_TRACE(key.what);
            const HTREEITEM selected = Tree().GetSelectedItem();
            ASSERT_TRUE(MakeForeground(root));
            ::SetFocus(focus);
            ASSERT_EQ(focus, ::GetFocus());
            MenuLoopWatch watch(MenuLoopWatch::kAtPopup);
            SendInputKey(key.vk, key.modifiers);
            if (!key.systemMenu)
                SendInputKey(VK_DOWN);
            EXPECT_TRUE(PumpThroughFilters([&watch] { return watch.Popup() != nullptr; }, 3000));
            PumpWaitingThroughFilters();
            if (key.systemMenu) {
                EXPECT_EQ(root, watch.Owner());
            } else {
                EXPECT_EQ(static_cast<HWND>(*m_frame), watch.Owner());
                EXPECT_EQ(fileMenu, watch.Popup());
            }
            EXPECT_EQ(selected, Tree().GetSelectedItem());
            EXPECT_EQ(focus, ::GetFocus());
        }
    }
}

// Alt+F4 with the focus in the folder tree, docked and floating, or in the file list closes the
// program: the frame goes and ends the message loop.
TEST_F(MainFrameTest, AltF4ClosesTheProgramFromTheFolderTreeDockedAndFloatingAndFromTheList)
{
    for (const KeyPlace& place : kKeyPlaces) {
        SCOPED_TRACE(place.what);
        DeleteStoredSettings();
        CreateFrame();
        CFoldersTreeDockView& pane = m_frame->m_folderPane;
        if (place.floating) {
            ASSERT_TRUE(pane.Float());
        }
        HWND focus = place.treeFocused ? pane.GetTreeCtrl() : static_cast<HWND>(m_frame->m_fileList.GetListCtrl());
        ASSERT_TRUE(MakeForeground(::GetAncestor(focus, GA_ROOT)));
        ::SetFocus(focus);
        ASSERT_EQ(focus, ::GetFocus());
        SendInputKey(VK_F4, kAlt);
        EXPECT_TRUE(PumpThroughFilters([this] { return !m_frame->IsWindow(); }, 3000));
        EXPECT_EQ(1, TakeQuitMessage());
    }
}

// Preview floats; Properties is floated by a double click on its caption; then Tools > Options is
// chosen with the mouse on the frame's menu bar and the key O. While the dialog is open, both
// panes show above the frame (where the dialog leaves them uncovered), as owned windows do.
TEST_F(MainFrameTest, FloatingPanesStayAboveTheFrameWhileTheOptionsDialogIsOpen)
{
    CImagePreviewDockView& preview = m_frame->m_previewPane;
    CPropertyDockView& properties = m_frame->m_propertyPane;
    ASSERT_TRUE(MakeForeground(*m_frame));
    RECT frame = WindowRectIn(*m_frame, nullptr);
    RECT left = {frame.left + 10, frame.bottom - 150, frame.left + 210, frame.bottom - 10};
    RECT right = {frame.right - 210, frame.bottom - 150, frame.right - 10, frame.bottom - 10};
    ASSERT_TRUE(preview.Float(&left));
    ASSERT_TRUE(PumpThroughFilters([&preview] { return IsUncoveredOnScreen(preview); }));
    RECT caption = WindowRectIn(properties, nullptr);
    SendInputClick({caption.left + 40, caption.top + 5}, 2);
    ASSERT_TRUE(PumpThroughFilters([&properties] { return !properties.IsDocked(); }));
    properties.SetWindowPos(nullptr, &right, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(PumpThroughFilters([&properties] { return IsUncoveredOnScreen(properties); }));

    MENUBARINFO tools = {};
    tools.cbSize = sizeof(tools);
    ASSERT_TRUE(::GetMenuBarInfo(*m_frame, OBJID_MENU, 3, &tools));
    bool above[2] = {false, false};
    ModalWindowWatcher watcher(ModalWindowWatcher::ByTitle("Options"), [&](HWND dialog) {
        RECT shown = WindowRectIn(dialog, nullptr);
        int i = 0;
        for (HWND pane : {preview.m_hWnd, properties.m_hWnd}) {
            RECT covered, place = WindowRectIn(pane, nullptr);
            EXPECT_FALSE(::IntersectRect(&covered, &shown, &place)) << "the dialog covers a pane";
            above[i++] = PumpMessagesUntil([pane] { return IsUncoveredOnScreen(pane); }, 2000);
        }
        ::PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }, 10000);
    // The key comes while the menu's own loop runs.
    RunLater([] { SendInputKey('O'); }, 500);
    SendInputClick({(tools.rcBar.left + tools.rcBar.right) / 2, (tools.rcBar.top + tools.rcBar.bottom) / 2});
    EXPECT_TRUE(PumpThroughFilters([&watcher] { return watcher.Fired() && !::IsWindow(watcher.Window()); }, 15000));
    EXPECT_TRUE(above[0]) << "Preview";
    EXPECT_TRUE(above[1]) << "Properties";
}

TEST_F(MainFrameTest, TabAndShiftTabCycleTheFocusThroughTheThreeViews)
{
    HWND tree = m_frame->m_folderPane.GetTreeCtrl();
    HWND list = m_frame->m_fileList.GetListCtrl();
    HWND tabs = m_frame->m_propertyPane.GetDialog().GetTabCtrl();
    HWND properties = m_frame->m_propertyPane.GetDialog().GetPropertyList();
    ASSERT_TRUE(MakeForeground(*m_frame));
    ::SetFocus(tree);
    ASSERT_EQ(tree, ::GetFocus());

    // Tab ends on the property list.
    for (HWND next : {list, tabs, properties, properties}) {
        SendInputKey(VK_TAB);
        EXPECT_TRUE(PumpThroughFilters([next] { return ::GetFocus() == next; })) << GetClass(next);
    }
    for (HWND next : {tabs, list, tree, tabs}) {
        HeldModifiers shift(kShift);
        SendInputKey(VK_TAB);
        EXPECT_TRUE(PumpThroughFilters([next] { return ::GetFocus() == next; })) << GetClass(next);
    }
    // The keys were the filter's: the strip never saw a Tab.
    PumpWaitingThroughFilters();
    EXPECT_EQ(tabs, ::GetFocus());
}

// The property pane's own part of the cycle, with and without Shift.
TEST_F(MainFrameTest, PropertyPaneHandlesTabOnItsStripListAndButton)
{
    CPropertyListDialog& dialog = m_frame->m_propertyPane.GetDialog();
    HWND tabs = dialog.GetTabCtrl();
    CPropertyListCtrl& list = dialog.GetPropertyList();
    HWND button = dialog.GetButton();
    HWND tree = m_frame->m_folderPane.GetTreeCtrl();
    ASSERT_TRUE(MakeForeground(*m_frame));

    struct Case {
        const char* what;
        HWND from;
        bool shift;
        int rows;
        int selectedBefore;
        BOOL answer;
        HWND focusAfter;
        int selectedAfter;
    };
    const Case cases[] = {
        {"Tab on the strip with an empty list selects nothing", tabs, false, 0, -1, TRUE, list, -1},
        {"Tab on the strip selects row 0 of a list without selection", tabs, false, 3, -1, TRUE, list, 0},
        {"Tab on the strip keeps a selection", tabs, false, 3, 2, TRUE, list, 2},
        {"Shift+Tab on the strip leaves the pane", tabs, true, 3, -1, FALSE, tabs, -1},
        {"Tab on the list is consumed there", list, false, 3, 1, TRUE, list, 1},
        {"Shift+Tab on the list goes to the strip", list, true, 3, 1, TRUE, tabs, 1},
        {"Shift+Tab on the button goes to the list", button, true, 3, -1, TRUE, list, -1},
        {"Tab on the button is the frame's", button, false, 3, -1, FALSE, button, -1},
        {"Shift+Tab anywhere else goes to the list too", tree, true, 0, -1, TRUE, list, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list.ResetContent();
        for (int i = 0; i < c.rows; ++i)
            list.AddItem(CreateReadOnlyItem(("row" + std::to_string(i)).c_str(), "value", i + 1));
        list.SetCurSel(c.selectedBefore);
        dialog.SetTagName("kept");
        ::SetFocus(c.from);
        ASSERT_EQ(c.from, ::GetFocus());
        PumpPendingMessages();
        BOOL answer;
        {
            HeldModifiers shift(c.shift ? kShift : kNoModifiers);
            PumpPendingMessages();
            MSG msg = {c.from, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
            answer = m_frame->m_propertyPane.HandleTabKey(&msg);
        }
        EXPECT_EQ(c.answer, answer);
        EXPECT_EQ(c.focusAfter, ::GetFocus());
        EXPECT_EQ(c.selectedAfter, list.GetCurSel());
        // A selection made by the key is not announced: the description stays as it was.
        PumpPendingMessages();
        EXPECT_EQ("kept", GetText(dialog.GetDlgItem(IDC_PROPERTY_TAG_NAME)));
    }
    MSG other = {tabs, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
    EXPECT_FALSE(m_frame->m_propertyPane.HandleTabKey(&other));
}

}  // namespace
