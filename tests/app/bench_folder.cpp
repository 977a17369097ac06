// Benchmark hook (not a test, not the shipped program): the real main frame lists one folder
// chosen by the user in the tree, and this program reports how long that took, how long the user
// interface ever took to answer a message meanwhile, and the process's peak memory.
//
// bench_folder PARENT: PARENT holds one sub-folder (the image files) and nothing else.
#include "app/mainframe.h"
#include "app/startup.h"

#include <objbase.h>
#include <psapi.h>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now;
}

// Asks the window for an answer from another thread and keeps the longest wait.
struct Watchdog {
    HWND hWnd = nullptr;
    std::atomic<bool> stop{false};
    std::atomic<long long> longestMicroseconds{0};
    std::atomic<int> probes{0};
    // Asked every 20 ms.

    static DWORD WINAPI Run(LPVOID parameter)
    {
        Watchdog* self = static_cast<Watchdog*>(parameter);
        while (!self->stop) {
            LARGE_INTEGER before = Now();
            DWORD_PTR result = 0;
            ::SendMessageTimeoutA(self->hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
            long long waited = static_cast<long long>(Seconds(before, Now()) * 1e6);
            if (waited > self->longestMicroseconds)
                self->longestMicroseconds = waited;
            ++self->probes;
            ::Sleep(20);
        }
        return 0;
    }
};

// Dispatches messages as the program's loop does until done() answers true.
template <class Done>
void PumpUntil(CMessageLoop& loop, Done done)
{
    MSG msg;
    while (!done()) {
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                return;
            if (!loop.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        } else {
            loop.OnIdle(0);
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
}

bool ReaderRunning(CMainFrame& frame)
{
    HANDLE thread = frame.m_folderReader.GetHandle();
    return thread && ::WaitForSingleObject(thread, 0) != WAIT_OBJECT_0;
}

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
    ::CoInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    _Module.Init(nullptr, ::GetModuleHandleA(nullptr));
    CMessageLoop loop;
    _Module.AddMessageLoop(&loop);

    auto frame = std::make_unique<CMainFrame>();
    if (!frame->CreateEx()) {
        std::fprintf(stderr, "no main window\n");
        return 1;
    }
    frame->SetWindowPos(nullptr, 0, 0, 1200, 900, SWP_NOZORDER);
    PumpUntil(loop, [&] { return frame->IsWindowVisible() != FALSE; });

    // The parent is the remembered folder: the tree shows it expanded and selected, its one
    // sub-folder below it.
    ::lstrcpynA(frame->m_currentFolder, argv[1], MAX_PATH);
    frame->OnIdle();
    PumpUntil(loop, [&] { return !ReaderRunning(*frame); });
    HWND tree = frame->m_folderPane.GetTreeCtrl();
    ::SetFocus(tree);

    Watchdog watchdog;
    watchdog.hWnd = *frame;
    HANDLE watcher = ::CreateThread(nullptr, 0, Watchdog::Run, &watchdog, 0, nullptr);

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

    // The watchdog may be waiting for an answer: keep answering until it has ended.
    watchdog.stop = true;
    if (watcher) {
        MSG msg;
        while (::MsgWaitForMultipleObjects(1, &watcher, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0)
            ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        ::CloseHandle(watcher);
    }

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
    std::printf("longest_ui_wait_ms=%.1f probes=%d\n", watchdog.longestMicroseconds / 1000.0, watchdog.probes.load());
    std::printf("peak_working_set_mb=%.1f\n", memory.PeakWorkingSetSize / (1024.0 * 1024.0));
    std::fflush(stdout);

    frame->DestroyWindow();
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ;
    frame.reset();
    _Module.RemoveMessageLoop();
    ::CoUninitialize();
    return 0;
}
