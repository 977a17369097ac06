// Brings every exception that escapes our code, on any thread, to one crash filter, and ends the
// process after a report. g++ code has no structured exception handling of its own, so the guard
// is made of process-wide routes rather than a frame around the code.
#pragma once

#include <windows.h>

// The exception code under which C++ exceptions are reported.
const DWORD kCppExceptionCode = 0xE06D7363;

// Decides about an escaped exception: 1 when it was reported (the guard then ends the process),
// 0 to leave the exception to the system.
typedef int (*CrashFilter)(EXCEPTION_POINTERS* info);

// While it lives, these reach the filter, at most one thread at a time (others that crash wait
// for the process to end):
// - faults in our code and the native libraries it calls, at once, even where Wine would swallow
//   them (a window procedure running inside CreateWindow, SetWindowPos and the like);
// - exceptions that nothing handles, through the unhandled-exception filter;
// - C++ exceptions that nothing catches (std::terminate).
// After a report the process frees DbgHelp and ends with the crash exit code. A fault in our code
// that the filter leaves (0) ends the process with the exception code, as the system would.
// One guard at a time.
class CExceptionGuard {
public:
    explicit CExceptionGuard(CrashFilter filter);
    ~CExceptionGuard();
    CExceptionGuard(const CExceptionGuard&) = delete;
    CExceptionGuard& operator=(const CExceptionGuard&) = delete;

    // The process's exit code after a report; -1 until set.
    void SetCrashExitCode(int code);
};

// For catch (...) at every entry from Win32 into our code (window, dialog and thread procedures,
// hooks, callbacks): reports the current C++ exception as kCppExceptionCode through the guard's
// filter and ends the process. Without a guard, or when the filter leaves it, the process ends
// with kCppExceptionCode and no report. where (the kind of entry) and the exception's text go to
// the debugger output only; the report's location is the guard's. The signature fits the window
// layer's hook for exceptions caught in window and dialog procedures.
[[noreturn]] void ReportUnhandledCppException(const char* where = nullptr) noexcept;
