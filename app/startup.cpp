#include "app/startup.h"

#include "app/crash_report.h"
#include "app/mainframe.h"

#include <memory>

CAppModule _Module;

int Run(LPSTR /*commandLine*/, int /*showCommand*/)
{
    auto loop = std::make_unique<CMessageLoop>();
    _Module.AddMessageLoop(loop.get());

    // The frame's construction builds the tag registry.
    auto frame = std::make_unique<CMainFrame>();
    int exitCode = 0;
    if (frame->CreateEx()) {
        exitCode = loop->Run();
        // A WM_QUIT that someone else posted ends the loop with the window still there; it must
        // not outlive its object.
        if (frame->IsWindow())
            frame->DestroyWindow();
    }

    _Module.RemoveMessageLoop();
    frame.reset();
    loop.reset();
    return exitCode;
}

int WinMainExceptionFilter(EXCEPTION_POINTERS* info)
{
    return WriteCrashReport(info, "_tWinMain");
}
