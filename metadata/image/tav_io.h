// Memory and file I/O: a block of memory seen as an I/O object, and a file read into memory, with
// its path parts and time stamps. These objects are not reference-counted: their owner creates and
// destroys them.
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

// A file read into memory through one handle, which also gives its size and time stamps. Reading
// rather than mapping: a Linux program may cut or rewrite a file whatever the Win32 share mode
// says, and a mapped view read past the new end faults inside whatever reads it; a read simply
// comes back short. A JPEG is read up to the start of its picture data at first, where the
// dependency stops reading its metadata, and the rest only when the picture is wanted
// (ReadWhole); any other file is read whole at once. While open, GetData and GetSize are the bytes
// held; they stay valid until Close.
// It touches no state of the library's: a worker thread may use one of its own.
class CTavMemFileIo : public CTavMemIo {
public:
    // The most a file may ask to hold in memory: a larger one is no photograph this viewer reads.
    static const DWORD kMaxReadSize = 512u << 20;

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

    // The file's UTC time stamps, as the handle gave them at the open; a zero FILETIME when no
    // file is held or the system could not tell.
    FILETIME GetCreationTime() const { return m_times[0]; }
    FILETIME GetLastAccessTime() const { return m_times[1]; }
    FILETIME GetLastWriteTime() const { return m_times[2]; }
    void GetTimes(FILETIME& creation, FILETIME& lastAccess, FILETIME& lastWrite) const;
    // The file's size at the open, whatever part of it is held; 0 when none is held.
    DWORD GetFileSize() const { return m_fileSize; }

    // Opens the file for reading (shared with readers only) and reads it (a JPEG's metadata part,
    // anything else whole). System failures come back as HRESULT_FROM_WIN32 values; an empty file
    // gives ERROR_FILE_INVALID; a file of 4 GiB or more, or one that would be read whole beyond
    // kMaxReadSize, META_E_FILE_TOO_LARGE; a file that ends before the size it had at the open
    // (cut meanwhile) META_E_FILE_CHANGED. After a failure the file handle may stay held until
    // Close, but no bytes.
    HRESULT Open(DWORD mode) override;
    // Reads what Open left of the file, so that GetData holds all of it; the codes of Open.
    HRESULT ReadWhole();
    // Closes the file and frees the bytes.
    void Close() override;

    // A seam for tests: called before each read from the file with the handle and the offset
    // about to be read, so that a test can cut the file in between.
    static void (*s_beforeRead)(HANDLE file, DWORD offset);

private:
    // Holds at least the first `end` bytes (fewer at the end of the file), reading ahead.
    HRESULT ReadTo(DWORD end);
    HRESULT ReadJpegMetadataPart();
    void Forget();

    CString m_path;
    HANDLE m_file = nullptr;
    BYTE* m_bytes = nullptr;
    DWORD m_blockSize = 0;
    DWORD m_capacity = 0;
    DWORD m_held = 0;
    DWORD m_fileSize = 0;
    FILETIME m_times[3] = {};
};

}  // namespace TAVLib
