// Memory and file I/O: a block of memory seen as an I/O object, and a whole file mapped
// read-only into memory, with its path parts and time stamps. These objects are not
// reference-counted: their owner creates and destroys them.
#pragma once

#include "metadata/image/tav_result.h"
#include "platform/atl/cstring.h"

#include <windows.h>

namespace TAVLib {

// Mode of CTavBaseIo::Open: the system only reads.
const DWORD TavIoRead = 1;

class CTavBaseIo {
public:
    virtual ~CTavBaseIo() = default;
    virtual HRESULT Open(DWORD mode) = 0;
    virtual void Close() = 0;
    virtual BOOL IsOpen() const = 0;
};

// A block of memory the object never frees.
class CTavMemIo : public CTavBaseIo {
public:
    explicit CTavMemIo(BYTE* data = nullptr, DWORD size = 0) : m_data(data), m_size(size) {}
    ~CTavMemIo() override;

    HRESULT Open(DWORD mode) override;
    // Forgets the block: data and size become 0.
    void Close() override;
    BOOL IsOpen() const override { return m_open; }

    BYTE* GetData() const { return m_data; }
    DWORD GetSize() const { return m_size; }

protected:
    void SetBlock(BYTE* data, DWORD size)
    {
        m_data = data;
        m_size = size;
    }

private:
    BYTE* m_data;
    DWORD m_size;
    BOOL m_open = FALSE;
};

// A read-only view of a whole file from offset 0 and the mapping object behind it.
class CTavFileMapping {
public:
    CTavFileMapping() = default;
    CTavFileMapping(const CTavFileMapping&) = delete;
    CTavFileMapping& operator=(const CTavFileMapping&) = delete;
    ~CTavFileMapping() { Unmap(); }

    // Maps `size` bytes of the file; on failure nothing stays held.
    HRESULT MapFile(HANDLE file, DWORD size);
    // The view goes first, then the mapping handle.
    void Unmap();

    void* GetData() const { return m_view; }
    SIZE_T GetMappingSize() const { return m_length; }
    HANDLE GetHandle() const { return m_mapping; }

private:
    void* m_view = nullptr;
    SIZE_T m_length = 0;
    HANDLE m_mapping = nullptr;
    ULONGLONG m_offset = 0;
    DWORD m_access = FILE_MAP_READ;
};

// A file mapped whole and read in place. While open, GetData is the view and GetSize the file
// size; the view is valid only until Close, so whatever reads it must be released first.
class CTavMemFileIo : public CTavMemIo {
public:
    // A bare file name is taken as relative to the current directory (see SetPath).
    explicit CTavMemFileIo(const char* path = "");
    CTavMemFileIo(const CTavMemFileIo&) = delete;
    CTavMemFileIo& operator=(const CTavMemFileIo&) = delete;
    ~CTavMemFileIo() override;

    // A path without any "/", "\\" or ":" gets the current directory in front; any other path
    // is stored as given.
    void SetPath(const char* path);
    const CString& GetPath() const { return m_path; }
    // Up to and including the last "/", "\\" or ":"; empty when there is none.
    CString GetLocation() const;
    // What follows the last separator; the whole path when there is none.
    CString GetName() const;
    // What follows the last "." of the name, without the dot; empty when the name has none.
    CString GetExtension() const;

    // The held file's UTC time stamps; a zero FILETIME when no file is held or the system
    // cannot tell.
    FILETIME GetCreationTime() const;
    FILETIME GetLastAccessTime() const;
    FILETIME GetLastWriteTime() const;
    // All three with one call to the system.
    void GetTimes(FILETIME& creation, FILETIME& lastAccess, FILETIME& lastWrite) const;

    // Opens the file for reading (shared with readers only) and maps all of it. System failures
    // come back as HRESULT_FROM_WIN32 values; an empty file cannot be mapped
    // (ERROR_FILE_INVALID); a file of 4 GiB or more gives META_E_FILE_TOO_LARGE. After a
    // failure the file handle may stay held until Close, but never a view.
    HRESULT Open(DWORD mode) override;
    // Unmaps the view, closes the mapping and the file, then forgets the block.
    void Close() override;

private:
    FILETIME GetTime(int which) const;

    CString m_path;
    HANDLE m_file = nullptr;
    CTavFileMapping m_mapping;
};

}  // namespace TAVLib
