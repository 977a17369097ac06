#include "metadata/image/tav_io.h"

#include "metadata/values/tav_helpers.h"
#include "metadata/values/tav_var.h"
#include "metadata/image/tav_thumbnail.h"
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
BYTE* TavTakeBlock(DWORD size, DWORD& blockSize)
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

void TavGiveBackBlock(BYTE* bytes, DWORD size)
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
DWORD CTavMemFileIo::s_planAbove = 16u << 20;

namespace {

// Read at a time while a JPEG's segments are walked, so that the walk costs few calls.
const DWORD kReadAhead = 64u << 10;
// What a file too large to read keeps: enough for the dependency to tell its format.
const DWORD kFormatBytes = 64u << 10;
// Parts of a structure are read in whole pages, so that neighbours come in one call.
const DWORD kPage = 4096;
// Pictures smaller than this are read with the rest.
const DWORD kMinPictureRun = 64u << 10;
// What is read of a file without its pictures besides what the dependency reads: bytes that no
// structure the layout walks points at, read as far as this for what it may not know.
const ULONGLONG kMaxRestSize = 8u << 20;

}  // namespace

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
    // server and its mount manager. Times the system cannot give stay zero.
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_file, &size))
        return HResultFromLastError();
    FILETIME times[3] = {};
    if (!GetFileTime(m_file, &times[0], &times[1], &times[2]))
        std::fill(times, times + 3, FILETIME{});
    // Sizes are 32-bit: the low half alone would show a shorter file.
    if (size.QuadPart > 0xFFFFFFFFll)
        return META_E_FILE_TOO_LARGE;
    if (size.QuadPart == 0)
        return HRESULT_FROM_WIN32(ERROR_FILE_INVALID);
    m_fileSize = static_cast<DWORD>(size.QuadPart);

    // The first bytes tell how the rest is read. A JPEG's metadata part and a file too large to
    // read are held from the start of a block in the heap; a large file of a kind whose pictures
    // are known without its pictures, in a block of the file's size; anything else whole.
    BYTE first[16] = {};
    DWORD firstRead = 0;
    if (s_beforeRead)
        s_beforeRead(m_file, 0);
    if (!ReadFile(m_file, first, sizeof first, &firstRead, nullptr))
        return HResultFromLastError();
    HRESULT result = S_OK;
    if (jpeg_marker::HasJpegSignature(first, firstRead)) {
        result = TakeBlock(std::min(m_fileSize, kMaxReadSize), Block::Heap) ? ReadJpegMetadataPart() : E_OUTOFMEMORY;
    } else if (HasPictureParts(first, firstRead) && m_fileSize > s_planAbove) {
        result = TakeBlock(m_fileSize, Block::Virtual) ? ReadAllButPictures(IsTiffHeader(first, firstRead)) : E_OUTOFMEMORY;
    } else if (m_fileSize > kMaxReadSize) {
        m_tooLarge = true;
        result = TakeBlock(std::min(m_fileSize, kFormatBytes), Block::Heap) ? HoldPrefix(kFormatBytes) : E_OUTOFMEMORY;
    } else {
        result = TakeBlock(m_fileSize, Block::Heap) ? HoldPrefix(m_fileSize) : E_OUTOFMEMORY;
    }
    if (result >= 0) {
        std::copy(times, times + 3, m_times);
        SetBlock(m_bytes, m_block == Block::Virtual ? m_fileSize : PrefixHeld());
        ListHeld();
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
    if (m_fileSize > m_blockSize || m_fileSize > kMaxReadSize)
        return META_E_FILE_TOO_LARGE;
    HRESULT result = Hold(0, m_fileSize);
    SetBlock(m_bytes, m_block == Block::Virtual ? m_fileSize : PrefixHeld());
    ListHeld();
    return result;
}

HRESULT CTavMemFileIo::ReadPictures()
{
    if (!IsOpen())
        return META_E_NOT_OPEN;
    if (m_unread == 0)
        return ReadWhole();
    if (HeldWith(m_pictures) > kMaxReadSize)
        return META_E_FILE_TOO_LARGE;
    const HRESULT result = HoldAll(m_pictures);
    ListHeld();
    return result;
}

ULONGLONG CTavMemFileIo::HeldWith(const std::vector<CTavSpan>& spans) const
{
    ULONGLONG held = m_heldBytes;
    for (const CTavSpan& span : spans)
        held += span.end - span.begin - HeldWithin(span.begin, span.end);
    return held;
}

