// The "Properties" pane inside the real main frame: its controls at their places, and rows filled
// by the test measured, drawn and freed through the frame's reflection of the list's messages.
#include "mainframe_fixture.h"

#include "support/window_test.h"
#include "views/property_test_support.h"

using namespace korvi_test;
using namespace property_test;

namespace {

TEST_F(MainFrameTest, PropertiesPaneHoldsTheTabsTheButtonTheListAndTheDescription)
{
    CPropertyDockView& pane = m_frame->m_propertyPane;
    CPropertyListDialog& dialog = pane.GetDialog();
    ASSERT_TRUE(dialog.IsWindow());
    RECT client;
    pane.GetClientRect(&client);
    RECT filled = WindowRectIn(dialog, pane);
    EXPECT_EQ(client.right, filled.right - filled.left);
    EXPECT_EQ(client.bottom, filled.bottom - filled.top);

    RECT tabs = WindowRectIn(dialog.GetTabCtrl(), dialog);
    RECT button = WindowRectIn(dialog.GetButton(), dialog);
    RECT list = WindowRectIn(dialog.GetPropertyList(), dialog);
    RECT description = WindowRectIn(dialog.GetDlgItem(IDC_PROPERTY_DESCRIPTION_FRAME), dialog);
    // The strip with the button on its right, the list below, the description at the bottom; all
    // as wide as the pane allows.
    EXPECT_LT(tabs.right, button.left);
    EXPECT_LE(button.right, client.right);
    EXPECT_LT(tabs.bottom, list.top);
    EXPECT_LT(list.bottom, description.top);
    EXPECT_GT(list.right, client.right - 20);
    for (HWND control : {dialog.GetTabCtrl().m_hWnd, dialog.GetButton(), dialog.GetPropertyList().m_hWnd,
                         dialog.GetDlgItem(IDC_PROPERTY_DESCRIPTION_FRAME)})
        EXPECT_TRUE(::IsWindowVisible(control)) << GetClass(control);
}

TEST_F(MainFrameTest, RowsOfThePaneAreMeasuredDrawnAndFreedThroughTheFrame)
{
    CPropertyListCtrl& list = m_frame->m_propertyPane.GetDialog().GetPropertyList();
    ItemCounters counters;
    CCategoryProperty* photo = new CountedCategory(counters, "Photo", 0x0202);
    ASSERT_TRUE(list.AddItem(photo));
    for (const char* name : {"FNumber", "ExposureTime", "Flash"})
        ASSERT_TRUE(list.AddItem(new CountedItem(counters, name, "value")));
    ASSERT_EQ(4, list.GetCount());
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(list.GetDrawInfo().tmText.tmHeight + 3, list.GetItemHeight(row)) << row;

    { PrintedWindow printed(list); }
    EXPECT_EQ(4, counters.namesDrawn);
    // A click on the category's margin comes back as a collapse.
    RECT row;
    list.GetItemRect(0, &row);
    SendClick(list, {4, (row.top + row.bottom) / 2});
    EXPECT_FALSE(photo->IsExpanded());
    EXPECT_EQ(1, list.GetCount());

    list.ResetContent();
    EXPECT_EQ(4, counters.deleted);
}

}  // namespace
