// The file list inside the real main frame, scrolled to its last row and to the right end of
// columns wider than it: whatever then changes its size (the window, a pane's close button, the
// default layout after a pane was floated), every row on screen is drawn from its own record, as a
// fresh drawing of the whole list shows it.
#include "mainframe_fixture.h"

#include "support/samples.h"
#include "support/window_test.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

using namespace korvi_test;

namespace {

class FrameFileListTest : public MainFrameTest {
protected:
    // Dispatches through the frame's filters until no message waits and nothing is left to paint.
    bool PumpUntilDrawn()
    {
        return PumpThroughFilters([] { return (::GetQueueStatus(QS_ALLINPUT) & 0xFFFF0000u) == 0; });
    }

    // The window at its first size and the panes where a first start has them; the list's last
    // row selected by its End key and its columns scrolled to their right end; all drawn.
    void ScrollToTheEnd()
    {
        m_frame->SetWindowPos(nullptr, 0, 0, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE);
        m_frame->SendMessage(WM_COMMAND, ID_VIEW_DEFAULT_LAYOUT);
        ASSERT_TRUE(PumpUntilDrawn());
        List().SetFocus();
        // From the top: the End key does not scroll to a last row that is selected already.
        PostKey(List(), VK_HOME);
        PostKey(List(), VK_END);
        ASSERT_TRUE(PumpUntilDrawn());
        List().Scroll(10000, 0);
        ASSERT_TRUE(PumpUntilDrawn());

        const int count = List().GetItemCount();
        ASSERT_EQ(count - 1, List().GetNextItem(-1, LVNI_SELECTED));
        ASSERT_GT(List().GetTopIndex(), 0) << "the rows fit the list";
        ASSERT_GE(List().GetTopIndex() + List().GetCountPerPage(), count);
        ASSERT_GT(::GetScrollPos(List(), SB_HORZ), 0) << "the columns fit the list";
    }

    // The parts of the list whose pixels on screen differ from a fresh drawing of the whole list:
    // each row in view by its position and name, then the header and the rest; empty when none.
    std::string DrawnWrong()
    {
        DrawnClient drawn(List());
        List().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        DrawnClient fresh(List());
        if (drawn == fresh)
            return "";

        std::ostringstream wrong;
        RECT client;
        List().GetClientRect(&client);
        int rowsBottom = client.top;
        const int top = List().GetTopIndex();
        int rowsWrong = 0;
        for (int row = top; row <= top + List().GetCountPerPage() && row < List().GetItemCount(); ++row) {
            RECT bounds;
            if (!List().GetItemRect(row, &bounds, LVIR_BOUNDS))
                continue;
            rowsBottom = std::max<int>(rowsBottom, bounds.bottom);
            bounds.left = client.left;
            bounds.right = client.right;
            if (int pixels = drawn.CountDifferent(fresh, bounds)) {
                if (++rowsWrong <= 5)
                    wrong << "row " << row << " (" << NameOf(row) << "): " << pixels << " pixels; ";
            }
        }
        if (rowsWrong > 5)
            wrong << rowsWrong - 5 << " more rows; ";
        RECT header = WindowRectIn(List().GetHeader(), List());
        if (int pixels = drawn.CountDifferent(fresh, header))
            wrong << "header: " << pixels << " pixels; ";
        RECT below = {client.left, rowsBottom, client.right, client.bottom};
        if (int pixels = drawn.CountDifferent(fresh, below))
            wrong << "below the rows: " << pixels << " pixels; ";
        return wrong.str().empty() ? "pixels outside the rows" : wrong.str();
    }
};

TEST_F(FrameFileListTest, EveryRowInViewShowsItsOwnRecordAfterTheListChangesSize)
{
    KORVI_REQUIRE_SAMPLES();
    ASSERT_TRUE(ListFolder(SamplesDir()));
    ASSERT_GT(List().GetItemCount(), 40);

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"the view made wider than its columns",
         [this] { m_frame->SetWindowPos(nullptr, 0, 0, 1280, 700, SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"the view made taller",
         [this] { m_frame->SetWindowPos(nullptr, 0, 0, 900, 1000, SWP_NOZORDER | SWP_NOACTIVATE); }},
        {"the folder pane closed", [this] { PressClose(m_frame->m_folderPane); }},
        {"the properties and the preview hidden after the folder pane was closed",
         [this] {
             PressClose(m_frame->m_folderPane);
             ASSERT_TRUE(PumpUntilDrawn());
             m_frame->SendMessage(WM_COMMAND, ID_VIEW_PROPERTIES);
             ASSERT_TRUE(PumpUntilDrawn());
             m_frame->SendMessage(WM_COMMAND, ID_VIEW_THUMBNAIL);
         }},
        {"the default layout after the folder pane was floated",
         [this] {
             POINT grip = OnCaption(m_frame->m_folderPane);
             DragCaption(m_frame->m_folderPane, grip, {grip.x + 300, grip.y + 100});
             ASSERT_FALSE(m_frame->m_folderPane.IsDocked());
             ASSERT_TRUE(PumpUntilDrawn());
             m_frame->SendMessage(WM_COMMAND, ID_VIEW_DEFAULT_LAYOUT);
             ASSERT_TRUE(m_frame->m_folderPane.IsDocked());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScrollToTheEnd();
        if (HasFatalFailure())
            return;
        ASSERT_EQ("", DrawnWrong()) << "before the change";

        c.change();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(PumpUntilDrawn());
        EXPECT_EQ("", DrawnWrong());
    }
}

}  // namespace
