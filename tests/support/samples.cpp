/*
 * Finds the sample images. SamplesDir turns the configured or built-in Unix path into a full DOS
 * path, or "" when no such folder exists, and SamplePath joins a file name onto it.
 */
#include "support/samples.h"

#include <windows.h>
#include <cstdlib>

namespace korvi_test {

std::string DosPath(const std::string& unixPath)
{
    // Empty and relative paths are returned unchanged; "/data/s" becomes "Z:\data\s".
    if (unixPath.empty() || unixPath[0] != '/')
        return unixPath;
    std::string dos = "Z:" + unixPath;
    for (char& c : dos)
        if (c == '/')
            c = '\\';
    return dos;
}

std::string SamplesDir()
{
    const char* env = std::getenv("KORVI_SAMPLES");
    // An empty KORVI_SAMPLES counts as unset, so the built-in location is used.
    std::string dir = DosPath(env && *env ? env : KORVI_SAMPLES_DIR);
    // Trailing separators are stripped, so "Z:\data\s\" becomes "Z:\data\s" before the folder is
    // checked.
    while (!dir.empty() && (dir.back() == '\\' || dir.back() == '/'))
        dir.pop_back();
    DWORD attributes = GetFileAttributesA(dir.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::string();
    // Without the "..": the shell parses no such path into a folder to list.
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(dir.c_str(), sizeof(full), full, nullptr);
    // A length of 0 means failure and one of at least MAX_PATH means the buffer was too small; in
    // both cases the unexpanded path is kept.
    if (length > 0 && length < sizeof(full))
        dir = full;
    return dir;
}

std::string SamplePath(const char* name)
{
    std::string dir = SamplesDir();
    // An absent folder stays "" instead of becoming "\name".
    return dir.empty() ? dir : dir + "\\" + name;
}

}  // namespace korvi_test
