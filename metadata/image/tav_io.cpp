#include "metadata/image/tav_io.h"

#include "metadata/values/tav_helpers.h"
#include "platform/imaging/jpeg_markers.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace TAVLib {

namespace {

const char kSeparators[] = "/\\:";

// The process's current directory, whatever its length; empty when it cannot be read.
CString CurrentDirectory()
{
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        DWORD length = GetCurrentDirectoryA(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            break;
        if (length < buffer.size())
            return CString(buffer.data(), static_cast<int>(length));
        // Too small: length is the size needed, terminator included (the directory may also
        // have changed between two calls, hence the loop).
        buffer.resize(length + 1);
    }

    // The single-byte form gives up on a directory of MAX_PATH characters or more.
    std::vector<WCHAR> wide(MAX_PATH);
    for (;;) {
        DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(wide.size()), wide.data());
        if (length == 0)
            return CString();
        if (length < wide.size()) {
            int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(length),
                                           nullptr, 0, nullptr, nullptr);
            if (size <= 0)
                return CString();
            CString directory;
            char* text = directory.GetBuffer(size);
            WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(length), text, size,
                                nullptr, nullptr);
            directory.ReleaseBuffer(size);
            return directory;
        }
        wide.resize(length + 1);
    }
}

// The block of the last file read, kept for the next: the first touch of a page costs far more
// than copying into it (on this kind of machine a fresh 50 MB block takes 200 ms to fill, one
// used before 16 ms), and a mapped file paid that only for the pages read.
struct SpareBlock {
    std::mutex lock;
    std::unique_ptr<BYTE[]> bytes;
    DWORD size = 0;
};

// A larger block is not kept while no file needs it.
const DWORD kMaxSpareSize = 64u << 20;

SpareBlock& Spare()
{
    static SpareBlock s_spare;
    return s_spare;
}

// A block of at least `size` bytes and its size; null when there is no memory for it.
BYTE* TakeBlock(DWORD size, DWORD& blockSize)
{
    SpareBlock& spare = Spare();
    {
        std::lock_guard<std::mutex> hold(spare.lock);
        if (spare.bytes && spare.size >= size) {
            blockSize = spare.size;
            spare.size = 0;
            return spare.bytes.release();
        }
    }
    blockSize = size;
    return new (std::nothrow) BYTE[size];
}

void GiveBackBlock(BYTE* bytes, DWORD size)
{
    std::unique_ptr<BYTE[]> block(bytes);
    if (!bytes || size > kMaxSpareSize)
        return;
    SpareBlock& spare = Spare();
    std::lock_guard<std::mutex> hold(spare.lock);
    if (!spare.bytes || spare.size < size) {
        spare.bytes.swap(block);
        spare.size = size;
    }
}

}  // namespace

CTavMemIo::~CTavMemIo()
{
    if (m_open)
        CTavMemIo::Close();
}

HRESULT CTavMemIo::Open(DWORD mode)
{
    if (IsOpen())
        return META_E_ALREADY_OPEN;
    if (m_data == nullptr || m_size == 0)
        return META_E_NO_BUFFER;
    m_open = TRUE;
    return S_OK;
}

void CTavMemIo::Close()
{
    m_data = nullptr;
    m_size = 0;
    m_open = FALSE;
}

CTavMemFileIo::CTavMemFileIo(const char* path)
{
    SetPath(path);
}

CTavMemFileIo::~CTavMemFileIo()
{
    CTavMemFileIo::Close();
}

void CTavMemFileIo::SetPath(const char* path)
{
    if (path == nullptr)
        path = "";
    if (ReverseFindOneOf(path, kSeparators) >= 0) {
        m_path = path;
        return;
    }
    CString directory = CurrentDirectory();
    if (directory.IsEmpty()) {
        // Left relative: the system resolves it against the current directory when opening.
        m_path = path;
        return;
    }
    int length = directory.GetLength();
    while (length > 0 && (directory[length - 1] == '/' || directory[length - 1] == '\\'))
        --length;
    directory.Truncate(length);
    m_path = directory + "\\" + path;
}

CString CTavMemFileIo::GetLocation() const
{
    int separator = ReverseFindOneOf(m_path, kSeparators);
    return separator >= 0 ? m_path.Left(separator + 1) : CString();
}

CString CTavMemFileIo::GetName() const
{
    int separator = ReverseFindOneOf(m_path, kSeparators);
    return separator >= 0 ? m_path.Mid(separator + 1) : m_path;
}

CString CTavMemFileIo::GetExtension() const
{
    // The dot is looked for in the name only: in C:\x.y\file the dot belongs to a folder.
    CString name = GetName();
    int dot = ReverseFindOneOf(name, ".");
    return dot >= 0 ? name.Mid(dot + 1) : CString();
}

void CTavMemFileIo::GetTimes(FILETIME& creation, FILETIME& lastAccess, FILETIME& lastWrite) const
{
    creation = m_times[0];
    lastAccess = m_times[1];
    lastWrite = m_times[2];
}

void (*CTavMemFileIo::s_beforeRead)(HANDLE file, DWORD offset) = nullptr;

