// Fixtures for tests over the shell namespace: temporary folders with files, and folder nodes
// made from paths as the folder tree makes them.
#pragma once

#include "app/views/item_id_list.h"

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

    // Creates a file with the given bytes (relative name; its folders must exist).
    void AddFile(const std::string& name, const std::string& contents = "x") const;
    // Copies a file (a sample) under a new name.
    void CopyFile(const std::string& source, const std::string& name) const;
    void AddFolder(const std::string& name) const;

private:
    std::string m_path;
};

// Removes a folder and everything in it.
void RemoveTree(const std::string& path);

// The node the folder tree would hold for a folder: its parent's folder interface, its last item
// and its absolute list. Empty parent folder when the path does not parse.
FolderNode MakeFolderNode(const std::string& path);

// The shell's desktop folder.
CComPtr<IShellFolder> DesktopFolder();

// Whether two absolute lists name the same item for the desktop.
bool SameItem(LPCITEMIDLIST a, LPCITEMIDLIST b);

// The parsing name of a folder's item ("" when it cannot be read).
std::string ParsingName(IShellFolder* folder, LPCITEMIDLIST child);
// The file-name part of a path.
std::string BaseName(const std::string& path);

}  // namespace korvi_test
