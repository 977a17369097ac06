// The frame's top-level windows under real input: floating panes above the frame while the focus
// moves inside it, and dialogs and messages owned by the frame, above it and alone in answering
// while they are open. Order is checked both in the window order and as the display stacks the
// windows, which under Wine without a window manager can differ. These cases run alone (SERIAL).
#include "mainframe_fixture.h"

#include "app/module_path.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/window_test.h"

#include <functional>
#include <string>
#include <utility>

using namespace korvi_test;

namespace {

POINT Center(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A window or one of its descendants.
bool IsWithin(HWND window, HWND hWnd)
{
    return hWnd && (hWnd == window || ::IsChild(window, hWnd));
}

// A folder with a picture and a copy of it whose type no program opens, listed by the frame; the
// two right panes float over the frame, clear of the rows and of the tree.
class FrameWindowsTest : public MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        std::string picture = DosPath(KORVI_TEST_PICTURE);
        m_folder.CopyFile(picture, "a.jpg");
        m_folder.CopyFile(picture, "b.crw");
        ASSERT_TRUE(ListFolder(m_folder.Path()));
        ASSERT_EQ(2, List().GetItemCount());

        RECT frame = WindowRectIn(*m_frame, nullptr);
        RECT left = {frame.left + 260, frame.bottom - 260, frame.left + 500, frame.bottom - 60};
        RECT right = {frame.right - 260, frame.top + 250, frame.right - 20, frame.bottom - 60};
        ASSERT_TRUE(m_frame->m_previewPane.Float(&left));
        ASSERT_TRUE(m_frame->m_propertyPane.Float(&right));
        PumpWaitingThroughFilters();
    }

    HWND Frame() const { return *m_frame; }
    HWND Preview() const { return m_frame->m_previewPane; }
    HWND Properties() const { return m_frame->m_propertyPane; }

    // A row's label, and the tree's selected item, in screen coordinates.
    POINT OnRow(int row)
    {
        RECT label = {};
        List().GetItemRect(row, &label, LVIR_LABEL);
        return ScreenPoint(List(), {label.left + 4, (label.top + label.bottom) / 2});
    }
    POINT OnSelectedFolder()
    {
        RECT text = {};
        Tree().GetItemRect(Tree().GetSelectedItem(), &text, TRUE);
        return ScreenPoint(Tree(), {text.left + 4, (text.top + text.bottom) / 2});
    }
    static POINT ScreenPoint(HWND hWnd, POINT client)
    {
        ::ClientToScreen(hWnd, &client);
        return client;
    }

    // Lets the input sent so far be handled, the idle pass that follows in the program's loop
    // included.
    void HandleInput()
    {
        PumpWaitingThroughFilters();
        m_loop.OnIdle(0);
        PumpWaitingThroughFilters();
    }

    // Posts the frame a command that opens a dialog or message, and acts on that window once it
    // shows; true when it has gone again.
    bool RunDialog(UINT command, ModalWindowWatcher::Action action)
    {
        ModalWindowWatcher watcher(ModalWindowWatcher::ByClass("#32770"), std::move(action));
        m_frame->PostMessage(WM_COMMAND, MAKEWPARAM(command, 0));
        return PumpThroughFilters([&watcher] { return watcher.Fired() && !::IsWindow(watcher.Window()); });
    }

    // The window is above the frame, in the window order and on the display.
    testing::AssertionResult AboveTheFrame(HWND hWnd)
    {
        if (!::IsWindowVisible(hWnd))
            return testing::AssertionFailure() << "hidden";
        if (!IsAboveInWindowOrder(hWnd, Frame()))
            return testing::AssertionFailure() << "below the frame in the window order";
        if (!IsAboveOnDisplay(hWnd, Frame()))
            return testing::AssertionFailure() << "below the frame on the display";
        return testing::AssertionSuccess();
    }

    TempFolder m_folder;
};

