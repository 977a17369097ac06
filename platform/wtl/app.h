// The application module and the message loop with its message filters and idle handlers.
#pragma once

#include <windows.h>

#include <vector>

class CMessageFilter {
public:
    // TRUE when the filter took the message: it is then neither translated nor dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg) = 0;
};

class CIdleHandler {
public:
    // Called once per idle period; the answer is not used.
    virtual BOOL OnIdle() = 0;
};

class CMessageLoop {
public:
    virtual ~CMessageLoop() = default;

    BOOL AddMessageFilter(CMessageFilter* filter);
    BOOL RemoveMessageFilter(CMessageFilter* filter);
    BOOL AddIdleHandler(CIdleHandler* handler);
    BOOL RemoveIdleHandler(CIdleHandler* handler);

    // Runs until WM_QUIT and answers its wParam. While the queue is empty and idle processing is
    // on, every idle handler is called once and idle processing goes off; any message but the
    // frequent ones (IsIdleMessage) turns it on again. Each message is offered to the filters, the
    // one registered last first, and translated and dispatched when none takes it.
    int Run();

    // FALSE for the messages that do not end an idle period: mouse moves, paint, the system timer.
    static BOOL IsIdleMessage(const MSG* pMsg);

    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Calls every idle handler; FALSE: no more idle work.
    virtual BOOL OnIdle(int idleCount);

    MSG m_msg = {};

protected:
    std::vector<CMessageFilter*> m_aMsgFilter;
    std::vector<CIdleHandler*> m_aIdleHandler;
};

// One per process: the module instance and the message loop of each thread. All instances share
// the same state, so code may reach it through any CAppModule object.
class CAppModule {
public:
    // objectMap and libraryId are accepted for the familiar call shape and not used.
    HRESULT Init(const void* objectMap, HINSTANCE instance, const GUID* libraryId = nullptr);
    void Term();

    HINSTANCE GetModuleInstance() const;
    HINSTANCE GetResourceInstance() const;

    // Registers the loop of the current thread; FALSE when the thread already has one.
    BOOL AddMessageLoop(CMessageLoop* loop);
    BOOL RemoveMessageLoop();
    CMessageLoop* GetMessageLoop(DWORD threadId = ::GetCurrentThreadId()) const;
};
