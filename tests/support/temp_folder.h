// Scratch folders for tests: a new empty folder that goes, with everything in it, when the test
// is done.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korvi_test {

// A new empty folder (DOS path, no trailing backslash) removed with everything in it at the end.
// Under the system's temporary folder by default, or below a given DOS folder.
class TempFolder {
public:
    explicit TempFolder(const std::string& parent = std::string());
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string PathOf(const std::string& name) const { return m_path + "\\" + name; }

    // Creates a file with the given bytes (relative name; its folders must exist) and answers
    // its path.
    std::string AddFile(const std::string& name, const std::string& contents = "x") const;
    std::string AddFile(const std::string& name, const std::vector<BYTE>& contents) const;
    // A file of the given size that begins with head and ends with tail, the rest zeros the file
    // system need not store; "" when it refuses a file that large.
    std::string AddSparseFile(const std::string& name, ULONGLONG size, const std::vector<BYTE>& head = {},
                              const std::vector<BYTE>& tail = {}) const;
    // The same with pieces anywhere: each its bytes at its offset.
    std::string AddSparseFile(const std::string& name, ULONGLONG size,
                              const std::vector<std::pair<uint64_t, std::vector<BYTE>>>& pieces) const;
    // Copies a file (a sample) under a new name.
    void CopyFile(const std::string& source, const std::string& name) const;
    void AddFolder(const std::string& name) const;

private:
    std::string m_path;
};

// True when nobody holds the file: it opens for writing without sharing.
bool IsFileFree(const std::string& path);

// Removes a folder and everything in it: read-only files, folders deeper than MAX_PATH and names
// the code page cannot spell too.
void RemoveTree(const std::string& path);

}  // namespace korvi_test
