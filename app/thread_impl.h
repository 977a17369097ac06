// A small worker-thread framework: the owner of one thread handle, and the base of workers with a
// stop flag that their Run polls.
#pragma once

#include <windows.h>

#include <atomic>

class CThreadT {
public:
    CThreadT() = default;
    virtual ~CThreadT() { Close(); }

    CThreadT(const CThreadT&) = delete;
    CThreadT& operator=(const CThreadT&) = delete;

    // Starts a thread at once with the default stack; false when none could be created.
    // CreateThread, not the C run time's start: threads that talk to windows must be Win32 threads.
    bool Create(LPTHREAD_START_ROUTINE procedure, void* parameter)
    {
        DWORD id = 0;
        HANDLE thread = ::CreateThread(nullptr, 0, procedure, parameter, 0, &id);
        if (!thread)
            return false;
        m_hThread = thread;
        m_dwThreadId = id;
        return true;
    }
    // WAIT_OBJECT_0 once the thread has ended.
    DWORD Wait(DWORD milliseconds = INFINITE) const { return ::WaitForSingleObject(m_hThread, milliseconds); }
    // False, keeping the handle, when closing fails.
    bool Close()
    {
        if (m_hThread) {
            if (!::CloseHandle(m_hThread))
                return false;
            m_hThread = nullptr;
        }
        return true;
    }

    HANDLE GetHandle() const { return m_hThread; }
    DWORD GetThreadId() const { return m_dwThreadId; }

protected:
    HANDLE m_hThread = nullptr;
    DWORD m_dwThreadId = static_cast<DWORD>(-1);
};

class CThreadImpl : public CThreadT {
public:
    // A derived worker stops in its own destructor, before its members go.
    ~CThreadImpl() override { CThreadImpl::Stop(); }

    virtual bool Start()
    {
        m_stop = false;
        return Create(ThreadProc, this);
    }
    // Requests the stop, waits for the end without dispatching messages and closes the handle.
    virtual bool Stop()
    {
        if (!RequestStop())
            return false;
        Wait(INFINITE);
        return Close();
    }
    bool RequestStop()
    {
        if (!m_hThread)
            return false;
        m_stop = true;
        return true;
    }
    bool ShouldStop() const { return m_stop; }

protected:
    // The work of the thread; its result is the thread's exit code.
    virtual DWORD Run() { return 0; }

    static DWORD WINAPI ThreadProc(LPVOID parameter);

private:
    // Set by the user-interface thread, read by the worker between items.
    std::atomic<bool> m_stop{false};
};
