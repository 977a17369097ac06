// The library's object model: intrusive reference counts, class records for kind tests, and
// the counted pointer every holder uses.
#pragma once

#include <windows.h>

namespace TAVLib {

// One static record per library class: its qualified name and its direct base's record.
// Records are compared by address, never by name.
struct CTavRuntimeClass {
    const char* m_className;
    const CTavRuntimeClass* m_baseClass;
};

#define TAV_RUNTIME_CLASS(cls) (&cls::class##cls)

// In a class body: the class's record and its GetRuntimeClass override.
#define TAV_DECLARE_RUNTIME_CLASS(cls)                          \
public:                                                         \
    static const ::TAVLib::CTavRuntimeClass class##cls;         \
    const ::TAVLib::CTavRuntimeClass* GetRuntimeClass() const override;

// In one source file: defines the record of a class derived from `base`.
#define TAV_IMPLEMENT_RUNTIME_CLASS(cls, base)                                          \
    const ::TAVLib::CTavRuntimeClass cls::class##cls = {"TAVLib::" #cls, &base::class##base}; \
    const ::TAVLib::CTavRuntimeClass* cls::GetRuntimeClass() const { return &class##cls; }

// Threads. The library belongs to the thread that made its front object (CTavLibrary), the
// window's: the registry, the front object and the image objects are used there only, since
// reading a file's metadata changes state the whole process shares (tav_dependency.h). A worker
// may read a file's bytes (CTavMemFileIo) and make a thumbnail of its picture
// (MakeThumbnailFromPicture) into an object no other thread holds, and hand it over once it holds
// no reference to it any more: reference counts are plain integers, so no object is held on two
// threads at once.

// Claims the library for a thread (0: for none); the front object claims it for its own.
void SetLibraryThread(DWORD threadId);
// Whether the calling thread may use the library: it is the one that claimed it, or none has.
bool IsLibraryThread();
// Stops at a use of the library from another thread: a comparison of thread ids, in every build.
void CheckLibraryThread(const char* file, int line);
#define TAV_ASSERT_LIBRARY_THREAD() ::TAVLib::CheckLibraryThread(__FILE__, __LINE__)

// Base of every library object. A new object has count 0; the first CTavPtr that takes it adds
// the first reference, and the Release that brings the count back to 0 deletes it.
// Counts are plain integers: an object is held on one thread at a time (see Threads above).
class CTavRefCounted {
public:
    static const CTavRuntimeClass classCTavRefCounted;
    virtual const CTavRuntimeClass* GetRuntimeClass() const;
    virtual ~CTavRefCounted() = default;

    void AddRef() { ++m_refCount; }
    void Release()
    {
        if (--m_refCount == 0)
            delete this;
    }
    LONG GetRefCount() const { return m_refCount; }

    BOOL IsKindOf(const CTavRuntimeClass* record) const;
    BOOL IsExactClass(const CTavRuntimeClass* record) const { return GetRuntimeClass() == record; }

protected:
    CTavRefCounted() = default;
    CTavRefCounted(const CTavRefCounted&) : m_refCount(0) {}
    CTavRefCounted& operator=(const CTavRefCounted&) { return *this; }

private:
    LONG m_refCount = 0;
};

// Counted pointer: a non-null pointer owns exactly one reference of its object.
template <class T>
class CTavPtr {
public:
    CTavPtr() = default;
    CTavPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }
    CTavPtr(const CTavPtr& other) : CTavPtr(other.m_object) {}
    template <class U>
    CTavPtr(const CTavPtr<U>& other) : CTavPtr(other.Get())
    {
    }
    CTavPtr(CTavPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
    ~CTavPtr() { Release(); }

    CTavPtr& operator=(const CTavPtr& other)
    {
        Assign(other);
        return *this;
    }
    CTavPtr& operator=(CTavPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = m_object;
            m_object = other.m_object;
            other.m_object = nullptr;
            if (old)
                old->Release();
        }
        return *this;
    }

    // The new object gains its reference before the old one loses its own, so setting the
    // object already held never deletes it.
    void Set(T* object)
    {
        if (object)
            object->AddRef();
        T* old = m_object;
        m_object = object;
        if (old)
            old->Release();
    }
    void Assign(const CTavPtr& other) { Set(other.m_object); }
    void Release()
    {
        if (m_object) {
            T* old = m_object;
            m_object = nullptr;
            old->Release();
        }
    }

    // A new default-constructed T, held with one reference.
    void CreateInstance() { Set(new T()); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    BOOL IsNotNull() const { return m_object != nullptr; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

// The library's failure exception: list and map operations raise it (with E_FAIL) when asked
// for an element at no position. Callers test validity first, so it never reaches a window.
class CTavException {
public:
    explicit CTavException(HRESULT code) : m_code(code) {}
    HRESULT GetCode() const { return m_code; }

private:
    HRESULT m_code;
};

[[noreturn]] void TavThrow(HRESULT code);

}  // namespace TAVLib
