// Benchmark (not a test): the property list of the real main frame's "Properties" pane filled with
// 600 rows in 25 categories (what a file rich in maker notes gives), every category collapsed and
// expanded, and the list repainted 100 times.
//   wine64 build/tests/app/bench_property_list.exe.so
#include "bench_support.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace bench;

namespace {

// The 600 rows include the 25 category rows, so 575 tag rows are added.
const int kCategories = 25;
const int kRows = 600;

double Worst(const std::vector<double>& values)
{
    // The caller must pass a vector with values. The vectors here hold 20, 50 and 100 values.
    return *std::max_element(values.begin(), values.end());
}

// As the frame fills the list: drawing off, emptied, filled, drawing on. Answers the time to the
// first rows drawn, and (in scrolled) to the last row drawn after scrolling to it.
double Fill(CPropertyListDialog& dialog, std::vector<IProperty*>& categories, double& scrolled)
{
    // Both the list and the category pointers describe only the most recent fill.
    CPropertyListCtrl& list = dialog.GetPropertyList();
    LARGE_INTEGER start = Now();
    dialog.BeginUpdate();
    dialog.ResetContent(0);
    // The previous run's pointers refer to rows that ResetContent has just emptied, so they are
    // dropped.
    categories.clear();
    int items = kRows - kCategories;
    for (int c = 0; c < kCategories; ++c) {
        std::string name = "Directory " + std::to_string(c);
        categories.push_back(list.AddItem(CreateCategoryItem(name.c_str(), 0x0200 + c)));
        // This spreads the tag rows evenly. With 575 rows, 575 / 25 = 23 and the remainder is 0,
        // so each category gets 23. Any remainder would add one row to each of the first
        // categories.
        int count = items / kCategories + (c < items % kCategories ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            std::string tag = "MakerNoteTag" + std::to_string(c) + "_" + std::to_string(i);
            // For i = 2 this gives "74 (xxxxx)": 2 * 37 = 74, and 2 % 7 + 3 = 5 x's.
            std::string value = std::to_string(i * 37) + " (" + std::string(static_cast<size_t>(i % 7 + 3), 'x') + ")";
            list.AddItem(CreateReadOnlyItem(tag.c_str(), value.c_str(), 0x02000000 + i));
        }
    }
    dialog.EndUpdate();
    // UpdateWindow paints at once, so the time includes drawing the rows in view and not only the
    // filling.
    list.UpdateWindow();
    double shown = Milliseconds(start, Now());
    // Scrolling to the last row makes the list draw rows far from the top, and this time is
    // measured from the same start.
    list.SetTopIndex(list.GetCount() - 1);
    list.UpdateWindow();
    scrolled = Milliseconds(start, Now());
    return shown;
}

}  // namespace

int main()
{
    FrameSession session(1000, 1000);
    CMainFrame* frame = session.Frame();
    if (!frame->IsWindow())
        return 1;
    // The condition is never true, so the frame's messages are pumped for the full 300 ms to let
    // it settle.
    PumpUntil(session.Loop(), [] { return false; }, 300);
    CPropertyListDialog& dialog = frame->m_propertyPane.GetDialog();
    CPropertyListCtrl& list = dialog.GetPropertyList();

    std::vector<IProperty*> categories;
    std::vector<double> fills, scrolledFills;
    for (int run = 0; run < 20; ++run) {
        double scrolled = 0;
        fills.push_back(Fill(dialog, categories, scrolled));
        scrolledFills.push_back(scrolled);
        PumpUntil(session.Loop(), [] { return false; }, 20);
    }

    // The list goes back to the top, so each toggle draws the first rows of the list.
    list.SetTopIndex(0);
    list.UpdateWindow();
    std::vector<double> toggles;
    // Collapsing every category and then expanding every one gives 50 timings.
    for (bool expand : {false, true}) {
        for (IProperty* category : categories) {
            LARGE_INTEGER start = Now();
            if (expand)
                list.ExpandItem(category);
            else
                list.CollapseItem(category);
            list.UpdateWindow();
            toggles.push_back(Milliseconds(start, Now()));
        }
    }

    std::vector<double> paints;
    for (int i = 0; i < 100; ++i) {
        LARGE_INTEGER start = Now();
        // FALSE leaves the background unerased, and UpdateWindow paints synchronously.
        list.Invalidate(FALSE);
        list.UpdateWindow();
        paints.push_back(Milliseconds(start, Now()));
    }

    RECT client;
    list.GetClientRect(&client);
    std::printf("rows: %d in %d categories, %d in view\n", list.GetCount(), kCategories,
                static_cast<int>(client.bottom / std::max(1, list.GetItemHeight(0))));
    std::printf("fill, ResetContent to the rows in view drawn: median %.2f ms, worst %.2f ms (goal < 15)\n",
                Median(fills), Worst(fills));
    std::printf("fill, then scrolled to the last row and drawn: median %.2f ms, worst %.2f ms\n", Median(scrolledFills),
                Worst(scrolledFills));
    std::printf("collapse or expand one category, drawn: median %.2f ms, worst %.2f ms\n", Median(toggles),
                Worst(toggles));
    std::printf("repaint: median %.2f ms, worst %.2f ms over 100 (goal < 5)\n", Median(paints), Worst(paints));
    return 0;
}
