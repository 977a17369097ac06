#include "metadata/image/tav_io.h"

#include "metadata/values/tav_helpers.h"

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

HRESULT CTavFileMapping::MapFile(HANDLE file, DWORD size)
{
    Unmap();
    m_mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, size, nullptr);
    if (m_mapping == nullptr)
        return HResultFromLastError();
    m_offset = 0;
    m_access = FILE_MAP_READ;
    m_view = MapViewOfFileEx(m_mapping, m_access, static_cast<DWORD>(m_offset >> 32),
                             static_cast<DWORD>(m_offset), size, nullptr);
    if (m_view == nullptr) {
        HRESULT result = HResultFromLastError();
        CloseHandle(m_mapping);
        m_mapping = nullptr;
        return result;
    }
    m_length = size;
    return S_OK;
}

void CTavFileMapping::Unmap()
{
    if (m_view) {
        UnmapViewOfFile(m_view);
        m_view = nullptr;
    }
    if (m_mapping) {
        CloseHandle(m_mapping);
        m_mapping = nullptr;
    }
    m_length = 0;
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

FILETIME CTavMemFileIo::GetTime(int which) const
{
    FILETIME times[3] = {};
    if (m_file == nullptr ||
        !GetFileTime(m_file, which == 0 ? &times[0] : nullptr, which == 1 ? &times[1] : nullptr,
                     which == 2 ? &times[2] : nullptr))
        return FILETIME{};
    return times[which];
}

void CTavMemFileIo::GetTimes(FILETIME& creation, FILETIME& lastAccess, FILETIME& lastWrite) const
{
    creation = lastAccess = lastWrite = FILETIME{};
    if (m_file == nullptr || !GetFileTime(m_file, &creation, &lastAccess, &lastWrite))
        creation = lastAccess = lastWrite = FILETIME{};
}

FILETIME CTavMemFileIo::GetCreationTime() const
{
    return GetTime(0);
}

FILETIME CTavMemFileIo::GetLastAccessTime() const
{
    return GetTime(1);
}

FILETIME CTavMemFileIo::GetLastWriteTime() const
{
    return GetTime(2);
}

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

    // A size of exactly 0xFFFFFFFF also answers INVALID_FILE_SIZE; only the error tells.
    DWORD high = 0;
    SetLastError(ERROR_SUCCESS);
    DWORD low = GetFileSize(m_file, &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
        return HResultFromLastError();
    // Sizes are 32-bit: the low half alone would show a shorter file.
    if (high != 0)
        return META_E_FILE_TOO_LARGE;

    HRESULT result = m_mapping.MapFile(m_file, low);
    if (result < 0)
        return result;
    SetBlock(static_cast<BYTE*>(m_mapping.GetData()), low);
    result = CTavMemIo::Open(mode);
    if (result < 0) {
        SetBlock(nullptr, 0);
        m_mapping.Unmap();
    }
    return result;
}

void CTavMemFileIo::Close()
{
    m_mapping.Unmap();
    if (m_file) {
        CloseHandle(m_file);
        m_file = nullptr;
    }
    CTavMemIo::Close();
}

}  // namespace TAVLib
