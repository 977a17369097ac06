#include "app/thread_impl.h"

#include "platform/wtl/window.h"

DWORD WINAPI CThreadImpl::ThreadProc(LPVOID parameter)
{
    try {
        return static_cast<CThreadImpl*>(parameter)->Run();
    } catch (...) {
        // Nothing may unwind into the system's thread start.
        HandleUnhandledException("worker thread");
    }
    return 0;
}
