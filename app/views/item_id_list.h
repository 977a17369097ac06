// Shell item-id lists: the owner CItemIDList, the record of a folder-tree item, and the few shell
// operations the folder tree, the folder reader, the main frame and the file list share.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include "platform/atl/comptr.h"

// Paths and display names live in buffers of this many characters.
const int kPathBufferSize = MAX_PATH;

// Owns one item-id list, allocated with the shell allocator; null when empty. Copies are deep.
class CItemIDList {
public:
    CItemIDList() = default;
    CItemIDList(const CItemIDList& other) : m_pidl(Copy(other.m_pidl)) {}
    explicit CItemIDList(LPCITEMIDLIST pidl) : m_pidl(Copy(pidl)) {}
    CItemIDList(CItemIDList&& other) noexcept : m_pidl(other.m_pidl) { other.m_pidl = nullptr; }
    virtual ~CItemIDList() { Free(); }

    CItemIDList& operator=(const CItemIDList& other);
    CItemIDList& operator=(CItemIDList&& other) noexcept;

    void Free();
    // Frees the held list and holds a deep copy of pidl (nothing for null).
    void Assign(LPCITEMIDLIST pidl);
    // Takes over a list the caller allocated with the shell allocator.
    void Attach(LPITEMIDLIST pidl);
    LPITEMIDLIST Detach();

    LPCITEMIDLIST Get() const { return m_pidl; }
    operator LPCITEMIDLIST() const { return m_pidl; }
    bool IsEmpty() const { return m_pidl == nullptr; }

    // A new owner of the item at the 0-based position followed by a terminator; empty when the
    // list has no such item.
    CItemIDList GetItem(UINT index) const;
    // The icon index SHGetFileInfo reports for the list (SHGFI_PIDL is added); -1 when it fails.
    int GetIconIndex(UINT flags) const;

    // Items before the terminator; 0 for null.
    static UINT GetCount(LPCITEMIDLIST pidl);
    // Bytes including the terminator; 0 for null.
    static UINT GetSize(LPCITEMIDLIST pidl);
    // A new list with the same bytes; null for null or when the allocator fails.
    static LPITEMIDLIST Copy(LPCITEMIDLIST pidl);
    // A new list: first without its terminator, then second. A null list counts as empty, so two
    // null lists give a list holding only the terminator. Null when the allocator fails.
    static LPITEMIDLIST Concat(LPCITEMIDLIST first, LPCITEMIDLIST second);

private:
    LPITEMIDLIST m_pidl = nullptr;
};

// Frees a list with the shell allocator (null is allowed).
void FreeItemIDList(LPITEMIDLIST pidl);

// The system's image list of icons (SHGFI_SMALLICON among the flags: of small icons), which the
// file list and the folder tree share with the shell: never destroyed by them. Null when the shell
// does not give it.
HIMAGELIST GetSystemImageList(HWND owner, UINT flags);

// Asks the folder for the display name of one of its items (SHGDN_NORMAL, SHGDN_FORPARSING) in
// the active code page, cut to fit a buffer of kPathBufferSize characters. False, the buffer
// untouched, when the folder does not answer S_OK.
bool GetChildDisplayName(IShellFolder* folder, LPCITEMIDLIST child, DWORD flags, char* name);

// The path of a folder's item as Win32 file functions take it: its parsing name
// (GetChildDisplayName) in the form ToFileSystemPath gives. False, the buffer of kPathBufferSize
// characters untouched or partly written, when the item has none.
bool GetFileSystemPath(IShellFolder* folder, LPCITEMIDLIST child, char* path);

// A path as Win32 file functions and Wine's shell take it: a Unix path is turned into its DOS
// form ("/tmp/a.jpg" -> "Z:\tmp\a.jpg"), anything else is copied. Both buffers hold
// kPathBufferSize characters. False when a Unix path has no DOS form.
bool ToFileSystemPath(const char* parsingName, char* path);

// Parses a path from the desktop folder into an absolute list. E_FAIL when the desktop folder is
// not available. Unix paths are parsed in their DOS form: Wine's shell crashes on raw ones.
HRESULT ParsePath(const char* path, CItemIDList& absolute);

// The absolute list of a folder's item, through its parsing name; null when either step fails.
// The caller frees it (FreeItemIDList).
LPITEMIDLIST GetAbsoluteItemIDList(IShellFolder* folder, LPCITEMIDLIST child);

// The item of one folder-tree item: the folder that contains it (one reference), the item
// relative to that folder, and the item from the desktop down.
struct FolderNode {
    CComPtr<IShellFolder> spParentFolder;
    CItemIDList relativeList;
    CItemIDList absoluteList;
};

// The low 16 bits of a CompareIDs result as a signed number; false when the call failed, whose
// code is no comparison at all.
bool CompareIDsResult(HRESULT hr, int& order);
