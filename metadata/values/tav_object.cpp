/*
 * Keeps the library's thread claim in one atomic and aborts, after a message on stderr, when
 * another thread uses it. Also defines the root class record, whose null base ends kind tests, and
 * the throw of the library's exception.
 */
#include "metadata/values/tav_object.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace TAVLib {

namespace {

std::atomic<DWORD> s_libraryThread{0};

}  // namespace

void SetLibraryThread(DWORD threadId)
{
    s_libraryThread = threadId;
}

bool IsLibraryThread()
{
    DWORD owner = s_libraryThread;
    // With no claim (0), every thread passes.
    return owner == 0 || owner == GetCurrentThreadId();
}

void CheckLibraryThread(const char* file, int line)
{
    if (IsLibraryThread())
        return;
    std::fprintf(stderr, "%s:%d: the library used from thread %04x, not from its own\n", file, line,
                 static_cast<unsigned>(GetCurrentThreadId()));
    std::abort();
}

const CTavRuntimeClass CTavRefCounted::classCTavRefCounted = {"TAVLib::CTavRefCounted", nullptr};

const CTavRuntimeClass* CTavRefCounted::GetRuntimeClass() const
{
    return &classCTavRefCounted;
}

BOOL CTavRefCounted::IsKindOf(const CTavRuntimeClass* record) const
{
    // Follows base records by address, up to the root's null base.
    for (const CTavRuntimeClass* r = GetRuntimeClass(); r; r = r->m_baseClass)
        if (r == record)
            return TRUE;
    return FALSE;
}

void TavThrow(HRESULT code)
{
    throw CTavException(code);
}

}  // namespace TAVLib
