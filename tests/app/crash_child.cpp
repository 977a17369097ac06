// Crashes in the way its argument names, under the crash reporter and its routes.
#include "app/crash_report.h"
#include "app/exception_guard.h"

#include <stdexcept>
#include <string>

namespace {

std::string g_mode;
// Because the pointer is volatile, every access through it is really carried out, so each read or
// write faults at run time.
volatile int* volatile g_nowhere = nullptr;
bool g_faultedInFilter = false;

int ReadNowhere()
{
    return *g_nowhere;
}

void WriteNowhere()
{
    *g_nowhere = 1;
}

// The filter writes the report first. In "nested" mode it then faults inside the filter. The flag
// stops a second fault in the filter if it runs again for that new fault.
int ChildFilter(EXCEPTION_POINTERS* info)
{
    int result = WriteCrashReport(info, "crash_child");
    if (g_mode == "nested" && !g_faultedInFilter) {
        g_faultedInFilter = true;
        ReadNowhere();
    }
    return result;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The fault happens while CreateWindowA is still sending WM_CREATE.
    if (message == WM_CREATE && g_mode == "create-av")
        WriteNowhere();
    if (message == WM_USER && g_mode == "send-throw") {
        try {
            throw std::runtime_error("thrown in a window procedure");
        } catch (...) {
            // The exception is caught inside the procedure and reported through the crash
            // reporter's own route.
            ReportUnhandledCppException();
        }
    }
    // This exception is not caught, so it leaves the window procedure while SendMessageA is
    // delivering it.
    if (message == WM_USER && g_mode == "escape-throw")
        throw std::runtime_error("escapes the window procedure");
    return DefWindowProcA(window, message, wParam, lParam);
}

DWORD WINAPI FaultingThread(LPVOID)
{
    return static_cast<DWORD>(ReadNowhere());
}

}  // namespace

int main(int argc, char** argv)
{
    // Crash reporting and the guard are set up before any mode runs, so every fault passes through
    // ChildFilter.
    g_mode = argc > 1 ? argv[1] : "";
    InitCrashReporting();
    CExceptionGuard guard(ChildFilter);

    if (g_mode == "main-av" || g_mode == "nested")
        return ReadNowhere();
    // The exception is raised with no arguments and cannot be continued.
    if (g_mode == "raise")
        RaiseException(0xE0000001, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    if (g_mode == "thread-av") {
        HANDLE thread = CreateThread(nullptr, 0, FaultingThread, nullptr, 0, nullptr);
        WaitForSingleObject(thread, INFINITE);
        // Exit codes 2 and 3 mean the process ran past the point where it should have crashed.
        return 2;
    }

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "CrashChildWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("CrashChildWindow", "crash child", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                                100, nullptr, nullptr, windowClass.hInstance, nullptr);
    SendMessageA(window, WM_USER, 0, 0);
    DestroyWindow(window);
    return 3;
}
