// The program's entry.
#include "app/crash_report.h"
#include "app/exception_guard.h"
#include "app/os_version.h"
#include "app/startup.h"
#include "platform/wtl/window.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <tchar.h>

int WINAPI _tWinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPTSTR commandLine, int showCommand)
{
    if (!ReadWindowsVersion())
        return 0;

    InitCrashReporting();
    int exitCode = 0;
    {
        // From here, whatever escapes on any thread reaches WinMainExceptionFilter; after a
        // report the process ends with the guard's crash exit code at once.
        CExceptionGuard guard(WinMainExceptionFilter);
        UnhandledExceptionHandler previous = SetUnhandledExceptionHandler(ReportUnhandledCppException);

        ::CoInitialize(nullptr);
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TAB_CLASSES
                                                              | ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS
                                                              | ICC_DATE_CLASSES};
        ::InitCommonControlsEx(&controls);
        _Module.Init(nullptr, instance);

        exitCode = Run(commandLine, showCommand);
        guard.SetCrashExitCode(exitCode);

        _Module.Term();
        ::CoUninitialize();
        SetUnhandledExceptionHandler(previous);
    }
    TermCrashReporting();
    return exitCode;
}
