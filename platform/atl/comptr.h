// CComPtr: holds one reference of a COM interface and releases it when it lets go.
#pragma once

#include <objbase.h>

#include <memory>

template <class T>
class CComPtr {
public:
    CComPtr() = default;
    CComPtr(T* p) : p(p)
    {
        if (p)
            p->AddRef();
    }
    CComPtr(const CComPtr& other) : CComPtr(other.p) {}
    CComPtr(CComPtr&& other) noexcept : p(other.p) { other.p = nullptr; }
    ~CComPtr() { Release(); }

    CComPtr& operator=(T* other)
    {
        if (other)
            other->AddRef();
        T* old = p;
        p = other;
        if (old)
            old->Release();
        return *this;
    }
    CComPtr& operator=(const CComPtr& other) { return *this = other.p; }
    CComPtr& operator=(CComPtr&& other) noexcept
    {
        if (this != std::addressof(other)) {
            T* old = p;
            p = other.p;
            other.p = nullptr;
            if (old)
                old->Release();
        }
        return *this;
    }

    void Release()
    {
        if (T* old = p) {
            p = nullptr;
            old->Release();
        }
    }
    // Takes over a reference the caller owns.
    void Attach(T* other)
    {
        Release();
        p = other;
    }
    T* Detach()
    {
        T* old = p;
        p = nullptr;
        return old;
    }

    operator T*() const { return p; }
    T* operator->() const { return p; }
    // For out-parameters: the held reference is released first.
    T** operator&()
    {
        Release();
        return &p;
    }
    bool operator!() const { return p == nullptr; }

    T* p = nullptr;
};
