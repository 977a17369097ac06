// Memory and file I/O: a block of memory seen as an I/O object, and a file read into memory, with
// its path parts and time stamps. These objects are not reference-counted: their owner creates and
// destroys them.
#pragma once

#include "metadata/image/tav_result.h"
#include "metadata/image/tav_layout.h"
#include "platform/atl/cstring.h"

#include <windows.h>

#include <map>
#include <vector>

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
// comes back short. Only what the metadata needs is read at first:
// - a JPEG up to the start of its picture data, where the dependency stops reading its metadata
//   (GetData and GetSize are then those first bytes);
// - a file larger than kPlanAbove whose pictures the layout knows (FileLayout: a TIFF structure,
//   TIFF and the raw formats built on it, a Photoshop file, a PNG, a JPEG 2000 file): what the
//   dependency reads of it, and of the bytes neither that nor the pictures account for (which no
//   structure the walk knows points at) at most 8 MiB (GetUnreadBytes says how many more there were),
//   each part at its offset in a block of the file's size whose bytes not read are zeros and cost
//   no memory until the rest is read; one whose layout the walk refuses is held as far as it went
//   (GetRefusal says why);
// - anything else whole, unless it is larger than kMaxReadSize: then only its first bytes, enough
//   to tell its format, and IsTooLarge says so.
// The rest is read when the picture is wanted (ReadWhole, ReadPictures). While open, GetData and
// GetSize are the bytes held; they stay valid until Close. It touches no state of the library's: a
// worker thread may use one of its own.
class CTavMemFileIo : public CTavMemIo {
public:
    // The most a file may ask to hold in memory: a larger one is no photograph this viewer reads.
    static constexpr DWORD kMaxReadSize = 512u << 20;
    // A file above this size is read without its pictures where the layout knows them (tests set
    // it lower).
    static DWORD s_planAbove;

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
    // The parts of the file read so far, in file order.
    const std::vector<CTavSpan>& GetHeld() const { return m_spans; }
    // Whether all of the file is held.
    bool IsWhole() const { return m_held.size() == 1 && m_held.begin()->first == 0 && m_held.begin()->second == m_fileSize; }
    // Whether the file needs more memory than the library gives one file, so that its metadata
    // was not read (only its first bytes are held).
    bool IsTooLarge() const { return m_tooLarge; }
    // Why the walk of a large file's layout refused it (a structure beyond the bounds of a file);
    // null when it did not.
    const char* GetRefusal() const { return m_refusal; }
    // The bytes of a large file left unread that neither the dependency nor the pictures account
    // for.
    ULONGLONG GetUnreadBytes() const { return m_unread; }

    // Opens the file for reading (shared with readers only) and reads what its metadata needs.
    // System failures come back as HRESULT_FROM_WIN32 values; an empty file gives
    // ERROR_FILE_INVALID; a file of 4 GiB or more META_E_FILE_TOO_LARGE; a file that ends before
    // the size it had at the open (cut meanwhile) META_E_FILE_CHANGED. After a failure the file
    // handle may stay held until Close, but no bytes.
    HRESULT Open(DWORD mode) override;
    // Reads what Open left of the file, so that GetData holds all of it; the codes of Open, and
    // META_E_FILE_TOO_LARGE for a file whose whole would take more than kMaxReadSize.
    HRESULT ReadWhole();
    // Reads what Open left of the file that a picture's decoder may read: all of it (ReadWhole),
    // or of a large file whose bytes that nothing points at were left unread, its pictures only.
    HRESULT ReadPictures();
    // Closes the file and frees the bytes.
    void Close() override;

    // A seam for tests: called before each read from the file with the handle and the offset
    // about to be read, so that a test can cut the file in between.
    static void (*s_beforeRead)(HANDLE file, DWORD offset);

private:
    enum class Block { None, Heap, Virtual };
    typedef std::map<DWORD, DWORD> Spans;

    // Holds [begin, end) of the file, reading what is not held yet.
    HRESULT Hold(DWORD begin, DWORD end);
    HRESULT ReadAt(DWORD begin, DWORD end);
    // Holds the first bytes, at least end of them (fewer at the end of the file), reading ahead.
    HRESULT HoldPrefix(DWORD end);
    DWORD PrefixHeld() const;
    Spans::const_iterator SpanFrom(DWORD offset, bool touching) const;
    DWORD HeldWithin(DWORD begin, DWORD end) const;
    // The bytes held once the spans are too; holding them all.
    ULONGLONG HeldWith(const std::vector<CTavSpan>& spans) const;
    HRESULT HoldAll(const std::vector<CTavSpan>& spans);
    void ListHeld();
    HRESULT ReadJpegMetadataPart();
    HRESULT ReadAllButPictures(bool wholePages);
    bool TakeBlock(DWORD size, Block kind);
    void Forget();

    CString m_path;
    HANDLE m_file = nullptr;
    BYTE* m_bytes = nullptr;
    Block m_block = Block::None;
    DWORD m_blockSize = 0;
    DWORD m_fileSize = 0;
    // The spans held, by where they begin; and the same as a list, made after each read.
    Spans m_held;
    std::vector<CTavSpan> m_spans;
    // The bytes of the spans, all together.
    ULONGLONG m_heldBytes = 0;
    bool m_tooLarge = false;
    const char* m_refusal = nullptr;
    ULONGLONG m_unread = 0;
    // Where the pictures of a file read without them lie.
    std::vector<CTavSpan> m_pictures;
    FILETIME m_times[3] = {};
};

}  // namespace TAVLib
