// The folder reader: enumerates the files of one shell folder on a worker thread and hands every
// image file to a window by synchronous messages, so that all work on an item runs on the
// user-interface thread while the reader waits.
#pragma once

#include "app/thread_impl.h"
#include "app/views/item_id_list.h"

#include <atomic>

// Sent by the reader; results are ignored.
enum {
    // wParam 0, lParam 0.
    WM_FOLDERREAD_BEGIN = WM_USER + 501,
    // wParam: the IShellFolder being read; lParam: the item's list relative to it. Both belong to
    // the reader and are valid only during the call.
    WM_FOLDERREAD_ITEM = WM_USER + 502,
    // wParam 0, lParam 0; also after a stop.
    WM_FOLDERREAD_END = WM_USER + 503,
};

class CBackgroundFolderReader : public CThreadImpl {
public:
    CBackgroundFolderReader() = default;
    ~CBackgroundFolderReader() override;

    // Reads the node's folder for the window. The reader keeps its own reference to the node's
    // folder and its own copy of the node's list, so the tree may free the node at any time.
    // False when no thread could be created, and while a thread of an earlier read still has its
    // handle (call StopAndPumpMessages first) or a stop is dispatching messages.
    bool Start(HWND hWnd, const FolderNode& node);

    // From the user-interface thread: stops a running read, dispatching this thread's messages
    // (the reader's among them) until the reader's thread has ended, then closes the handle.
    // A WM_QUIT taken meanwhile is posted again. Returns Close's result.
    bool StopAndPumpMessages();

    // Inside StopAndPumpMessages, while it dispatches messages. A nested call then returns false
    // and does nothing: the outer call finishes the stop.
    bool IsStopping() const { return m_stopping; }

    // For the receiving window: true when the message being handled is the one this reader is
    // sending right now, from its thread. Anything else carrying the reader's message numbers
    // (posted, sent from elsewhere, stale) must be ignored.
    bool IsSentByReader(UINT msg, WPARAM wParam, LPARAM lParam) const;

    // Tested in this order against the end of a file's parsing name, ignoring case.
    static const char* const kImageEndings[17];
    static bool HasImageEnding(const char* name);

protected:
    DWORD Run() override;

private:
    void Send(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

    // Set by Start, cleared by the worker when a read completes: set means started, not completed.
    std::atomic<HWND> m_hWnd{nullptr};
    CComPtr<IShellFolder> m_parentFolder;
    CItemIDList m_relativeList;
    bool m_stopping = false;

    // The message the worker is sending; 0 between messages.
    std::atomic<UINT> m_sendingMsg{0};
    std::atomic<WPARAM> m_sendingWParam{0};
    std::atomic<LPARAM> m_sendingLParam{0};
};
