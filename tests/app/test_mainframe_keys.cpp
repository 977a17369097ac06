// Real Tab and Shift+Tab keys through the message loop's filters: these cases run alone (SERIAL),
// since Shift is read from the keyboard's asynchronous state.
#include "mainframe_fixture.h"

#include "support/window_test.h"

using namespace korvi_test;

namespace {

TEST_F(MainFrameTest, TabAndShiftTabCycleTheFocusThroughTheThreeViews)
{
    HWND tree = m_frame->m_folderPane.GetTreeCtrl();
    HWND list = m_frame->m_fileList.GetListCtrl();
    HWND properties = m_frame->m_propertyPane;
    ASSERT_TRUE(MakeForeground(*m_frame));
    ::SetFocus(tree);
    ASSERT_EQ(tree, ::GetFocus());

    for (HWND next : {list, properties, tree}) {
        SendInputKey(VK_TAB);
        EXPECT_TRUE(PumpThroughFilters([next] { return ::GetFocus() == next; })) << GetClass(next);
    }
    for (HWND next : {properties, list, tree}) {
        HeldModifiers shift(kShift);
        SendInputKey(VK_TAB);
        EXPECT_TRUE(PumpThroughFilters([next] { return ::GetFocus() == next; })) << GetClass(next);
    }
    // The keys were the filter's: the tree never saw a Tab.
    PumpThroughFilters([] { return false; }, 100);
    EXPECT_EQ(tree, ::GetFocus());
}

}  // namespace
