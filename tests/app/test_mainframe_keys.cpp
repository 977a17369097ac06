// Real Tab and Shift+Tab keys through the message loop's filters: these cases run alone (SERIAL),
// since Shift is read from the keyboard's asynchronous state.
#include "mainframe_fixture.h"

#include "support/window_test.h"

#include <string>
#include <vector>

using namespace korvi_test;

namespace {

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
    PumpThroughFilters([] { return false; }, 100);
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
        PumpMessagesFor(20);
        BOOL answer;
        {
            HeldModifiers shift(c.shift ? kShift : kNoModifiers);
            PumpMessagesFor(20);
            MSG msg = {c.from, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
            answer = m_frame->m_propertyPane.HandleTabKey(&msg);
        }
        EXPECT_EQ(c.answer, answer);
        EXPECT_EQ(c.focusAfter, ::GetFocus());
        EXPECT_EQ(c.selectedAfter, list.GetCurSel());
        // A selection made by the key is not announced: the description stays as it was.
        PumpMessagesFor(20);
        EXPECT_EQ("kept", GetText(dialog.GetDlgItem(IDC_PROPERTY_TAG_NAME)));
    }
    MSG other = {tabs, WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
    EXPECT_FALSE(m_frame->m_propertyPane.HandleTabKey(&other));
}

}  // namespace