// Clicks on a floating pane, on a file row and on the folder tree, and Shift+Tab from the list:
// the focus moves inside the frame without activating it, and the panes stay above it.
TEST_F(FrameWindowsTest, FloatingPanesStayAboveTheFrameWhileTheFocusMovesInsideIt)
{
    ASSERT_TRUE(MakeForeground(Frame()));
    HWND list = List();
    HWND folders = m_frame->m_folderPane;
    const struct {
        const char* what;
        std::function<void()> input;
        unsigned held;  // modifiers held until the focus has moved
        HWND focusIn;
    } steps[] = {
        {"a click on the floating Properties",
         [this] { SendInputClick(Center(WindowRectIn(m_frame->m_propertyPane.GetDialog().GetPropertyList(), nullptr))); },
         kNoModifiers, Properties()},
        {"a click on a file row", [this] { SendInputClick(OnRow(1)); }, kNoModifiers, list},
        {"a click on the folder tree", [this] { SendInputClick(OnSelectedFolder()); }, kNoModifiers, folders},
        {"a click on a file row again", [this] { SendInputClick(OnRow(0)); }, kNoModifiers, list},
        {"Shift+Tab from the list", [] { SendInputKey(VK_TAB); }, kShift, folders},
    };
    // Activated, the frame puts them back above it.
    ASSERT_TRUE(PumpThroughFilters([this] { return AboveTheFrame(Preview()) && AboveTheFrame(Properties()); }));
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        {
            HeldModifiers held(step.held);
            step.input();
            EXPECT_TRUE(PumpThroughFilters([&step] { return IsWithin(step.focusIn, ::GetFocus()); }));
        }
        HandleInput();
        EXPECT_TRUE(AboveTheFrame(Preview())) << "Preview";
        EXPECT_TRUE(AboveTheFrame(Properties())) << "Properties";
    }
}

// With a floating pane active, Tools > Options, Help > About and the help file's message: each is
// owned by the frame, lies above it, and while it is open the frame and the floating panes are
// disabled, so that a click on the frame's menu bar opens no menu (and no second Options) and a
// click on a pane leaves the focus in the dialog.
TEST_F(FrameWindowsTest, DialogsAndMessagesAreTheFramesAndKeepTheRestOfTheProgramWaiting)
{
    const struct {
        const char* what;
        UINT command;
        int close;
    } cases[] = {
        {"Tools > Options", ID_TOOLS_OPTIONS, IDCANCEL},
        {"Help > About", ID_APP_ABOUT, IDOK},
        {"the missing help file's message", ID_HELP_CONTENTS, IDOK},
    };
    ::DeleteFileA(ModulePathWithExtension(".chm"));
    MENUBARINFO tools = {};
    tools.cbSize = sizeof(tools);
    ASSERT_TRUE(::GetMenuBarInfo(Frame(), OBJID_MENU, 3, &tools));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::SetActiveWindow(Properties());
        ::SetFocus(m_frame->m_propertyPane.GetDialog().GetPropertyList());
        ASSERT_EQ(Properties(), ::GetActiveWindow());

        EXPECT_TRUE(RunDialog(c.command, [&](HWND dialog) {
            EXPECT_EQ(Frame(), ::GetWindow(dialog, GW_OWNER));
            EXPECT_FALSE(::IsWindowEnabled(Frame()));
            EXPECT_FALSE(::IsWindowEnabled(Preview()));
            EXPECT_FALSE(::IsWindowEnabled(Properties()));

            MenuLoopWatch menu;
            SendInputClick(Center(tools.rcBar));
            SendInputClick(Center(WindowRectIn(Properties(), nullptr)));
            HandleInput();
            EXPECT_EQ(nullptr, menu.Owner()) << "a menu opened";
            EXPECT_TRUE(IsWithin(dialog, ::GetFocus()));
            EXPECT_TRUE(AboveTheFrame(dialog));
            ::PostMessageA(dialog, WM_COMMAND, c.close, 0);
        }));
        EXPECT_TRUE(::IsWindowEnabled(Frame()));
        EXPECT_TRUE(::IsWindowEnabled(Preview()));
        EXPECT_TRUE(::IsWindowEnabled(Properties()));
    }
}

