// The program's outermost frame: the application module, the run of the one main window and its
// message loop, and the filter that hands escaped exceptions to the crash reporter.
#pragma once

#include "platform/wtl/app.h"

#include <windows.h>

extern CAppModule _Module;

// Creates the main window (hidden until it restores its layout) and runs the message loop of
// this thread until WM_QUIT. Answers the loop's exit code, or 0 when the window could not be
// created. The arguments are not used. The module must be initialised.
int Run(LPSTR commandLine = nullptr, int showCommand = SW_SHOWDEFAULT);

// The crash filter of the start-up guard: 1 when a report was written and the crash-report
// program started (the process then ends with -1), 0 to leave the exception to the system.
int WinMainExceptionFilter(EXCEPTION_POINTERS* info);
