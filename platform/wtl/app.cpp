/*
 * Registers message filters and idle handlers on a per-thread message loop, and keeps a
 * process-wide map from thread id to loop. Run pulls each message and offers it to the filters,
 * newest first; unfiltered messages are translated and dispatched. While the queue is empty, Run
 * calls the idle handlers through OnIdle. CAppModule reads and writes the map only under
 * g_loopsLock, so threads can register and look up loops at the same time.
 */
#include "platform/wtl/app.h"

#include "platform/wtl/window.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace {

// Guards g_loops, which loops on different threads register into and look up from.
std::mutex g_loopsLock;
// Keyed by thread id, so each thread holds at most one loop; the map holds raw pointers and never
// deletes the loops.
std::map<DWORD, CMessageLoop*> g_loops;

template <class T>
BOOL AddUnique(std::vector<T*>& list, T* item)
{
    // Rejects null and repeats with FALSE, so each pointer is listed once and a second Add keeps
    // its original position.
    if (!item || std::find(list.begin(), list.end(), item) != list.end())
        return FALSE;
    list.push_back(item);
    return TRUE;
}

template <class T>
BOOL RemoveItem(std::vector<T*>& list, T* item)
{
    // Only the first match is erased; AddUnique makes it the only one. An absent item answers
    // FALSE.
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return FALSE;
    list.erase(it);
    return TRUE;
}

}  // namespace

BOOL CMessageLoop::AddMessageFilter(CMessageFilter* filter)
{
    return AddUnique(m_aMsgFilter, filter);
}

BOOL CMessageLoop::RemoveMessageFilter(CMessageFilter* filter)
{
    return RemoveItem(m_aMsgFilter, filter);
}

BOOL CMessageLoop::AddIdleHandler(CIdleHandler* handler)
{
    return AddUnique(m_aIdleHandler, handler);
}

BOOL CMessageLoop::RemoveIdleHandler(CIdleHandler* handler)
{
    return RemoveItem(m_aIdleHandler, handler);
}

int CMessageLoop::Run()
{
    // Starts on, so the first empty queue runs the idle handlers.
    bool doIdle = true;
    int idleCount = 0;
    for (;;) {
        // PM_NOREMOVE only checks the queue; the message stays there for GetMessageA.
        while (doIdle && !::PeekMessageA(&m_msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                doIdle = false;
        }
        BOOL got = ::GetMessageA(&m_msg, nullptr, 0, 0);
        // -1 is a GetMessageA error: nothing is dispatched and the loop waits again.
        if (got == -1)
            continue;
        // Zero means WM_QUIT was retrieved.
        if (!got)
            break;
        if (!PreTranslateMessage(&m_msg)) {
            ::TranslateMessage(&m_msg);
            ::DispatchMessageA(&m_msg);
        }
        // After WM_MOUSEMOVE idle stays off; after WM_KEYDOWN it turns on and idleCount restarts
        // at 0.
        if (IsIdleMessage(&m_msg)) {
            doIdle = true;
            idleCount = 0;
        }
    }
    // The WM_QUIT wParam, i.e. the code given to PostQuitMessage.
    return static_cast<int>(m_msg.wParam);
}

BOOL CMessageLoop::IsIdleMessage(const MSG* pMsg)
{
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_PAINT:
    case 0x0118:  // WM_SYSTIMER (caret blink)
        return FALSE;
    default:
        return TRUE;
    }
}

BOOL CMessageLoop::PreTranslateMessage(MSG* pMsg)
{
    // By index, backwards: a filter may remove itself (or others) while it runs.
    for (size_t i = m_aMsgFilter.size(); i > 0; --i) {
        // If a filter removed several entries, stale indices are skipped: with three filters,
        // filter [2] removing itself and [1] leaves size 1, so i=2 is skipped and i=1 calls [0].
        if (i > m_aMsgFilter.size())
            continue;
        if (m_aMsgFilter[i - 1]->PreTranslateMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

BOOL CMessageLoop::OnIdle(int /*idleCount*/)
{
    // Size is re-read on each pass, and the handlers' answers are ignored.
    for (size_t i = 0; i < m_aIdleHandler.size(); ++i)
        m_aIdleHandler[i]->OnIdle();
    // FALSE makes Run stop idle work until a message that IsIdleMessage accepts.
    return FALSE;
}

HRESULT CAppModule::Init(const void* /*objectMap*/, HINSTANCE instance, const GUID* /*libraryId*/)
{
    // The module and resource instances are the same handle.
    ModuleHelper::SetInstances(instance, instance);
    return S_OK;
}

void CAppModule::Term()
{
    std::lock_guard<std::mutex> lock(g_loopsLock);
    // Drops every thread's registration, not only the caller's.
    g_loops.clear();
}

HINSTANCE CAppModule::GetModuleInstance() const
{
    return ModuleHelper::GetModuleInstance();
}

HINSTANCE CAppModule::GetResourceInstance() const
{
    return ModuleHelper::GetResourceInstance();
}

BOOL CAppModule::AddMessageLoop(CMessageLoop* loop)
{
    if (!loop)
        return FALSE;
    std::lock_guard<std::mutex> lock(g_loopsLock);
    // emplace never overwrites, so the thread's existing loop stays registered.
    return g_loops.emplace(::GetCurrentThreadId(), loop).second;
}

BOOL CAppModule::RemoveMessageLoop()
{
    std::lock_guard<std::mutex> lock(g_loopsLock);
    return g_loops.erase(::GetCurrentThreadId()) > 0;
}

CMessageLoop* CAppModule::GetMessageLoop(DWORD threadId) const
{
    std::lock_guard<std::mutex> lock(g_loopsLock);
    auto it = g_loops.find(threadId);
    // Null for a thread with no registered loop.
    return it == g_loops.end() ? nullptr : it->second;
}