// Options closed with Esc and About closed with Enter, opened with the focus in each place it can
// be: the focus comes back where it was, also in a floating pane, and a key pressed then goes there.
TEST_F(FrameWindowsTest, TheFocusComesBackWhereItWasAfterADialog)
{
    CPropertyDockView& properties = m_frame->m_propertyPane;
    HWND propertyList = properties.GetDialog().GetPropertyList();
    const struct {
        const char* what;
        HWND focus;
        bool propertiesFloating;
    } places[] = {
        {"the folder tree", Tree(), true},
        {"the file list", List(), true},
        {"the property list floating", propertyList, true},
        {"the preview floating", Preview(), true},
        {"the property list docked", propertyList, false},
    };
    const struct {
        const char* what;
        UINT command;
        UINT key;
    } dialogs[] = {
        {"Options closed with Esc", ID_TOOLS_OPTIONS, VK_ESCAPE},
        {"About closed with Enter", ID_APP_ABOUT, VK_RETURN},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        if (!place.propertiesFloating && !properties.IsDocked()) {
            ASSERT_TRUE(properties.DockAtRememberedPosition());
        }
        for (const auto& dialog : dialogs) {
            SCOPED_TRACE(dialog.what);
            ASSERT_TRUE(MakeForeground(::GetAncestor(place.focus, GA_ROOT)));
            ::SetFocus(place.focus);
            ASSERT_EQ(place.focus, ::GetFocus());
            HandleInput();
            ASSERT_TRUE(RunDialog(dialog.command, [&](HWND shown) {
                EXPECT_TRUE(IsWithin(shown, ::GetFocus()));
                SendInputKey(dialog.key);
            }));
            HandleInput();
            EXPECT_EQ(place.focus, ::GetFocus()) << GetClass(::GetFocus());
        }
    }
    // A row of the floating property list selected: Down after About moves to the next row.
    ASSERT_TRUE(properties.Float());
    CPropertyListCtrl& rows = properties.GetDialog().GetPropertyList();
    ASSERT_GT(rows.GetCount(), 2);
    ASSERT_TRUE(MakeForeground(Properties()));
    ::SetFocus(rows);
    rows.SetCurSel(1);
    ASSERT_TRUE(RunDialog(ID_APP_ABOUT, [](HWND) { SendInputKey(VK_RETURN); }));
    const int fileRow = List().GetNextItem(-1, LVNI_FOCUSED);
    SendInputKey(VK_DOWN);
    EXPECT_TRUE(PumpThroughFilters([&rows] { return rows.GetCurSel() == 2; }, 3000));
    EXPECT_EQ(fileRow, List().GetNextItem(-1, LVNI_FOCUSED));
}

// The shell's message for a double-clicked file of a type no program opens: owned by the frame,
// it stays above it when the frame is clicked, until it is dismissed.
TEST_F(FrameWindowsTest, TheShellsMessageForAFileNoProgramOpensStaysAboveTheFrame)
{
    int row = RowOf("b.crw");
    ASSERT_GE(row, 0);
    // The list finds the row of a double click under the cursor.
    POINT screen = OnRow(row);
    ::SetCursorPos(screen.x, screen.y);
    POINT at = screen;
    ::ScreenToClient(List(), &at);

    std::string text;
    ModalWindowWatcher watcher(ModalWindowWatcher::ByClass("#32770"), [&](HWND box) {
        text = GetText(::GetDlgItem(box, 0xFFFF));
        EXPECT_EQ(Frame(), ::GetWindow(box, GW_OWNER));
        EXPECT_FALSE(::IsWindowEnabled(Frame()));
        SendInputClick(OnRow(0));
        HandleInput();
        EXPECT_TRUE(AboveTheFrame(box));
        EXPECT_EQ(box, ::GetActiveWindow());
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    SendDoubleClick(List(), at);
    EXPECT_TRUE(PumpThroughFilters([&watcher] { return watcher.Fired() && !::IsWindow(watcher.Window()); }));
    EXPECT_NE("", text) << "no message came";
    EXPECT_TRUE(::IsWindowEnabled(Frame()));
}

}  // namespace
