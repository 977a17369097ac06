// A shell folder whose answers a test decides: display names of each STRRET kind, comparisons
// and bindings that fail. Counts its references so that tests see who still holds it.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>

namespace korvi_test {

// Release never deletes the object, so a test owns it, typically on the stack, and reads refs at
// the end: 1 means only the test's own reference is left.
class FakeShellFolder : public IShellFolder {
public:
    // What GetDisplayNameOf answers.
    enum NameKind { WideName, OffsetName, SingleByteName, NoName };
    NameKind nameKind = SingleByteName;
    std::string name = "name";
    UINT nameOffset = 2;  // for OffsetName: where the name lies in the item's list
    HRESULT compareResult = E_FAIL;
    HRESULT bindResult = E_FAIL;
    // Starts at 1 for the test's own reference.
    LONG refs = 1;

    // Answers only IUnknown and IShellFolder, each adding a reference as COM requires; anything
    // else gets a null pointer and E_NOINTERFACE.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IShellFolder)) {
            *object = static_cast<IShellFolder*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }

    HRESULT STDMETHODCALLTYPE ParseDisplayName(HWND, IBindCtx*, LPOLESTR, ULONG*, LPITEMIDLIST*, ULONG*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE EnumObjects(HWND, SHCONTF, IEnumIDList**) override { return E_NOTIMPL; }
    // The out pointer is set to null before bindResult is returned, so a failing bind leaves the
    // caller nothing to release.
    HRESULT STDMETHODCALLTYPE BindToObject(LPCITEMIDLIST, IBindCtx*, REFIID, void** object) override
    {
        *object = nullptr;
        return bindResult;
    }
    HRESULT STDMETHODCALLTYPE BindToStorage(LPCITEMIDLIST, IBindCtx*, REFIID, void**) override { return E_NOTIMPL; }
    // E_FAIL by default, so comparisons fail unless a test sets a result.
    HRESULT STDMETHODCALLTYPE CompareIDs(LPARAM, LPCITEMIDLIST, LPCITEMIDLIST) override { return compareResult; }
    HRESULT STDMETHODCALLTYPE CreateViewObject(HWND, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributesOf(UINT, LPCITEMIDLIST*, SFGAOF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT, LPCITEMIDLIST*, REFIID, UINT*, void**) override
    {
        return E_NOTIMPL;
    }
    // WideName allocates with CoTaskMemAlloc, which the caller frees as STRRET_WSTR requires. The
    // size includes the terminator because the length is -1. OffsetName gives only an offset, so
    // the name must lie at nameOffset bytes into the item the caller passed. SingleByteName cuts
    // the name to fit cStr with its terminator. NoName fails and leaves the answer untouched.
    HRESULT STDMETHODCALLTYPE GetDisplayNameOf(LPCITEMIDLIST, SHGDNF, STRRET* answer) override
    {
        switch (nameKind) {
        case WideName: {
            int size = ::MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
            answer->uType = STRRET_WSTR;
            answer->pOleStr = static_cast<LPWSTR>(::CoTaskMemAlloc(size * sizeof(WCHAR)));
            ::MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, answer->pOleStr, size);
            return S_OK;
        }
        case OffsetName:
            answer->uType = STRRET_OFFSET;
            answer->uOffset = nameOffset;
            return S_OK;
        case SingleByteName:
            answer->uType = STRRET_CSTR;
            std::strncpy(answer->cStr, name.c_str(), sizeof(answer->cStr) - 1);
            answer->cStr[sizeof(answer->cStr) - 1] = '\0';
            return S_OK;
        default:
            return E_FAIL;
        }
    }
    HRESULT STDMETHODCALLTYPE SetNameOf(HWND, LPCITEMIDLIST, LPCOLESTR, SHGDNF, LPITEMIDLIST*) override
    {
        return E_NOTIMPL;
    }
};

}  // namespace korvi_test