HRESULT CTavMemFileIo::Open(DWORD mode)
{
    if (IsOpen())
        return META_E_ALREADY_OPEN;
    // A handle left by an earlier failed open would otherwise leak here.
    Close();

    HANDLE file = CreateFileA(m_path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return HResultFromLastError();
    m_file = file;

    // Size and times from the handle just opened, which Wine answers without its server; not
    // GetFileInformationByHandle, whose volume serial number costs a dozen round trips to the
    // server and its mount manager.
    LARGE_INTEGER size;
    FILETIME times[3];
    if (!GetFileSizeEx(m_file, &size) || !GetFileTime(m_file, &times[0], &times[1], &times[2]))
        return HResultFromLastError();
    // Sizes are 32-bit: the low half alone would show a shorter file.
    if (size.QuadPart > 0xFFFFFFFFll)
        return META_E_FILE_TOO_LARGE;
    if (size.QuadPart == 0)
        return HRESULT_FROM_WIN32(ERROR_FILE_INVALID);

    m_fileSize = static_cast<DWORD>(size.QuadPart);
    m_capacity = std::min(m_fileSize, kMaxReadSize);
    m_bytes = TakeBlock(m_capacity, m_blockSize);
    HRESULT result = m_bytes ? ReadTo(3) : E_OUTOFMEMORY;
    if (result >= 0) {
        if (jpeg_marker::HasJpegSignature(m_bytes, m_held))
            result = ReadJpegMetadataPart();
        else
            result = m_fileSize > kMaxReadSize ? META_E_FILE_TOO_LARGE : ReadTo(m_fileSize);
    }
    if (result >= 0) {
        std::copy(times, times + 3, m_times);
        SetBlock(m_bytes, m_held);
        result = CTavMemIo::Open(mode);
    }
    if (result < 0)
        Forget();
    return result;
}

HRESULT CTavMemFileIo::ReadWhole()
{
    if (!IsOpen())
        return META_E_NOT_OPEN;
    if (m_fileSize > m_capacity)
        return META_E_FILE_TOO_LARGE;
    HRESULT result = ReadTo(m_fileSize);
    SetBlock(m_bytes, m_held);
    return result;
}

HRESULT CTavMemFileIo::ReadTo(DWORD end)
{
    // Read ahead, so that walking a JPEG's segments costs few calls.
    const DWORD readAhead = 64u << 10;
    DWORD ahead = m_capacity - m_held > readAhead ? m_held + readAhead : m_capacity;
    end = std::min(std::max(end, ahead), m_capacity);
    while (m_held < end) {
        if (s_beforeRead)
            s_beforeRead(m_file, m_held);
        DWORD read = 0;
        if (!ReadFile(m_file, m_bytes + m_held, end - m_held, &read, nullptr))
            return HResultFromLastError();
        // The file is shorter than it was at the open.
        if (read == 0)
            return META_E_FILE_CHANGED;
        m_held += read;
    }
    return S_OK;
}

HRESULT CTavMemFileIo::ReadJpegMetadataPart()
{
    // The segments from the start of image up to the start of the picture data or the end of the
    // image, as the dependency walks them; it reads nothing after them. Fill bytes before a marker
    // are skipped as it does, but only so many: a JPEG followed by a long run of anything else
    // would have it look for the next marker through all of it.
    const DWORD maxFill = 1u << 20;
    auto byteAt = [this](DWORD offset, BYTE& value) -> HRESULT {
        if (offset >= m_held) {
            HRESULT result = ReadTo(offset + 1);
            if (result < 0)
                return result;
            if (offset >= m_held)
                return S_FALSE;
        }
        value = m_bytes[offset];
        return S_OK;
    };
    DWORD position = 2;
    for (;;) {
        BYTE value = 0;
        HRESULT result = S_OK;
        DWORD fillEnd = position + maxFill;
        // Any bytes, then any number of 0xFF, before the marker.
        while ((result = byteAt(position, value)) == S_OK && value != jpeg_marker::kPrefix) {
            if (++position == fillEnd)
                return S_OK;
        }
        while (result == S_OK && value == jpeg_marker::kPrefix) {
            if (++position == fillEnd)
                return S_OK;
            result = byteAt(position, value);
        }
        if (result != S_OK)
            return result < 0 ? result : S_OK;
        ++position;
        if (value == jpeg_marker::kSos || value == jpeg_marker::kEoi)
            return S_OK;
        BYTE high = 0;
        BYTE low = 0;
        if ((result = byteAt(position, high)) != S_OK || (result = byteAt(position + 1, low)) != S_OK)
            return result < 0 ? result : S_OK;
        DWORD length = static_cast<DWORD>(high) << 8 | low;
        // The dependency gives up on a length below 2; one past the end is read to the end.
        if (length < 2)
            return S_OK;
        if (length > m_capacity - position)
            return ReadTo(m_capacity);
        position += length;
    }
}

void CTavMemFileIo::Forget()
{
    GiveBackBlock(m_bytes, m_blockSize);
    m_bytes = nullptr;
    m_blockSize = m_capacity = m_held = m_fileSize = 0;
    for (FILETIME& time : m_times)
        time = FILETIME{};
}

void CTavMemFileIo::Close()
{
    if (m_file) {
        CloseHandle(m_file);
        m_file = nullptr;
    }
    Forget();
    CTavMemIo::Close();
}

}  // namespace TAVLib
