// The frame's settings: the ".tags" file beside the program and the values under the settings key.
#include "app/default_columns.h"
#include "app/mainframe.h"
#include "app/module_path.h"
#include "platform/atl/regkey.h"

#include <algorithm>

namespace {

// The layout of the values below; other versions are not read.
const DWORD kSettingsVersion = 1024;
// No category list is longer: a longer value is damaged. (The column list is bounded by the
// registry: the Options dialog chooses each of its tags at most once.)
const size_t kMaxCategories = 1024;
// No column a user drags or fits to its texts is wider; a width beyond it, or below 0 other than
// the list's own default (-1), is damaged and the column starts as a new one.
const INT32 kMaxColumnWidth = 0x7FFF;
const INT32 kListDefaultWidth = -1;

const char kVersion[] = "ver";
const char kColumns[] = "Set0";
const char kOptions[] = "Set1";
const char kCategoryStates[] = "Set2";
const char kCurrentFolder[] = "cwd";

// A list of at most maxEntries 8-byte records, whole or not at all.
template <class T>
void ReadList(const CRegKey& key, LPCSTR name, size_t maxEntries, std::vector<T>& list)
{
    list.clear();
    DWORD type = 0;
    ULONG size = 0;
    if (key.QueryValue(name, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY || size % sizeof(T) != 0
        || size / sizeof(T) > maxEntries || size == 0)
        return;
    std::vector<T> read(size / sizeof(T));
    if (key.QueryBinaryValue(name, read.data(), &size) == ERROR_SUCCESS && size == read.size() * sizeof(T))
        list = std::move(read);
}

template <class T>
void WriteList(CRegKey& key, LPCSTR name, size_t maxEntries, const std::vector<T>& list)
{
    size_t count = std::min(list.size(), maxEntries);
    key.SetBinaryValue(name, list.data(), static_cast<ULONG>(count * sizeof(T)));
}

// Every tag of the registry once.
size_t MaxColumns(const TAVLib::CTagsRegistryServer& registry)
{
    using TAVLib::CTagsRegNodeTag;
    return registry.CountNodes(TAV_RUNTIME_CLASS(CTagsRegNodeTag));
}

void MendColumnWidths(std::vector<ColumnDesc>& columns)
{
    for (ColumnDesc& column : columns)
        if (column.width != kListDefaultWidth && (column.width < 0 || column.width > kMaxColumnWidth))
            column.width = kDefaultColumnWidth;
}

}  // namespace

void CMainFrame::LoadSettings()
{
    TAVLib::CTagsRegistryServer& registry = TAVLib::CTavLibrary::GetInstance()->GetRegistry();
    // Titles edited in the file show in the column headers, which are made after this.
    registry.LoadTagsFile(ModulePathWithExtension(".tags"));

    CRegKey key;
    DWORD version = 0;
    if (key.Open(HKEY_CURRENT_USER, kSettingsKey, KEY_READ) == ERROR_SUCCESS
        && key.QueryDWORDValue(kVersion, version) == ERROR_SUCCESS && version == kSettingsVersion) {
        ReadList(key, kColumns, MaxColumns(registry), m_columns);
        MendColumnWidths(m_columns);

        AppOptions options;
        ULONG size = sizeof(options);
        if (key.QueryBinaryValue(kOptions, &options, &size) == ERROR_SUCCESS && size == sizeof(options))
            m_options = options;

        ReadList(key, kCategoryStates, kMaxCategories, m_categoryStates);

        char folder[MAX_PATH];
        DWORD type = 0;
        size = sizeof(folder);
        if (key.QueryValue(kCurrentFolder, &type, folder, &size) == ERROR_SUCCESS
            && (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0 && size <= sizeof(folder)
            && folder[size - 1] == '\0')
            lstrcpynA(m_currentFolder, folder, sizeof(m_currentFolder));
    }

    if (m_columns.empty())
        AppendDefaultColumns(m_columns, registry);
}

void CMainFrame::SaveSettings()
{
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, kSettingsKey) != ERROR_SUCCESS)
        return;
    TAVLib::CTagsRegistryServer& registry = TAVLib::CTavLibrary::GetInstance()->GetRegistry();
    key.SetDWORDValue(kVersion, kSettingsVersion);
    WriteList(key, kColumns, MaxColumns(registry), m_columns);
    key.SetBinaryValue(kOptions, &m_options, sizeof(m_options));
    WriteList(key, kCategoryStates, kMaxCategories, m_categoryStates);
    key.SetStringValue(kCurrentFolder, m_currentFolder);

    registry.SaveTagsFile(ModulePathWithExtension(".tags"));
}
