/*
 * Helpers for tests over the shell namespace, all starting from the desktop folder. MakeFolderNode
 * parses a path into an absolute list, rebuilds the parent's list item by item, binds that from
 * the desktop and keeps parent folder, last item and whole list. A failed parse or bind returns
 * the node as default-made.
 */
#include "shell_fixtures.h"

namespace korvi_test {

CComPtr<IShellFolder> DesktopFolder()
{
    CComPtr<IShellFolder> desktop;
    ::SHGetDesktopFolder(&desktop);
    return desktop;
}

FolderNode MakeFolderNode(const std::string& path)
{
    FolderNode node;
    CItemIDList absolute;
    if (FAILED(ParsePath(path.c_str(), absolute)))
        return node;
    UINT count = CItemIDList::GetCount(absolute);
    if (count == 0)
        return node;
    // The parent's list: every item but the last.
    CItemIDList parentList;
    // With three items the loop joins items 0 and 1; with one it runs zero times and the parent is
    // the desktop.
    for (UINT i = 0; i + 1 < count; ++i) {
        CItemIDList item = absolute.GetItem(i);
        parentList.Attach(CItemIDList::Concat(parentList, item));
    }
    CComPtr<IShellFolder> desktop = DesktopFolder();
    CComPtr<IShellFolder> parent;
    if (parentList.IsEmpty() || CItemIDList::GetCount(parentList) == 0)
        parent = desktop;
    else if (FAILED(desktop->BindToObject(parentList, nullptr, IID_IShellFolder, reinterpret_cast<void**>(&parent))))
        return node;
    node.spParentFolder = parent;
    node.relativeList = absolute.GetItem(count - 1);
    node.absoluteList = absolute;
    return node;
}

bool SameItem(LPCITEMIDLIST a, LPCITEMIDLIST b)
{
    // order starts at 1, so the items count as the same only when CompareIDsResult succeeds and
    // writes 0.
    int order = 1;
    return CompareIDsResult(DesktopFolder()->CompareIDs(0, a, b), order) && order == 0;
}

std::string ParsingName(IShellFolder* folder, LPCITEMIDLIST child)
{
    char name[kPathBufferSize];
    return GetChildDisplayName(folder, child, SHGDN_FORPARSING, name) ? name : "";
}

std::string BaseName(const std::string& path)
{
    // Either separator counts: "C:\\a/b.jpg" gives "b.jpg", and a path with neither comes back
    // whole.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace korvi_test
