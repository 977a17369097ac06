// The message loop: filters (last registered first), idle handlers and their re-arm rule, the exit
// code; the module's registry of loops.
#include "platform/wtl/app.h"
#include "platform/wtl/window.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <string>
#include <vector>

namespace {

// Private ids above WM_APP: WM_CLAIMED is the one filter b claims, WM_FREE is claimed by no
// filter, and WM_WAKE ends an idle wait.
const UINT WM_CLAIMED = WM_APP + 1;
const UINT WM_FREE = WM_APP + 2;
const UINT WM_WAKE = WM_APP + 3;

// Filters, window and idle handler all append here in call order; each test clears it first.
std::vector<std::string> g_log;

class LoggingFilter : public CMessageFilter {
public:
    LoggingFilter(const char* name, UINT claims) : m_name(name), m_claims(claims) {}
    // Messages other than the two test ids pass without being logged. A filter built with claims 0
    // never returns TRUE, since only those two ids get this far.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_CLAIMED && pMsg->message != WM_FREE)
            return FALSE;
        g_log.push_back(m_name);
        return pMsg->message == m_claims;
    }

private:
    std::string m_name;
    UINT m_claims;
};

class LoopWindow : public CWindowImpl<LoopWindow> {
public:
    BEGIN_MSG_MAP(LoopWindow)
        MESSAGE_HANDLER(WM_CLAIMED, OnMessage)
        MESSAGE_HANDLER(WM_FREE, OnMessage)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_WAKE, OnWake)
    END_MSG_MAP()

    LRESULT OnMessage(UINT uMsg, WPARAM, LPARAM, BOOL&)
    {
        g_log.push_back(uMsg == WM_CLAIMED ? "dispatched claimed" : "dispatched free");
        return 0;
    }
    // Wakes the idle loop later from another thread: the mouse move itself must not.
    LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_log.push_back("mouse move");
        // The thread posts WM_WAKE 150 ms later; closing its handle now does not stop it.
        HANDLE thread = ::CreateThread(nullptr, 0, PostLater, m_hWnd, 0, nullptr);
        if (thread)
            ::CloseHandle(thread);
        return 0;
    }
    LRESULT OnWake(UINT, WPARAM, LPARAM, BOOL&)
    {
        g_log.push_back("wake");
        return 0;
    }

private:
    static DWORD WINAPI PostLater(void* hWnd)
    {
        ::Sleep(150);
        ::PostMessageA(static_cast<HWND>(hWnd), WM_WAKE, 0, 0);
        return 0;
    }
};

