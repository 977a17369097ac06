/*
 * Builds, copies, measures and frees shell item-id lists, and wraps the shell calls that turn a
 * folder's item into a display name, a file-system path or an absolute list. Every list is
 * allocated and freed through the shell's IMalloc, so CItemIDList, FreeItemIDList and the lists
 * callers receive share one allocator. A name goes from GetChildDisplayName through
 * ToFileSystemPath, which rewrites Unix-style parsing names into DOS form, and then into
 * ParsePath, which asks the desktop folder for the absolute list.
 */
#include "app/views/item_id_list.h"

#include <cstring>
#include <string>

namespace {

// Each item starts with its 16-bit byte count; the list ends with a count of 0.
const UINT kTerminatorSize = sizeof(USHORT);

// Zero-fills the block, so bytes past what a caller copies in already read as the 0 terminator.
// Null when the allocator cannot be obtained or the allocation fails.
LPITEMIDLIST Allocate(UINT size)
{
    IMalloc* malloc = nullptr;
    if (FAILED(::SHGetMalloc(&malloc)) || !malloc)
        return nullptr;
    LPITEMIDLIST pidl = static_cast<LPITEMIDLIST>(malloc->Alloc(size));
    malloc->Release();
    if (pidl)
        std::memset(pidl, 0, size);
    return pidl;
}

// Steps over one item by its byte count. On the terminator (count 0) it returns the same pointer,
// so loops must test the count first.
LPCITEMIDLIST NextItem(LPCITEMIDLIST pidl)
{
    return reinterpret_cast<LPCITEMIDLIST>(reinterpret_cast<const BYTE*>(pidl) + pidl->mkid.cb);
}

// Copies at most kPathBufferSize - 1 characters and always ends with a null, so a longer name is
// cut.
void CopyTruncated(char* destination, const char* source)
{
    ::lstrcpynA(destination, source, kPathBufferSize);
}

// Wine's own converter from a Unix path to its DOS form; absent on Windows.
typedef LPWSTR(CDECL* DosFileNameFunction)(LPCSTR);

DosFileNameFunction DosFileNameConverter()
{
    // Looked up once and cached; null where kernel32 exports no such function.
    static DosFileNameFunction function = reinterpret_cast<DosFileNameFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    return function;
}

}  // namespace

CItemIDList& CItemIDList::operator=(const CItemIDList& other)
{
    if (this != &other)
        Assign(other.m_pidl);
    return *this;
}

CItemIDList& CItemIDList::operator=(CItemIDList&& other) noexcept
{
    if (this != &other) {
        // The list held before is freed, and other is left empty so that its destructor frees
        // nothing.
        Free();
        m_pidl = other.m_pidl;
        other.m_pidl = nullptr;
    }
    return *this;
}

void CItemIDList::Free()
{
    FreeItemIDList(m_pidl);
    m_pidl = nullptr;
}

void CItemIDList::Assign(LPCITEMIDLIST pidl)
{
    // Copying before freeing lets an assignment of the list this object already holds still work.
    LPITEMIDLIST copy = Copy(pidl);
    Free();
    m_pidl = copy;
}

void CItemIDList::Attach(LPITEMIDLIST pidl)
{
    Free();
    m_pidl = pidl;
}

LPITEMIDLIST CItemIDList::Detach()
{
    LPITEMIDLIST pidl = m_pidl;
    m_pidl = nullptr;
    return pidl;
}

CItemIDList CItemIDList::GetItem(UINT index) const
{
    CItemIDList item;
    // An index at or past the item count yields an empty owner.
    if (index >= GetCount(m_pidl))
        return item;
    LPCITEMIDLIST current = m_pidl;
    for (UINT i = 0; i < index; ++i)
        current = NextItem(current);
    UINT size = current->mkid.cb;
    // An item of 20 bytes gets a 22-byte block; the zero fill from Allocate leaves bytes 20 and 21
    // as its terminator.
    LPITEMIDLIST single = Allocate(size + kTerminatorSize);
    if (single) {
        std::memcpy(single, current, size);
        item.Attach(single);
    }
    return item;
}

