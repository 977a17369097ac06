#include "temp_folder.h"

#include "support/gtest.h"

namespace korvi_test {

namespace {

void WriteNewFile(const std::string& path, const void* bytes, size_t size)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ADD_FAILURE() << "cannot create " << path;
        return;
    }
    DWORD written = 0;
    // A file of zero bytes is not written at all; written then stays 0, which matches size.
    BOOL ok = size == 0 || ::WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr);
    ::CloseHandle(file);
    if (!ok || written != size)
        ADD_FAILURE() << "cannot write " << path;
}

const WCHAR* W(const std::u16string& text)
{
    // This relies on char16_t and WCHAR both being 16-bit units, so the buffer can be passed as
    // is.
    return reinterpret_cast<const WCHAR*>(text.c_str());
}

void RemoveWideTree(const std::u16string& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(W(folder + u"\\*"), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::u16string name = reinterpret_cast<const char16_t*>(found.cFileName);
            // Every listing includes the folder itself and its parent, and recursing into either
            // would never end.
            if (name == u"." || name == u"..")
                continue;
            std::u16string child = folder + u"\\" + name;
            // Subfolders are emptied and removed depth first, before the loop goes on to the next
            // entry.
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveWideTree(child);
            else if (!::DeleteFileW(W(child))) {
                // Copies of the read-only samples keep that attribute.
                ::SetFileAttributesW(W(child), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(W(child));
            }
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryW(W(folder));
}

}  // namespace

TempFolder::TempFolder(const std::string& parent)
{
    std::string base = parent;
    if (base.empty()) {
        char temp[MAX_PATH];
        DWORD length = ::GetTempPathA(MAX_PATH, temp);
        // The answered length excludes the terminating zero; the trailing backslash GetTempPathA
        // adds is then stripped.
        base.assign(temp, length);
        while (!base.empty() && base.back() == '\\')
            base.pop_back();
    }
    // The counter is shared by every TempFolder of the process. Together with the process id it
    // gives names such as "korvi-4242-1" and then "korvi-4242-2". A name left behind by an earlier
    // process with the same id makes the loop try the next number.
    static unsigned counter = 0;
    for (;;) {
        m_path = base + "\\korvi-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter);
        if (::CreateDirectoryA(m_path.c_str(), nullptr))
            break;
        // Any error other than an existing name ends the loop with a failure; m_path then names a
        // folder that was not made.
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "cannot create " << m_path;
            break;
        }
    }
}

TempFolder::~TempFolder()
{
    // A worker of the code under test may hold a file a moment longer (a thumbnail being made from
    // a picture): the folder is removed once nothing holds it. One that stays is still held, by a
    // reader thread still running for one.
    const DWORD start = ::GetTickCount();
    // Removal is retried every 10 ms for up to 5 s; the unsigned tick subtraction stays right
    // across a wrap of GetTickCount.
    for (;;) {
        RemoveTree(m_path);
        // The folder counts as gone once its attributes can no longer be read.
        if (::GetFileAttributesA(m_path.c_str()) == INVALID_FILE_ATTRIBUTES)
            return;
        if (::GetTickCount() - start > 5000)
            break;
        ::Sleep(10);
    }
    ADD_FAILURE() << "cannot remove " << m_path << ": something still holds it";
}

std::string TempFolder::AddFile(const std::string& name, const std::string& contents) const
{
    WriteNewFile(PathOf(name), contents.data(), contents.size());
    // The path is answered even when creating or writing failed; the failure is only recorded
    // against the test.
    return PathOf(name);
}

std::string TempFolder::AddFile(const std::string& name, const std::vector<BYTE>& contents) const
{
    WriteNewFile(PathOf(name), contents.data(), contents.size());
    return PathOf(name);
}

std::string TempFolder::AddSparseFile(const std::string& name, ULONGLONG size, const std::vector<BYTE>& head,
                                      const std::vector<BYTE>& tail) const
{
    // The tail is placed so that its last byte is the file's last: size 1000 with a 4-byte tail
    // puts it at offset 996. An empty head or tail is skipped by the other overload.
    return AddSparseFile(name, size, {{0, head}, {size - tail.size(), tail}});
}

std::string TempFolder::AddSparseFile(const std::string& name, ULONGLONG size,
                                      const std::vector<std::pair<uint64_t, std::vector<BYTE>>>& pieces) const
{
    const std::string path = PathOf(name);
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "";
    DWORD unused = 0;
    ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &unused, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    // The file is first extended to its full size, and the pieces are then written inside it.
    BOOL ok = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    for (const auto& piece : pieces) {
        // After any failure the remaining pieces are skipped and ok stays false.
        if (!ok || piece.second.empty())
            continue;
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(piece.first);
        DWORD written = 0;
        ok = ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
             ::WriteFile(file, piece.second.data(), static_cast<DWORD>(piece.second.size()), &written, nullptr) &&
             written == piece.second.size();
    }
    ::CloseHandle(file);
    // A file that could not be fully made is deleted, so callers see only "".
    if (!ok) {
        ::DeleteFileA(path.c_str());
        return "";
    }
    return path;
}

void TempFolder::CopyFile(const std::string& source, const std::string& name) const
{
    // FALSE lets the copy overwrite an existing file of that name.
    ASSERT_TRUE(::CopyFileA(source.c_str(), PathOf(name).c_str(), FALSE)) << source << " -> " << name;
}

void TempFolder::AddFolder(const std::string& name) const
{
    ASSERT_TRUE(::CreateDirectoryA(PathOf(name).c_str(), nullptr)) << PathOf(name);
}

bool IsFileFree(const std::string& path)
{
    // A share mode of 0 fails while any other handle is open. It also fails for a missing file or
    // one without write access, so false covers those cases as well.
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

void RemoveTree(const std::string& path)
{
    // This is a measuring call followed by a conversion into a string of that size; an empty path
    // or a failed conversion yields an empty wide path.
    int size = ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), static_cast<int>(path.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(size > 0 ? size : 0), u'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), static_cast<int>(path.size()),
                              reinterpret_cast<WCHAR*>(&wide[0]), size);
    // The \\?\ prefix lifts the MAX_PATH limit; it takes only a full path from a drive letter.
    if (path.size() > 2 && path[1] == ':' && path[2] == '\\')
        wide = u"\\\\?\\" + wide;
    RemoveWideTree(wide);
}

}  // namespace korvi_test