TEST(MessageLoop, LastRegisteredFilterIsAskedFirstAndAClaimedMessageIsNotDispatched)
{
    g_log.clear();
    LoopWindow window;
    korvi_test::ScopedWindow guard(window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
    ASSERT_TRUE(guard.get());
    // Registered as a, b, c, they are asked as c, b, a. WM_CLAIMED passes c and is claimed by b,
    // so a and the window never see it. WM_FREE passes c, b and a and is dispatched, and the quit
    // message then ends Run with 7.
    LoggingFilter a("a", 0), b("b", WM_CLAIMED), c("c", 0);
    CMessageLoop loop;
    ASSERT_TRUE(loop.AddMessageFilter(&a));
    ASSERT_TRUE(loop.AddMessageFilter(&b));
    ASSERT_TRUE(loop.AddMessageFilter(&c));
    // A filter that is already registered is refused.
    EXPECT_FALSE(loop.AddMessageFilter(&c));

    window.PostMessage(WM_CLAIMED);
    window.PostMessage(WM_FREE);
    ::PostQuitMessage(7);
    EXPECT_EQ(7, loop.Run());
    EXPECT_EQ((std::vector<std::string>{"c", "b", "c", "b", "a", "dispatched free"}), g_log);

    g_log.clear();
    // With b gone nothing claims WM_CLAIMED, so it passes c and a and reaches the window.
    ASSERT_TRUE(loop.RemoveMessageFilter(&b));
    window.PostMessage(WM_CLAIMED);
    ::PostQuitMessage(0);
    EXPECT_EQ(0, loop.Run());
    EXPECT_EQ((std::vector<std::string>{"c", "a", "dispatched claimed"}), g_log);
}

class ScriptedIdle : public CIdleHandler {
public:
    explicit ScriptedIdle(HWND window) : m_window(window) {}
    int calls = 0;
    BOOL OnIdle() override
    {
        ++calls;
        g_log.push_back("idle " + std::to_string(calls));
        // The first idle call posts a mouse move and the second ends the loop.
        if (calls == 1)
            ::PostMessageA(m_window, WM_MOUSEMOVE, 0, 0);
        else
            ::PostQuitMessage(0);
        return TRUE;  // the answer does not keep the loop idling
    }

private:
    HWND m_window;
};

// Trace: idle 1 posts a mouse move, which is handled but does not re-arm idling, so the loop
// waits. WM_WAKE arrives from the thread 150 ms later and re-arms it, idle 2 posts quit, and Run
// returns 0.
TEST(MessageLoop, IdleHandlersRunOncePerIdlePeriodAndOnlyRealMessagesRearmThem)
{
    g_log.clear();
    LoopWindow window;
    korvi_test::ScopedWindow guard(window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
    CMessageLoop loop;
    ScriptedIdle idle(window);
    ASSERT_TRUE(loop.AddIdleHandler(&idle));
    EXPECT_FALSE(loop.AddIdleHandler(&idle));
    EXPECT_EQ(0, loop.Run());
    // A second idle pass right after the mouse move would come before "wake".
    EXPECT_EQ((std::vector<std::string>{"idle 1", "mouse move", "wake", "idle 2"}), g_log);
}

TEST(MessageLoop, WhichMessagesEndAnIdlePeriod)
{
    struct Case {
        UINT message;
        BOOL rearms;
    };
    // Mouse moves, painting and 0x0118 leave the loop idle. Keys, timers, WM_USER and clicks start
    // a new idle period, and for those IsIdleMessage returns TRUE.
    const Case cases[] = {
        {WM_MOUSEMOVE, FALSE}, {WM_NCMOUSEMOVE, FALSE}, {WM_PAINT, FALSE}, {0x0118, FALSE},
        {WM_KEYDOWN, TRUE},    {WM_TIMER, TRUE},        {WM_USER, TRUE},   {WM_LBUTTONDOWN, TRUE},
    };
    for (const Case& c : cases) {
        MSG msg = {};
        msg.message = c.message;
        // std::hex prints a failing message id in hex.
        EXPECT_EQ(c.rearms, CMessageLoop::IsIdleMessage(&msg)) << std::hex << c.message;
    }
}

// Runs on another thread with its own CAppModule and writes back the loop that module finds for
// that thread.
DWORD WINAPI AskForLoop(void* result)
{
    CAppModule module;
    *static_cast<CMessageLoop**>(result) = module.GetMessageLoop();
    return 0;
}

TEST(AppModule, KeepsOneMessageLoopPerThread)
{
    CAppModule module;
    ASSERT_EQ(S_OK, module.Init(nullptr, ::GetModuleHandleA(nullptr)));
    CMessageLoop loop, other;
    ASSERT_TRUE(module.AddMessageLoop(&loop));
    EXPECT_FALSE(module.AddMessageLoop(&other));
    // A new CAppModule on the same thread finds the loop too, so registrations are shared between
    // module objects and kept per thread.
    EXPECT_EQ(&loop, CAppModule().GetMessageLoop());

    // Starts out non-null, so a nullptr afterwards proves the thread wrote its answer.
    CMessageLoop* seen = &other;
    HANDLE thread = ::CreateThread(nullptr, 0, AskForLoop, &seen, 0, nullptr);
    ASSERT_TRUE(thread);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
    EXPECT_EQ(nullptr, seen);

    EXPECT_TRUE(module.RemoveMessageLoop());
    EXPECT_EQ(nullptr, module.GetMessageLoop());
    module.Term();
}

}  // namespace
