// Fixtures for tests over the shell namespace: folder nodes made from paths as the folder tree
// makes them, and the temporary folders of the test support to hold the files.
#pragma once

#include "app/views/item_id_list.h"
#include "support/temp_folder.h"

#include <string>

namespace korvi_test {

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
