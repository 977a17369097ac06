/*
 * Timing turns QueryPerformanceCounter ticks into seconds, and Median and the Watchdog's longest
 * wait summarise the samples. The Watchdog runs on its own thread and sends WM_NULL to the frame
 * to measure how long the frame's thread takes to answer. FrameSession starts COM, the common
 * controls and the module, then creates the real frame and pumps messages until the frame is
 * visible. Its destructor undoes these steps in reverse order. PumpUntil runs the session's loop
 * filters and idle handlers, so work the frame queues for later actually runs.
 */
#include "bench_support.h"

#include "app/startup.h"

#include <objbase.h>

#include <algorithm>
#include <cstdio>

namespace bench {

LARGE_INTEGER Now()
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return now;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    // The frequency is read on every call. The result is (to - from) / ticks per second, so 30000
    // ticks at 10 MHz gives 0.003 s.
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With an even count this takes the upper of the two middle values. For {1,2,3,4}, size/2 = 2
    // picks 3.
    return values[values.size() / 2];
}

Watchdog::Watchdog(HWND hWnd) : m_hWnd(hWnd)
{
    // The thread starts probing at once. If CreateThread fails, m_thread stays null and the
    // destructor returns without waiting.
    m_thread = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

Watchdog::~Watchdog()
{
    m_stop = true;
    if (!m_thread)
        return;
    // The watchdog may be waiting for an answer: keep answering until it has ended.
    MSG msg;
    // QS_SENDMESSAGE wakes this wait when the watchdog's WM_NULL arrives, and PeekMessage answers
    // that sent message. Without it, this thread and the probe would wait on each other until the
    // 10 s timeout.
    while (::MsgWaitForMultipleObjects(1, &m_thread, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0)
        ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    ::CloseHandle(m_thread);
}

DWORD WINAPI Watchdog::Run(LPVOID parameter)
{
    Watchdog* self = static_cast<Watchdog*>(parameter);
    while (!self->m_stop) {
        LARGE_INTEGER before = Now();
        DWORD_PTR result = 0;
        ::SendMessageTimeoutA(self->m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
        // The wait is kept in microseconds, so 0.0125 s becomes 12500.
        long long waited = static_cast<long long>(Seconds(before, Now()) * 1e6);
        if (waited > self->m_longestMicroseconds)
            self->m_longestMicroseconds = waited;
        ++self->m_probes;
        ::Sleep(20);
    }
    return 0;
}

void PumpUntil(CMessageLoop& loop, const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    MSG msg;
    // GetTickCount() - start is unsigned arithmetic, so it stays correct when the tick count
    // wraps.
    while (!done() && (timeoutMs == INFINITE || ::GetTickCount() - start < timeoutMs)) {
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The WM_QUIT is consumed here and is not posted again.
            if (msg.message == WM_QUIT)
                return;
            if (!loop.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        } else {
            // When no message is waiting, the idle handlers run and then the loop waits at most 5
            // ms for input, so done() is checked again soon.
            loop.OnIdle(0);
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    }
}

bool ReaderRunning(CMainFrame& frame)
{
    HANDLE thread = frame.m_folderReader.GetHandle();
    // A null handle counts as not running. A zero timeout only polls whether the thread has ended.
    return thread && ::WaitForSingleObject(thread, 0) != WAIT_OBJECT_0;
}

FrameSession::FrameSession(int width, int height)
{
    ::CoInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    _Module.Init(nullptr, ::GetModuleHandleA(nullptr));
    _Module.AddMessageLoop(&m_loop);
    m_frame = new CMainFrame();
    // On failure the frame object is kept, and callers check IsWindow() before using it.
    if (!m_frame->CreateEx()) {
        std::fprintf(stderr, "no main window\n");
        return;
    }
    m_frame->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER);
    // There is no timeout here, so this blocks until the frame becomes visible.
    PumpUntil(m_loop, [this] { return m_frame->IsWindowVisible() != FALSE; });
}

FrameSession::~FrameSession()
{
    if (m_frame->IsWindow())
        m_frame->DestroyWindow();
    MSG msg;
    // Queued messages are thrown away without being dispatched before the frame object is deleted.
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ;
    delete m_frame;
    _Module.RemoveMessageLoop();
    ::CoUninitialize();
}

}  // namespace bench
