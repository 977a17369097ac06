#include "crash_test_support.h"

#include "support/child_process.h"

#include <tlhelp32.h>

#include <cstdlib>
#include <cstring>

namespace crash_test {

// True when entry is "name=..." with the name matched case-insensitively in the invariant locale;
// for example "Path=x" matches "PATH". The size check comes first so that entry[length] is a valid
// index.
static bool IsVariable(const std::string& entry, const char* name)
{
    size_t length = strlen(name);
    return entry.size() > length && entry[length] == '=' &&
           CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, entry.c_str(), length, name,
                          length) == CSTR_EQUAL;
}

// Each of this process's variables is kept unless an assignment names it. The assignments are then
// appended, each ending in a zero, and one more zero ends the block. An assignment without '='
// uses its whole text as the name.
std::vector<char> EnvironmentWith(const std::vector<std::string>& assignments)
{
    std::vector<char> block;
    LPCH strings = GetEnvironmentStringsA();
    // The block is a run of zero-terminated strings that ends at an empty one; entry steps past
    // each string and its terminator.
    for (LPCH entry = strings; *entry; entry += strlen(entry) + 1) {
        std::string text = entry;
        bool replaced = false;
        for (const std::string& assignment : assignments)
            replaced |= IsVariable(text, assignment.substr(0, assignment.find('=')).c_str());
        if (!replaced)
            block.insert(block.end(), text.c_str(), text.c_str() + text.size() + 1);
    }
    FreeEnvironmentStringsA(strings);
    for (const std::string& assignment : assignments)
        block.insert(block.end(), assignment.c_str(), assignment.c_str() + assignment.size() + 1);
    block.push_back(0);
    return block;
}

void LetChildrenLoadDbgHelp(bool dbgHelp)
{
    const char* overrides = getenv("WINEDLLOVERRIDES");
    std::string childOverrides = overrides ? overrides : "";
    // With DbgHelp allowed, the variable is set back to its present value. Otherwise ";dbghelp="
    // is added, an empty mode in Wine's override syntax, which disables that DLL.
    if (!dbgHelp)
        childOverrides += ";dbghelp=";
    setenv("WINEDLLOVERRIDES", childOverrides.c_str(), 1);
}

std::string WaitForStandInRecord(const std::string& path)
{
    std::string record;
    for (int i = 0; i < 300 && record.find("crash.dmp: ") == std::string::npos; ++i) {
        Sleep(100);
        record = korvi_test::ReadWholeFile(path);
    }
    return record;
}

namespace {

bool AStandInRuns()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    bool found = false;
    // Stops at the first process whose file name is "CrashReport.exe" in any case.
    for (BOOL more = Process32First(snapshot, &entry); more && !found; more = Process32Next(snapshot, &entry))
        found = lstrcmpiA(entry.szExeFile, "CrashReport.exe") == 0;
    CloseHandle(snapshot);
    return found;
}

}  // namespace

bool WaitForStandInsToEnd()
{
    for (int i = 0; i < 300; ++i) {
        if (!AStandInRuns())
            return true;
        Sleep(100);
    }
    return false;
}

std::string ProgramFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // Adding 1 to rfind keeps the backslash. With no backslash, npos + 1 wraps to 0 and the result
    // is empty.
    return folder.substr(0, folder.rfind('\\') + 1);
}

std::string FreshFolder(const std::string& name)
{
    std::string folder = ProgramFolder() + "crash_runs";
    CreateDirectoryA(folder.c_str(), nullptr);
    size_t start = 0;
    // Creates each level of name in turn and ignores levels that already exist. For "a\\b" it
    // creates crash_runs\\a, then crash_runs\\a\\b; slash is then npos and the loop ends.
    for (;;) {
        size_t slash = name.find('\\', start);
        CreateDirectoryA((folder + "\\" + name.substr(0, slash)).c_str(), nullptr);
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    folder += "\\" + name;

    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // Only files in the folder itself are deleted; sub-folders and what they hold stay.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileA((folder + "\\" + found.cFileName).c_str());
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    return folder;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

LONGLONG FileSize(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    // Joins the two 32-bit halves, so sizes of 4 GiB and more come out whole.
    return (static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string Between(const std::string& text, const std::string& begin, const std::string& end)
{
    size_t from = text.find(begin);
    if (from == std::string::npos)
        return std::string();
    from += begin.size();
    size_t to = text.find(end, from);
    // For text "a=[12]", begin "[" and end "]": from is 3, to is 5, and the result is "12". A
    // missing begin gives "", just as an empty span does.
    return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

int CountOf(const std::string& text, const std::string& part)
{
    return static_cast<int>(korvi_test::CountOf(text, part));
}

}  // namespace crash_test
