// Benchmark (not a test): the focus moved down the file list of the real main frame, one file at a
// time, each time until the window is idle with the property view and the preview drawn (the
// window's hold), then until a thumbnail made from the picture has come (the picture); against
// it, what tavdump does for the same single file (open, read, every line formatted), in this
// process. Then Down held through a large folder while a watchdog measures how long the window
// takes to answer.
//
//   bench_focus FILES [MANY]
// FILES: a folder of image files (the samples); MANY (optional): a folder of many files.
#include "bench_support.h"

#include "dump_files.h"
#include "views/shell_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace bench;

namespace {

// Handles everything waiting, paints included, then draws whatever is still invalid.
void PumpUntilIdle(CMessageLoop& loop, CMainFrame& frame)
{
    MSG msg;
    for (;;) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!loop.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        if (!(::GetQueueStatus(QS_POSTMESSAGE | QS_SENDMESSAGE | QS_PAINT | QS_INPUT) & 0xFFFF0000u))
            break;
    }
    ::RedrawWindow(frame, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void ListFolder(FrameSession& session, const char* folder)
{
    CMainFrame* frame = session.Frame();
    frame->NavigateToFolder(korvi_test::MakeFolderNode(folder));
    PumpUntil(session.Loop(), [frame] { return !ReaderRunning(*frame); });
    PumpUntilIdle(session.Loop(), *frame);
}

std::string RowName(CFileListViewCtrl& list, int row)
{
    CString text;
    list.GetItemText(row, 0, text);
    return text.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_focus FILES [MANY]\n");
        return 2;
    }
    FrameSession session(1200, 900);
    CMainFrame* frame = session.Frame();
    if (!frame->IsWindow())
        return 1;
    CFileListViewCtrl& list = frame->m_fileList.GetListCtrl();

    ListFolder(session, argv[1]);
    int rows = list.GetItemCount();
    std::FILE* sink = std::fopen("/dev/null", "w");
    struct Result {
        std::string name;
        double focus;
        double picture;  // after the focus, until the thumbnail made from the picture came; 0: none made
        double tavdump;
        bool decoded;
        int tabs;
        int propertyRows;
    };
    std::vector<Result> results;
    ::SetFocus(list);
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    PumpUntilIdle(session.Loop(), *frame);
    for (int row = 1; row < rows; ++row) {
        LARGE_INTEGER start = Now();
        ::PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageA(list, WM_KEYUP, VK_DOWN, 0xC0000001);
        PumpUntilIdle(session.Loop(), *frame);
        double focus = Milliseconds(start, Now());
        double picture = 0;
        if (frame->m_thumbnailer.IsBusy()) {
            start = Now();
            PumpUntil(session.Loop(), [frame] { return !frame->m_thumbnailer.IsBusy(); });
            PumpUntilIdle(session.Loop(), *frame);
            picture = Milliseconds(start, Now());
        }

        std::string name = RowName(list, row);
        std::string path = std::string(argv[1]) + "\\" + name;
        start = Now();
        tavdump::DumpFile(frame->m_library, {name, path}, sink);
        double dump = Milliseconds(start, Now());
        bool decoded = frame->m_currentImage && !frame->m_currentImage->GetThumbnail();
        results.push_back({name, focus, picture, dump, decoded, frame->m_propertyPane.GetDialog().GetTabCtrl().GetItemCount(),
                           frame->m_propertyPane.GetDialog().GetPropertyList().GetCount()});
    }
    if (sink)
        std::fclose(sink);

    std::vector<double> focuses, dumps, ratios;
    std::printf("%-45s %9s %9s %9s %6s %5s %5s\n", "file", "focus ms", "picture", "tavdump", "ratio", "tabs", "rows");
    for (const Result& r : results) {
        std::printf("%-45s %9.1f %9.1f %9.1f %6.2f %5d %5d%s\n", r.name.c_str(), r.focus, r.picture, r.tavdump,
                    r.focus / r.tavdump, r.tabs, r.propertyRows, r.decoded ? "  (picture decoded)" : "");
        focuses.push_back(r.focus);
        dumps.push_back(r.tavdump);
        ratios.push_back(r.focus / r.tavdump);
    }
    auto worst = std::max_element(results.begin(), results.end(),
                                  [](const Result& a, const Result& b) { return a.focus < b.focus; });
    std::printf("files: %zu\n", results.size());
    std::printf("focus change: median %.1f ms, worst %.1f ms (%s)\n", Median(focuses),
                worst == results.end() ? 0.0 : worst->focus, worst == results.end() ? "" : worst->name.c_str());
    auto slowestPicture = std::max_element(results.begin(), results.end(),
                                           [](const Result& a, const Result& b) { return a.picture < b.picture; });
    if (slowestPicture != results.end() && slowestPicture->picture > 0)
        std::printf("thumbnail made from the picture: at most %.1f ms after the focus change (%s)\n",
                    slowestPicture->picture, slowestPicture->name.c_str());
    std::printf("tavdump of the same file: median %.1f ms; median ratio focus / tavdump %.2f (goal <= 1.5)\n",
                Median(dumps), Median(ratios));
    int slow = 0, slowDecoded = 0;
    for (const Result& r : results) {
        if (r.focus > 150) {
            ++slow;
            slowDecoded += r.decoded ? 1 : 0;
        }
    }
    std::printf("above 150 ms: %d, of which %d had their picture decoded\n", slow, slowDecoded);

    if (argc > 2) {
        ListFolder(session, argv[2]);
        int many = list.GetItemCount();
        ::SetFocus(list);
        list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        PumpUntilIdle(session.Loop(), *frame);
        Watchdog watchdog(*frame);
        LARGE_INTEGER start = Now();
        for (int row = 1; row < many; ++row) {
            ::PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1 | (1 << 30));
            PumpUntilIdle(session.Loop(), *frame);
        }
        double seconds = Seconds(start, Now());
        std::printf("Down held through %d files: %.1f s, %.1f ms a file; longest wait for an answer %.1f ms "
                    "(%d probes; goal <= 200)\n",
                    many, seconds, 1000.0 * seconds / std::max(1, many - 1), watchdog.LongestMilliseconds(),
                    watchdog.Probes());
    }
    return 0;
}
