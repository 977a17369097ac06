// The frame's settings: the ".tags" file beside the program and the values under the settings key.
#include "app/default_columns.h"
#include "app/mainframe.h"
#include "app/module_path.h"
#include "platform/atl/regkey.h"

#include <algorithm>

namespace {

// The layout of the values below; other versions are not read.
const DWORD kSettingsVersion = 1024;
// No column or category list is longer: a longer value is damaged.
const size_t kMaxEntries = 1024;

const char kVersion[] = "ver";
const char kColumns[] = "Set0";
const char kOptions[] = "Set1";
const char kCategoryStates[] = "Set2";
const char kCurrentFolder[] = "cwd";

// A list of 8-byte records, whole or not at all.
template <class T>
void ReadList(const CRegKey& key, LPCSTR name, std::vector<T>& list)
{
    list.clear();
    DWORD type = 0;
    ULONG size = 0;
    if (key.QueryValue(name, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY || size % sizeof(T) != 0
        || size / sizeof(T) > kMaxEntries || size == 0)
        return;
    std::vector<T> read(size / sizeof(T));
    if (key.QueryBinaryValue(name, read.data(), &size) == ERROR_SUCCESS && size == read.size() * sizeof(T))
        list = std::move(read);
}

template <class T>
void WriteList(CRegKey& key, LPCSTR name, const std::vector<T>& list)
{
    size_t count = std::min(list.size(), kMaxEntries);
    key.SetBinaryValue(name, list.data(), static_cast<ULONG>(count * sizeof(T)));
}

}  // namespace

void CMainFrame::LoadSettings()
{
    // Titles edited in the file show in the column headers, which are made after this.
    m_library.GetRegistry().LoadTagsFile(ModulePathWithExtension(".tags"));

    CRegKey key;
    DWORD version = 0;
    if (key.Open(HKEY_CURRENT_USER, kSettingsKey, KEY_READ) == ERROR_SUCCESS
        && key.QueryDWORDValue(kVersion, version) == ERROR_SUCCESS && version == kSettingsVersion) {
        ReadList(key, kColumns, m_columns);

        AppOptions options;
        ULONG size = sizeof(options);
        if (key.QueryBinaryValue(kOptions, &options, &size) == ERROR_SUCCESS && size == sizeof(options))
            m_options = options;

        ReadList(key, kCategoryStates, m_categoryStates);

        char folder[MAX_PATH];
        DWORD type = 0;
        size = sizeof(folder);
        if (key.QueryValue(kCurrentFolder, &type, folder, &size) == ERROR_SUCCESS
            && (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0 && size <= sizeof(folder)
            && folder[size - 1] == '\0')
            lstrcpynA(m_currentFolder, folder, sizeof(m_currentFolder));
    }

    if (m_columns.empty())
        AppendDefaultColumns(m_columns, m_library.GetRegistry());
}

void CMainFrame::SaveSettings()
{
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, kSettingsKey) != ERROR_SUCCESS)
        return;
    key.SetDWORDValue(kVersion, kSettingsVersion);
    WriteList(key, kColumns, m_columns);
    key.SetBinaryValue(kOptions, &m_options, sizeof(m_options));
    WriteList(key, kCategoryStates, m_categoryStates);
    key.SetStringValue(kCurrentFolder, m_currentFolder);

    m_library.GetRegistry().SaveTagsFile(ModulePathWithExtension(".tags"));
}