int CItemIDList::GetIconIndex(UINT flags) const
{
    if (!m_pidl)
        return -1;
    SHFILEINFOA info = {};
    // With SHGFI_PIDL the name argument carries the item-id list itself.
    if (!::SHGetFileInfoA(reinterpret_cast<LPCSTR>(m_pidl), 0, &info, sizeof(info), flags | SHGFI_PIDL))
        return -1;
    return info.iIcon;
}

UINT CItemIDList::GetCount(LPCITEMIDLIST pidl)
{
    UINT count = 0;
    if (pidl) {
        for (; pidl->mkid.cb; pidl = NextItem(pidl))
            ++count;
    }
    return count;
}

UINT CItemIDList::GetSize(LPCITEMIDLIST pidl)
{
    if (!pidl)
        return 0;
    // Two items of 14 and 20 bytes give 2 + 14 + 20 = 36.
    UINT size = kTerminatorSize;
    for (; pidl->mkid.cb; pidl = NextItem(pidl))
        size += pidl->mkid.cb;
    return size;
}

LPITEMIDLIST CItemIDList::Copy(LPCITEMIDLIST pidl)
{
    if (!pidl)
        return nullptr;
    UINT size = GetSize(pidl);
    LPITEMIDLIST copy = Allocate(size);
    if (copy)
        std::memcpy(copy, pidl, size);
    return copy;
}

LPITEMIDLIST CItemIDList::Concat(LPCITEMIDLIST first, LPCITEMIDLIST second)
{
    // Sizes without terminators; the result gets one terminator of its own (zero-filled).
    UINT firstSize = first ? GetSize(first) - kTerminatorSize : 0;
    UINT secondSize = second ? GetSize(second) - kTerminatorSize : 0;
    // A first list of 36 bytes and a second of 22 give 34 + 20 + 2 = 56 bytes, and the last two
    // stay zero.
    LPITEMIDLIST result = Allocate(firstSize + secondSize + kTerminatorSize);
    if (!result)
        return nullptr;
    BYTE* bytes = reinterpret_cast<BYTE*>(result);
    if (firstSize)
        std::memcpy(bytes, first, firstSize);
    if (secondSize)
        std::memcpy(bytes + firstSize, second, secondSize);
    return result;
}

void FreeItemIDList(LPITEMIDLIST pidl)
{
    if (!pidl)
        return;
    IMalloc* malloc = nullptr;
    // When the allocator cannot be obtained, the list is left unfreed.
    if (SUCCEEDED(::SHGetMalloc(&malloc)) && malloc) {
        malloc->Free(pidl);
        malloc->Release();
    }
}

bool GetChildDisplayName(IShellFolder* folder, LPCITEMIDLIST child, DWORD flags, char* name)
{
    if (!folder)
        return false;
    STRRET answer = {};
    // Preset to an empty C string, so a record the folder leaves as it is still yields an empty
    // name.
    answer.uType = STRRET_CSTR;
    answer.cStr[0] = '\0';
    if (folder->GetDisplayNameOf(child, flags, &answer) != S_OK)
        return false;
    switch (answer.uType) {
    case STRRET_WSTR: {
        std::string text;
        if (answer.pOleStr) {
            // The first call measures the converted length including the null, and the second
            // fills the string. The shell's wide string is freed whenever one was returned.
            int size = ::WideCharToMultiByte(CP_ACP, 0, answer.pOleStr, -1, nullptr, 0, nullptr, nullptr);
            if (size > 0) {
                text.resize(size);
                ::WideCharToMultiByte(CP_ACP, 0, answer.pOleStr, -1, &text[0], size, nullptr, nullptr);
            }
            ::CoTaskMemFree(answer.pOleStr);
        }
        CopyTruncated(name, text.c_str());
        break;
    }
    case STRRET_OFFSET:
        // The name lies inside the child item itself, uOffset bytes from its start.
        CopyTruncated(name, reinterpret_cast<const char*>(child) + answer.uOffset);
        break;
    default:
        CopyTruncated(name, answer.cStr);
        break;
    }
    return true;
}

