/*
 * Drives the real main frame in-process for tests. Each test gets a frame created after the stored
 * settings are removed; tear-down destroys the frame and unregisters the loop. Messages are
 * offered to m_loop's PreTranslateMessage before dispatch, so tests see the same filtering as the
 * program's own loop. WM_QUIT is re-posted rather than eaten, so TakeQuitMessage can collect its
 * exit code later. For folders, RestoreFolder starts a read through an idle pass, and
 * WaitUntilListed waits for the reader thread and then drains what it left queued.
 */
#include "mainframe_fixture.h"

#include "app/startup.h"
#include "support/window_test.h"

#include <objbase.h>

#include <cctype>

void MainFrameTest::SetUpTestSuite()
{
    ::CoInitialize(nullptr);
    korvi_test::InitCommonControlsForTests();
    _Module.Init(nullptr, ::GetModuleHandleA(nullptr));
}

void MainFrameTest::SetUp()
{
    // The settings go first, so the frame created next starts from defaults.
    DeleteStoredSettings();
    _Module.AddMessageLoop(&m_loop);
    CreateFrame();
}

void MainFrameTest::CreateFrame()
{
    // Destroying the old window also takes its WM_QUIT. Left in the queue, it would make the next
    // PumpThroughFilters stop at once.
    DestroyFrame();
    m_frame.reset();
    m_frame = std::make_unique<CMainFrame>();
    // A failed ASSERT here returns from CreateFrame only; the caller goes on.
    ASSERT_TRUE(m_frame->CreateEx()) << "CreateEx failed, last error " << ::GetLastError();
    m_frame->SetWindowPos(nullptr, 0, 0, 900, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(korvi_test::PumpMessagesUntil([this] { return m_frame->IsWindowVisible() != FALSE; }));
}

void MainFrameTest::CloseFrame()
{
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_frame->IsWindow());
    // The close is expected to have posted a WM_QUIT with exit code 1.
    EXPECT_EQ(1, TakeQuitMessage());
    m_frame.reset();
}

void MainFrameTest::TearDown()
{
    DestroyFrame();
    m_frame.reset();
    _Module.RemoveMessageLoop();
}

int MainFrameTest::DestroyFrame()
{
    if (m_frame && m_frame->IsWindow())
        m_frame->DestroyWindow();
    return TakeQuitMessage();
}

bool MainFrameTest::PumpThroughFilters(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is put back so TakeQuitMessage can still read its code; pumping then stops
            // with done()'s answer.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                return done();
            }
            if (!m_loop.PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        if (done())
            return true;
        // The unsigned subtraction keeps the elapsed time right across a GetTickCount wrap.
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

bool MainFrameTest::PumpWaitingThroughFilters()
{
    // The high word lists the kinds of message now waiting; zero means the queue is empty.
    return PumpThroughFilters([] { return HIWORD(::GetQueueStatus(QS_ALLINPUT)) == 0; });
}

void DeleteStoredSettings()
{
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kSettingsKey);
}

bool MainFrameTest::ReaderRunning() const
{
    HANDLE thread = m_frame->m_folderReader.GetHandle();
    // A null handle counts as no read. A zero-timeout wait that is not signalled means the thread
    // still runs.
    return thread && ::WaitForSingleObject(thread, 0) != WAIT_OBJECT_0;
}

bool MainFrameTest::WaitForRead(DWORD timeoutMs)
{
    return PumpThroughFilters([this] { return !ReaderRunning(); }, timeoutMs);
}

testing::AssertionResult MainFrameTest::RestoreFolder(const std::string& folder)
{
    // lstrcpyn cuts a longer path to MAX_PATH - 1 characters and terminates it.
    lstrcpynA(m_frame->m_currentFolder, folder.c_str(), MAX_PATH);
    m_frame->OnIdle();
    // A flag still set after OnIdle means the idle pass did not take the folder.
    if (m_frame->m_restoreFolder)
        return testing::AssertionFailure() << "the idle pass restored no folder";
    if (!m_frame->m_folderReader.GetHandle())
        return testing::AssertionFailure() << "no read started for " << folder;
    return testing::AssertionSuccess();
}

testing::AssertionResult MainFrameTest::WaitUntilListed()
{
    if (!WaitForRead())
        return testing::AssertionFailure() << "the folder read did not end";
    // The reader's last messages can still be waiting after its thread ends. The answer of this
    // pump is ignored.
    PumpWaitingThroughFilters();
    return testing::AssertionSuccess();
}

testing::AssertionResult MainFrameTest::ListFolder(const std::string& folder)
{
    testing::AssertionResult restored = RestoreFolder(folder);
    // A failed restore is returned as it is, without waiting.
    return restored ? WaitUntilListed() : restored;
}

std::string MainFrameTest::NameOf(int row)
{
    CString text;
    List().GetItemText(row, 0, text);
    return text.str();
}

int MainFrameTest::RowOf(const std::string& name)
{
    for (int row = 0; row < List().GetItemCount(); ++row) {
        if (NameOf(row) == name)
            return row;
    }
    return -1;
}

std::string MainFrameTest::ColumnTitle(int column)
{
    char text[128] = "";
    HDITEMA item = {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    List().GetHeader().GetItem(column, &item);
    return text;
}

std::vector<std::string> MainFrameTest::ColumnTitles()
{
    std::vector<std::string> titles;
    for (int i = 0; i < List().GetHeader().GetItemCount(); ++i)
        titles.push_back(ColumnTitle(i));
    return titles;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    return text;
}

int TakeQuitMessage()
{
    MSG msg;
    int exitCode = -1;
    // Takes every waiting WM_QUIT; the code answered is the last one's.
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        exitCode = static_cast<int>(msg.wParam);
    return exitCode;
}
