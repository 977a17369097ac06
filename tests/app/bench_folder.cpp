// Benchmark hook (not a test, not the shipped program): the real main frame lists one folder
// chosen by the user in the tree, and this program reports how long that took, how long the user
// interface ever took to answer a message meanwhile, and the process's peak memory.
//
// bench_folder PARENT: PARENT holds one sub-folder (the image files) and nothing else.
#include "bench_support.h"

#include <psapi.h>

#include <cstdio>
#include <memory>

using namespace bench;

namespace {

// Ends the program's message loop right after the frame has handled the end of a read: the
// frame's window procedure is wrapped for the measurement.
struct EndWatch {
    static WNDPROC original;
    static LARGE_INTEGER ended;

    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        LRESULT result = ::CallWindowProcA(original, hWnd, msg, wParam, lParam);
        if (msg == WM_FOLDERREAD_END && ended.QuadPart == 0) {
            ended = Now();
            ::PostQuitMessage(0);
        }
        return result;
    }
};
WNDPROC EndWatch::original = nullptr;
LARGE_INTEGER EndWatch::ended = {};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_folder PARENT\n");
        return 2;
    }
    FrameSession session(1200, 900);
    CMainFrame* frame = session.Frame();
    CMessageLoop& loop = session.Loop();
    if (!frame->IsWindow())
        return 1;

    // The parent is the remembered folder: the tree shows it expanded and selected, its one
    // sub-folder below it.
    ::lstrcpynA(frame->m_currentFolder, argv[1], MAX_PATH);
    frame->OnIdle();
    PumpUntil(loop, [&] { return !ReaderRunning(*frame); });
    HWND tree = frame->m_folderPane.GetTreeCtrl();
    ::SetFocus(tree);

    auto watchdog = std::make_unique<Watchdog>(*frame);

    // The user moves down to the folder of images; the program's own loop runs until the frame
    // has handled the end of that folder's read.
    EndWatch::original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(*frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EndWatch::WindowProc)));
    LARGE_INTEGER start = Now();
    ::PostMessageA(tree, WM_KEYDOWN, VK_DOWN, 1);
    loop.Run();
    ::SetWindowLongPtrA(*frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EndWatch::original));
    LARGE_INTEGER listed = EndWatch::ended;
    PumpUntil(loop, [&] { return !ReaderRunning(*frame); });

    double longestWait = watchdog->LongestMilliseconds();
    int probes = watchdog->Probes();
    watchdog.reset();

    // Every cell of every row, formatted as the list would when scrolled through.
    CFileListViewCtrl& list = frame->m_fileList.GetListCtrl();
    int rows = list.GetItemCount();
    int columns = list.GetHeader().GetItemCount();
    LARGE_INTEGER formatStart = Now();
    size_t characters = 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            char text[260];
            characters += static_cast<size_t>(list.GetItemText(row, column, text, sizeof text));
        }
    LARGE_INTEGER formatted = Now();

    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    ::GetProcessMemoryInfo(::GetCurrentProcess(), &memory, sizeof memory);

    std::printf("folder=%s\n", frame->m_currentFolder);
    std::printf("rows=%d columns=%d\n", rows, columns);
    std::printf("list_seconds=%.3f\n", Seconds(start, listed));
    std::printf("format_all_cells_seconds=%.3f characters=%zu\n", Seconds(formatStart, formatted), characters);
    std::printf("longest_ui_wait_ms=%.1f probes=%d\n", longestWait, probes);
    std::printf("peak_working_set_mb=%.1f\n", memory.PeakWorkingSetSize / (1024.0 * 1024.0));
    std::fflush(stdout);

    return 0;
}