bool ToFileSystemPath(const char* parsingName, char* path)
{
    // Only a name that starts with '/' counts as a Unix path; anything else is copied unchanged.
    if (parsingName[0] != '/') {
        CopyTruncated(path, parsingName);
        return true;
    }
    DosFileNameFunction convert = DosFileNameConverter();
    LPWSTR dosName = convert ? convert(parsingName) : nullptr;
    if (!dosName)
        return false;
    int size = ::WideCharToMultiByte(CP_ACP, 0, dosName, -1, nullptr, 0, nullptr, nullptr);
    // size counts the terminating null, so a DOS name of kPathBufferSize - 1 characters still
    // fits. The converter's string is freed from the process heap whether or not it fits.
    bool fits = size > 0 && size <= kPathBufferSize;
    if (fits)
        ::WideCharToMultiByte(CP_ACP, 0, dosName, -1, path, kPathBufferSize, nullptr, nullptr);
    ::HeapFree(::GetProcessHeap(), 0, dosName);
    return fits;
}

bool GetFileSystemPath(IShellFolder* folder, LPCITEMIDLIST child, char* path)
{
    char name[kPathBufferSize];
    return GetChildDisplayName(folder, child, SHGDN_FORPARSING, name) && ToFileSystemPath(name, path);
}

HIMAGELIST GetSystemImageList(HWND owner, UINT flags)
{
    LPITEMIDLIST desktop = nullptr;
    // The desktop's list stands for the root of the namespace; asking for its system icon index
    // with SHGFI_SYSICONINDEX returns the image list's handle.
    if (FAILED(::SHGetSpecialFolderLocation(owner, CSIDL_DESKTOP, &desktop)) || !desktop)
        return nullptr;
    SHFILEINFOA info = {};
    HIMAGELIST list = reinterpret_cast<HIMAGELIST>(::SHGetFileInfoA(
        reinterpret_cast<LPCSTR>(desktop), 0, &info, sizeof(info), SHGFI_PIDL | SHGFI_SYSICONINDEX | flags));
    FreeItemIDList(desktop);
    return list;
}

HRESULT ParsePath(const char* path, CItemIDList& absolute)
{
    char dosPath[kPathBufferSize];
    if (!ToFileSystemPath(path, dosPath))
        return E_INVALIDARG;
    WCHAR widePath[kPathBufferSize];
    if (!::MultiByteToWideChar(CP_ACP, 0, dosPath, -1, widePath, kPathBufferSize))
        return HRESULT_FROM_WIN32(::GetLastError());
    CComPtr<IShellFolder> desktop;
    if (FAILED(::SHGetDesktopFolder(&desktop)) || !desktop)
        return E_FAIL;
    LPITEMIDLIST pidl = nullptr;
    // Any list the folder hands back from a failed parse is freed rather than kept.
    HRESULT hr = desktop->ParseDisplayName(nullptr, nullptr, widePath, nullptr, &pidl, nullptr);
    if (SUCCEEDED(hr))
        absolute.Attach(pidl);
    else
        FreeItemIDList(pidl);
    return hr;
}

LPITEMIDLIST GetAbsoluteItemIDList(IShellFolder* folder, LPCITEMIDLIST child)
{
    char name[kPathBufferSize];
    if (!GetChildDisplayName(folder, child, SHGDN_FORPARSING, name))
        return nullptr;
    CItemIDList absolute;
    if (FAILED(ParsePath(name, absolute)))
        return nullptr;
    // Detach gives ownership to the caller, so the local owner frees nothing.
    return absolute.Detach();
}

bool CompareIDsResult(HRESULT hr, int& order)
{
    if (FAILED(hr))
        return false;
    // CompareIDs puts the order in the low 16 bits. For 0x0000FFFF the code is 0xFFFF, which as a
    // short is -1; for 0x00000001 it is 1.
    order = static_cast<short>(HRESULT_CODE(hr));
    return true;
}
