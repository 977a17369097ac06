// The routes of escaped exceptions to the crash filter. Faults pass through frames of our C++ code
// at all only thanks to personality_wrap.cpp.
#include "app/exception_guard.h"

#include "app/crash_report.h"

#include <exception>

namespace {

CrashFilter g_filter = nullptr;
int g_crashExitCode = -1;
PVOID g_vectoredRoute = nullptr;
LPTOP_LEVEL_EXCEPTION_FILTER g_previousUnhandledFilter = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
ULONG_PTR g_exeBegin = 0;
ULONG_PTR g_exeEnd = 0;
LONG volatile g_crashThread = 0;

[[noreturn]] void EndProcess(UINT exitCode)
{
    // Neither DLL detach nor static destructors: the process is in an unknown state.
    TerminateProcess(GetCurrentProcess(), exitCode);
    ExitProcess(exitCode);
}

// The first thread that crashes runs the filter; a nested crash on that thread runs it again
// (the reporter then answers 0); any other thread waits for the first to end the process.
void HandleCrash(EXCEPTION_POINTERS* info)
{
    LONG self = static_cast<LONG>(GetCurrentThreadId());
    LONG owner = InterlockedCompareExchange(&g_crashThread, self, 0);
    if (owner != 0 && owner != self)
        for (;;)
            Sleep(INFINITE);
    CrashFilter filter = g_filter;
    if (filter && filter(info) == 1) {
        TermCrashReporting();
        EndProcess(static_cast<UINT>(g_crashExitCode));
    }
}

// Our executable, and code outside every mapped image (the native libraries under it, a call
// through a bad pointer). Wine's own modules are images: they do catch some of their faults.
bool IsOurCode(ULONG_PTR ip)
{
    if (ip >= g_exeBegin && ip < g_exeEnd)
        return true;
    MEMORY_BASIC_INFORMATION region;
    return !VirtualQuery(reinterpret_cast<LPCVOID>(ip), &region, sizeof region) ||
           region.Type != MEM_IMAGE;
}

// Nothing in our code can handle a fault, so it is reported at first sight: later, Wine's
// dispatcher of window-procedure calls from inside the system would swallow it and go on.
LONG CALLBACK VectoredRoute(EXCEPTION_POINTERS* info)
{
    DWORD code = info->ExceptionRecord->ExceptionCode;
    // Errors only: no notices (debug output, thread names), no software exception codes.
    if ((code & 0xF0000000) != 0xC0000000 || !IsOurCode(info->ContextRecord->Rip))
        return EXCEPTION_CONTINUE_SEARCH;
    HandleCrash(info);
    EndProcess(code);
}

LONG WINAPI UnhandledRoute(EXCEPTION_POINTERS* info)
{
    HandleCrash(info);
    return EXCEPTION_CONTINUE_SEARCH;
}

void TerminateRoute()
{
    ReportUnhandledCppException("std::terminate");
}

// The exception's text for a debugger; the report has no place for it.
void DescribeCurrentException(const char* where)
{
    char text[512] = "Unhandled C++ exception";
    auto append = [&text](const char* part) {
        int length = lstrlenA(text);
        lstrcpynA(text + length, part, static_cast<int>(sizeof text) - length);
    };
    if (where) {
        append(" in ");
        append(where);
    }
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            append(": ");
            append(e.what());
        } catch (...) {
        }
    }
    append("\r\n");
    OutputDebugStringA(text);
}

}  // namespace

CExceptionGuard::CExceptionGuard(CrashFilter filter)
{
    auto exe = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(exe);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(exe + dos->e_lfanew);
    g_exeBegin = reinterpret_cast<ULONG_PTR>(exe);
    g_exeEnd = g_exeBegin + nt->OptionalHeader.SizeOfImage;

    g_filter = filter;
    g_crashExitCode = -1;
    g_vectoredRoute = AddVectoredExceptionHandler(0, VectoredRoute);
    g_previousUnhandledFilter = SetUnhandledExceptionFilter(UnhandledRoute);
    g_previousTerminate = std::set_terminate(TerminateRoute);
}

CExceptionGuard::~CExceptionGuard()
{
    std::set_terminate(g_previousTerminate);
    SetUnhandledExceptionFilter(g_previousUnhandledFilter);
    if (g_vectoredRoute)
        RemoveVectoredExceptionHandler(g_vectoredRoute);
    g_vectoredRoute = nullptr;
    g_filter = nullptr;
}

void CExceptionGuard::SetCrashExitCode(int code)
{
    g_crashExitCode = code;
}

void ReportUnhandledCppException(const char* where) noexcept
{
    DescribeCurrentException(where);
    CONTEXT context;
    RtlCaptureContext(&context);
    EXCEPTION_RECORD record = {};
    record.ExceptionCode = kCppExceptionCode;
    record.ExceptionFlags = EXCEPTION_NONCONTINUABLE;
    record.ExceptionAddress = reinterpret_cast<PVOID>(context.Rip);
    EXCEPTION_POINTERS pointers = {&record, &context};
    HandleCrash(&pointers);
    EndProcess(kCppExceptionCode);
}
