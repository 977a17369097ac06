// For the benchmark programs of the main frame (not tests): timing, a watchdog that measures how
// long the user interface takes to answer, and the program's message loop run until a condition.
#pragma once

#include "app/mainframe.h"

#include <atomic>
#include <functional>
#include <vector>

namespace bench {

LARGE_INTEGER Now();
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to);
inline double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to)
{
    return 1000.0 * Seconds(from, to);
}
// The middle value, 0 for none.
double Median(std::vector<double> values);

// Asks the window for an answer from another thread every 20 ms and keeps the longest wait.
class Watchdog {
public:
    explicit Watchdog(HWND hWnd);
    // Stops, answering the window's messages until the thread has ended.
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    double LongestMilliseconds() const { return m_longestMicroseconds / 1000.0; }
    int Probes() const { return m_probes; }

private:
    static DWORD WINAPI Run(LPVOID parameter);

    HWND m_hWnd;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_longestMicroseconds{0};
    std::atomic<int> m_probes{0};
    HANDLE m_thread = nullptr;
};

// Dispatches messages as the program's loop does (filters and idle handlers) until done() answers
// true, a WM_QUIT comes or the time (when given) is up.
void PumpUntil(CMessageLoop& loop, const std::function<bool()>& done, DWORD timeoutMs = INFINITE);

// Whether the frame's folder reader is still at work.
bool ReaderRunning(CMainFrame& frame);

// The real main frame with a message loop for this thread, shown at a size.
class FrameSession {
public:
    FrameSession(int width, int height);
    ~FrameSession();
    FrameSession(const FrameSession&) = delete;
    FrameSession& operator=(const FrameSession&) = delete;

    CMainFrame* Frame() const { return m_frame; }
    CMessageLoop& Loop() { return m_loop; }

private:
    CMessageLoop m_loop;
    CMainFrame* m_frame = nullptr;
};

}  // namespace bench
