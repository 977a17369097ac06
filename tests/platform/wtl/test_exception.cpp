// C++ exceptions thrown by handlers stop at the window and dialog procedures and reach the hook;
// the process goes on. The windows are message-only: what is tested needs no display, and a
// window on the shared display would make the outcome depend on it.
#include "platform/wtl/dialog.h"
#include "platform/wtl/window.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Private messages: one makes a handler throw, the other shows that the window still answers.
const UINT WM_THROW = WM_APP + 1;
const UINT WM_ALIVE = WM_APP + 2;

// One hook call: the place passed in and the text recovered from the exception.
struct Report {
    std::string where;
    std::string what;
};
// Global because the hook is a plain function that receives only the place string.
std::vector<Report> g_reports;

// Rethrows the exception being handled with a bare throw, so it must be called from inside a
// catch; std::exception yields what(), an int yields "int N", and anything else keeps "?".
void RecordingHook(const char* where)
{
    std::string what = "?";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (int value) {
        what = "int " + std::to_string(value);
    } catch (...) {
    }
    g_reports.push_back({where, what});
}

// Tests that an exception thrown by the hook itself is also stopped.
void ThrowingHook(const char*)
{
    throw std::runtime_error("the hook itself failed");
}

// Installs the recording hook for one test and puts the previous one back.
class ExceptionTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Cleared first so every test counts only its own reports.
        g_reports.clear();
        // Keeps the hook in place before, so TearDown can restore it.
        m_previous = SetUnhandledExceptionHandler(RecordingHook);
    }
    void TearDown() override { SetUnhandledExceptionHandler(m_previous); }

private:
    UnhandledExceptionHandler m_previous = nullptr;
};

class ThrowingWindow : public CWindowImpl<ThrowingWindow> {
public:
    bool throwOnCreate = false;
    bool throwOnFinal = false;

    BEGIN_MSG_MAP(ThrowingWindow)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_THROW, OnThrow)
        MESSAGE_HANDLER(WM_ALIVE, OnAlive)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        if (throwOnCreate)
            throw std::runtime_error("create failed");
        return 0;
    }
    LRESULT OnThrow(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        // Nonzero wParam throws a bare int, for example 5 giving "int 5"; zero throws logic_error
        // "boom".
        if (wParam)
            throw static_cast<int>(wParam);
        throw std::logic_error("boom");
    }
    // 99 proves that the window still handles messages after an earlier handler threw.
    LRESULT OnAlive(UINT, WPARAM, LPARAM, BOOL&) { return 99; }
    void OnFinalMessage(HWND) override
    {
        if (throwOnFinal)
            throw std::runtime_error("final failed");
    }
};

TEST_F(ExceptionTest, ThrowInAWindowProcedureReachesTheHookAndTheWindowLivesOn)
{
    ThrowingWindow window;
    // HWND_MESSAGE makes a message-only window.
    korvi_test::ScopedWindow guard(window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
    ASSERT_TRUE(guard.get());
    // A message whose handler threw answers 0.
    EXPECT_EQ(0, window.SendMessage(WM_THROW));
    EXPECT_EQ(0, window.SendMessage(WM_THROW, 5));
    ASSERT_EQ(2u, g_reports.size());
    EXPECT_EQ("window procedure", g_reports[0].where);
    EXPECT_EQ("boom", g_reports[0].what);
    EXPECT_EQ("int 5", g_reports[1].what);
    EXPECT_EQ(99, window.SendMessage(WM_ALIVE));

    // Dispatched from a message loop as well.
    window.PostMessage(WM_THROW);
    korvi_test::PumpPendingMessages();
    EXPECT_EQ(3u, g_reports.size());
}

TEST_F(ExceptionTest, ThrowDuringCreationFailsTheCreation)
{
    ThrowingWindow window;
    window.throwOnCreate = true;
    // The throw in WM_CREATE makes Create return nullptr and leaves no handle in the object.
    EXPECT_EQ(nullptr, window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_EQ("create failed", g_reports[0].what);
    EXPECT_EQ(nullptr, window.m_hWnd);
}

TEST_F(ExceptionTest, ThrowInOnFinalMessageReachesTheHook)
{
    ThrowingWindow window;
    window.throwOnFinal = true;
    HWND hWnd = window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP);
    ASSERT_TRUE(hWnd);
    ::DestroyWindow(hWnd);
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_EQ("OnFinalMessage", g_reports[0].where);
}

class ThrowingDialog : public CDialogImplBaseT<CWindow> {
public:
    BEGIN_MSG_MAP(ThrowingDialog)
        COMMAND_ID_HANDLER(IDOK, OnOk)
    END_MSG_MAP()

    LRESULT OnOk(WORD, WORD, HWND, BOOL&) { throw std::runtime_error("dialog failed"); }
};

TEST_F(ExceptionTest, ThrowInADialogProcedureReachesTheHook)
{
    // A DLGTEMPLATE as 12 WORDs: the style as low and high halves, exStyle 0, no controls, x 0, y
    // 0, cx 50, cy 20, then empty menu, class and title.
    std::vector<WORD> words = {
        LOWORD(WS_POPUP), HIWORD(WS_POPUP), 0, 0, 0, 0, 0, 50, 20, 0, 0, 0,
    };
    ThrowingDialog dialog;
    HWND hWnd = dialog.CreateIndirect(HWND_MESSAGE, reinterpret_cast<LPCDLGTEMPLATEA>(words.data()));
    ASSERT_TRUE(hWnd);
    // OnOk throws on this IDOK command.
    dialog.SendMessage(WM_COMMAND, IDOK);
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_EQ("dialog procedure", g_reports[0].where);
    EXPECT_EQ("dialog failed", g_reports[0].what);
    // The dialog survives the throw.
    EXPECT_TRUE(::IsWindow(hWnd));
    ::DestroyWindow(hWnd);
}

TEST_F(ExceptionTest, DefaultHookAndAFailingHookSwallowTheException)
{
    ThrowingWindow window;
    korvi_test::ScopedWindow guard(window.Create(HWND_MESSAGE, nullptr, nullptr, WS_POPUP));
    ASSERT_TRUE(guard.get());

    // Passing nullptr returns the previous hook, RecordingHook, and leaves the default in place;
    // the exception is still swallowed and the call answers 0.
    EXPECT_EQ(RecordingHook, SetUnhandledExceptionHandler(nullptr));
    EXPECT_EQ(0, window.SendMessage(WM_THROW));
    // A hook that itself throws does not let the exception out of the procedure either.
    SetUnhandledExceptionHandler(ThrowingHook);
    EXPECT_EQ(0, window.SendMessage(WM_THROW, 1));
    EXPECT_EQ(99, window.SendMessage(WM_ALIVE));
    // RecordingHook was never in place during these throws, so nothing was recorded.
    EXPECT_TRUE(g_reports.empty());
}

TEST_F(ExceptionTest, OtherEntriesUseTheSameHook)
{
    try {
        throw std::out_of_range("sort callback");
    } catch (...) {
        // Called inside a catch, so the hook's bare throw finds this exception.
        HandleUnhandledException("compare callback");
    }
    ASSERT_EQ(1u, g_reports.size());
    EXPECT_EQ("compare callback", g_reports[0].where);
    EXPECT_EQ("sort callback", g_reports[0].what);
}

}  // namespace
