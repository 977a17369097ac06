#include "shell_fixtures.h"

#include "support/gtest.h"

namespace korvi_test {

TempFolder::TempFolder(const std::string& parent)
{
    std::string base = parent;
    if (base.empty()) {
        char temp[MAX_PATH];
        DWORD length = ::GetTempPathA(MAX_PATH, temp);
        base.assign(temp, length);
        while (!base.empty() && base.back() == '\\')
            base.pop_back();
    }
    static unsigned counter = 0;
    for (;;) {
        m_path = base + "\\korvi-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter);
        if (::CreateDirectoryA(m_path.c_str(), nullptr))
            break;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) {
            ADD_FAILURE() << "cannot create " << m_path;
            break;
        }
    }
}

TempFolder::~TempFolder()
{
    RemoveTree(m_path);
}

void TempFolder::AddFile(const std::string& name, const std::string& contents) const
{
    HANDLE file = ::CreateFileA(PathOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << PathOf(name);
    DWORD written = 0;
    ::WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
    ::CloseHandle(file);
}

void TempFolder::CopyFile(const std::string& source, const std::string& name) const
{
    ASSERT_TRUE(::CopyFileA(source.c_str(), PathOf(name).c_str(), FALSE)) << source << " -> " << name;
}

void TempFolder::AddFolder(const std::string& name) const
{
    ASSERT_TRUE(::CreateDirectoryA(PathOf(name).c_str(), nullptr)) << PathOf(name);
}

void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA data;
    HANDLE find = ::FindFirstFileA((path + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = data.cFileName;
            if (name == "." || name == "..")
                continue;
            std::string child = path + "\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else if (!::DeleteFileA(child.c_str())) {
                // Copies of the read-only samples keep that attribute.
                ::SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileA(child.c_str());
            }
        } while (::FindNextFileA(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryA(path.c_str());
}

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
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace korvi_test