HRESULT CTavMemFileIo::HoldAll(const std::vector<CTavSpan>& spans)
{
    for (const CTavSpan& span : spans) {
        HRESULT result = Hold(span.begin, span.end);
        if (result < 0)
            return result;
    }
    return S_OK;
}

bool CTavMemFileIo::TakeBlock(DWORD size, Block kind)
{
    if (kind == Block::Virtual) {
        // Fresh pages are zeros and take memory only once they are written.
        m_bytes = static_cast<BYTE*>(VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        m_blockSize = m_bytes ? size : 0;
    } else {
        m_bytes = TavTakeBlock(size, m_blockSize);
    }
    m_block = m_bytes ? kind : Block::None;
    return m_bytes != nullptr;
}

// The first span held that ends after offset (or at it, when touching counts).
CTavMemFileIo::Spans::const_iterator CTavMemFileIo::SpanFrom(DWORD offset, bool touching) const
{
    auto span = m_held.upper_bound(offset);
    if (span != m_held.begin()) {
        auto before = std::prev(span);
        if (before->second > offset || (touching && before->second == offset))
            span = before;
    }
    return span;
}

DWORD CTavMemFileIo::HeldWithin(DWORD begin, DWORD end) const
{
    DWORD held = 0;
    for (auto span = SpanFrom(begin, false); span != m_held.end() && span->first < end; ++span)
        held += std::min(end, span->second) - std::max(begin, span->first);
    return held;
}

DWORD CTavMemFileIo::PrefixHeld() const
{
    return !m_held.empty() && m_held.begin()->first == 0 ? m_held.begin()->second : 0;
}

void CTavMemFileIo::ListHeld()
{
    m_spans.clear();
    for (const auto& span : m_held)
        m_spans.push_back({span.first, span.second});
}

HRESULT CTavMemFileIo::ReadAt(DWORD begin, DWORD end)
{
    DWORD position = begin;
    while (position < end) {
        if (s_beforeRead)
            s_beforeRead(m_file, position);
        // The file pointer moved, then a plain read: Wine answers both without its server, where a
        // read at an offset given in an OVERLAPPED costs a round trip to it (70 us, which a walk
        // over thousands of chunks pays thousands of times).
        LARGE_INTEGER at;
        at.QuadPart = position;
        if (!SetFilePointerEx(m_file, at, nullptr, FILE_BEGIN))
            return HResultFromLastError();
        DWORD read = 0;
        if (!ReadFile(m_file, m_bytes + position, end - position, &read, nullptr))
            return HResultFromLastError();
        // Nothing more: the file is shorter than it was at the open.
        if (read == 0)
            return META_E_FILE_CHANGED;
        position += read;
    }
    return S_OK;
}

HRESULT CTavMemFileIo::Hold(DWORD begin, DWORD end)
{
    end = std::min(end, std::min(m_fileSize, m_blockSize));
    if (begin >= end)
        return S_OK;
    const DWORD fresh = end - begin - HeldWithin(begin, end);
    // The gaps of [begin, end) between the spans held, each read, then the spans merged.
    const auto next = SpanFrom(begin, true);
    DWORD position = begin;
    for (auto span = next; span != m_held.end() && span->first < end && position < end; ++span) {
        if (span->first > position) {
            HRESULT result = ReadAt(position, span->first);
            if (result < 0)
                return result;
        }
        position = std::max(position, span->second);
    }
    if (position < end) {
        HRESULT result = ReadAt(position, end);
        if (result < 0)
            return result;
    }
    // [begin, end) is held now: it replaces the spans it touches.
    auto last = next;
    DWORD mergedBegin = begin;
    DWORD mergedEnd = end;
    while (last != m_held.end() && last->first <= end) {
        mergedBegin = std::min(mergedBegin, last->first);
        mergedEnd = std::max(mergedEnd, last->second);
        ++last;
    }
    m_held.erase(next, last);
    m_held.emplace(mergedBegin, mergedEnd);
    m_heldBytes += fresh;
    return S_OK;
}

HRESULT CTavMemFileIo::HoldPrefix(DWORD end)
{
    const DWORD held = PrefixHeld();
    const DWORD ahead = m_blockSize - held > kReadAhead ? held + kReadAhead : m_blockSize;
    return Hold(held, std::max(end, ahead));
}

HRESULT CTavMemFileIo::ReadJpegMetadataPart()
{
    // The segments from the start of image up to where the dependency stops reading its metadata,
    // as it walks them. Fill bytes before a marker are skipped as it does, but only so many: a JPEG
    // followed by a long run of anything else would have it look for the next marker through all
    // of it.
    const DWORD maxFill = 1u << 20;
    HRESULT failure = S_OK;
    TavFetch fetch = [this, &failure](uint64_t offset, DWORD length) -> const BYTE* {
        if (failure != S_OK || offset + length > m_blockSize)
            return nullptr;
        if (offset + length > PrefixHeld()) {
            HRESULT result = HoldPrefix(static_cast<DWORD>(offset + length));
            if (result < 0) {
                failure = result;
                return nullptr;
            }
        }
        return offset + length <= PrefixHeld() ? m_bytes + offset : nullptr;
    };
    CTavBudget budget = CTavBudget::ForSize(m_blockSize);
    WalkJpeg(m_blockSize, fetch, budget, [](const CTavJpegSegment&) { return true; }, maxFill);
    return failure;
}

HRESULT CTavMemFileIo::ReadAllButPictures(bool wholePages)
{
    // What the layout walk asks for is read as it asks (a TIFF structure's directories in whole
    // pages, so that neighbours come in one call; the headers of chunks between pictures as they
    // are); then what the dependency reads, then the bytes
    // neither it nor the pictures account for, as far as kMaxRestSize. What the walk may read is
    // bounded as the whole is: a structure whose directories and values alone are beyond it is
    // too large.
    HRESULT failure = S_OK;
    const DWORD page = wholePages ? kPage : 1;
    TavFetch fetch = [this, &failure, page](uint64_t offset, DWORD length) -> const BYTE* {
        if (failure != S_OK || offset + length > m_fileSize)
            return nullptr;
        const DWORD begin = static_cast<DWORD>(offset) / page * page;
        const DWORD end = static_cast<DWORD>(std::min<ULONGLONG>((offset + length + page - 1) / page * page, m_fileSize));
        if (m_heldBytes + (end - begin) - HeldWithin(begin, end) > kMaxReadSize) {
            failure = S_FALSE;
            return nullptr;
        }
        HRESULT result = Hold(begin, end);
        if (result < 0) {
            failure = result;
            return nullptr;
        }
        return m_bytes + offset;
    };
    const CTavFileLayout layout = FileLayout(m_fileSize, fetch, kMinPictureRun, CTavThumbnail::kMaxBytes,
                                             kTavMaxKeptElements + 1);
    if (failure < 0)
        return failure;
    if (failure == S_FALSE) {
        m_tooLarge = true;
        return S_OK;
    }
    if (layout.refusal) {
        m_refusal = layout.refusal;
        return S_OK;
    }
    m_pictures = layout.pictures;

    // What the dependency reads, and whether it fits what one file may take.
    if (HeldWith(layout.needed) > kMaxReadSize) {
        m_tooLarge = true;
        return S_OK;
    }
    HRESULT result = HoldAll(layout.needed);
    if (result < 0)
        return result;
    // The rest, in file order: bytes that nothing the walk knows points at.
    std::vector<CTavSpan> taken = layout.pictures;
    for (const auto& span : m_held)
        taken.push_back({span.first, span.second});
    SortAndMerge(taken, 0);
    ULONGLONG restLeft = std::min<ULONGLONG>(kMaxRestSize, kMaxReadSize - m_heldBytes);
    for (const CTavSpan& rest : Without({{0, m_fileSize}}, taken)) {
        const DWORD length = static_cast<DWORD>(std::min<ULONGLONG>(rest.end - rest.begin, restLeft));
        m_unread += rest.end - rest.begin - length;
        restLeft -= length;
        if (length && (result = Hold(rest.begin, rest.begin + length)) < 0)
            return result;
    }
    return S_OK;
}

void CTavMemFileIo::Forget()
{
    if (m_block == Block::Virtual)
        VirtualFree(m_bytes, 0, MEM_RELEASE);
    else if (m_block == Block::Heap)
        TavGiveBackBlock(m_bytes, m_blockSize);
    m_bytes = nullptr;
    m_block = Block::None;
    m_blockSize = m_fileSize = 0;
    m_held.clear();
    m_spans.clear();
    m_heldBytes = 0;
    m_tooLarge = false;
    m_refusal = nullptr;
    m_unread = 0;
    m_pictures.clear();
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
