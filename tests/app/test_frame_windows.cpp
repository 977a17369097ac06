// The frame's top-level windows under real input: floating panes above the frame while the focus
// moves inside it. Order is checked both in the window order and as the display stacks the
// windows, which under Wine without a window manager can differ. These cases run alone (SERIAL).
#include "mainframe_fixture.h"

#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/window_test.h"

#include <functional>
#include <string>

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

}  // namespace
