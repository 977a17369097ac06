// The real main frame, created in-process with a message loop registered for this thread, shown
// at a known size once it has restored its layout. Each test starts without stored settings.
#pragma once

#include "app/mainframe.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MainFrameTest : public testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Destroys the window and takes the WM_QUIT it posts; answers that message's exit code, or -1
    // when none came.
    int DestroyFrame();
    // A new frame in place of the one there is (destroyed without storing anything): created,
    // sized to 900 by 700 pixels, and shown by its layout restore.
    void CreateFrame();
    // Closes the window as the user does, which stores the settings, and lets the frame go.
    void CloseFrame();

    // Offers every waiting message to the loop's filters (the frame's among them), then
    // translates and dispatches what they leave, until done() answers true or the time is up.
    bool PumpThroughFilters(const std::function<bool()>& done, DWORD timeoutMs = 5000);
    // The same until nothing is left waiting in this thread's queue.
    bool PumpWaitingThroughFilters();

    bool ReaderRunning() const;
    // Dispatches messages until the folder reader's thread has ended.
    bool WaitForRead(DWORD timeoutMs = 20000);

    // Selects the folder as the first idle pass selects the remembered one, which starts its read.
    testing::AssertionResult RestoreFolder(const std::string& folder);
    // Waits for the read, then handles what the listing left waiting.
    testing::AssertionResult WaitUntilListed();
    // Both: the folder selected and listed.
    testing::AssertionResult ListFolder(const std::string& folder);

    CFileListViewCtrl& List() { return m_frame->m_fileList.GetListCtrl(); }
    CFolderTreeCtrl& Tree() { return m_frame->m_folderPane.GetTree(); }
    // The file name a row of the file list shows, and the row that shows a name (-1: none).
    std::string NameOf(int row);
    int RowOf(const std::string& name);
    // The titles the file list's header shows.
    std::string ColumnTitle(int column);
    std::vector<std::string> ColumnTitles();

    // A point on a pane's caption, in screen coordinates, where a drag can start.
    static POINT OnCaption(HWND pane)
    {
        RECT window = korvi_test::WindowRectIn(pane, nullptr);
        return {window.left + 20, window.top + 3};
    }
    // Presses the close button on a docked pane's caption.
    template <class TPane>
    static void PressClose(TPane& pane)
    {
        RECT window = korvi_test::WindowRectIn(pane, nullptr);
        RECT close = pane.m_caption.GetCloseButtonRect(pane.GetCaptionRect());
        LPARAM at = MAKELPARAM(window.left + (close.left + close.right) / 2, window.top + (close.top + close.bottom) / 2);
        ASSERT_EQ(HTCLOSE, pane.SendMessage(WM_NCHITTEST, 0, at));
        pane.SendMessage(WM_NCLBUTTONDOWN, HTCLOSE, at);
        korvi_test::PumpPendingMessages();
    }

    CMessageLoop m_loop;
    std::unique_ptr<CMainFrame> m_frame;
};

// Takes a WM_QUIT waiting for this thread; its exit code, or -1 when none was waiting.
int TakeQuitMessage();

// Removes the settings key with everything below it.
void DeleteStoredSettings();

// Folder paths compare without regard to case.
std::string Lower(std::string text);

// Options are stored as they lie in memory: equal means equal bytes.
inline bool operator==(const AppOptions& a, const AppOptions& b)
{
    return memcmp(&a, &b, sizeof(a)) == 0;
}
