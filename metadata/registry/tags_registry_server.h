// The one tag registry of the process: the node tree under the root "dbroot", lookups by path
// and by ids, and the builder interface through which the group builders fill the tree.
#pragma once

#include "metadata/registry/tag_id.h"
#include "metadata/registry/tags_reg_node.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace TAVLib {

class CTagsRegistryServer {
public:
    CTagsRegistryServer();
    virtual ~CTagsRegistryServer();

    CTagsRegistryServer(const CTagsRegistryServer&) = delete;
    CTagsRegistryServer& operator=(const CTagsRegistryServer&) = delete;

    // The server most recently constructed, until that one is destroyed; null otherwise.
    static CTagsRegistryServer* GetInstance() { return s_instance; }
    CTagsRegNodeContainer* GetRoot() const { return m_root.Get(); }

    // Resolves "/Group/Container/Tag" (or a path relative to the current container; ".",
    // "..", numbers such as "33437" or "0x829d" name children by id). Only the first 259 bytes
    // count. When walked is given, it receives the number of the node the walk stands on at
    // each step. Null when the path names no node.
    CTagsRegNode* FindNodeByPath(const char* path, std::vector<int>* walked = nullptr) const;
    // "/Group/Container/Tag", "/Group/Container" or "/Group"; "/dbroot" for the root.
    CString GetNodePath(const CTagsRegNode* node) const;
    // The id of the node the path resolves to, of whatever level; 0 when it resolves to none.
    UINT32 GetTagIdFromPath(const char* path) const;
    // A node's id composed from its own number and those of its ancestors below the root:
    // a group number, a container id or a tag id; 0xFFFFFFFF for the root, 0 for null.
    static UINT32 GetNodeTagId(const CTagsRegNode* node);

    // The node reached from the root by taking the child with each id in turn; a node that is
    // not a container ends the walk. Called with 1 (group), 2 (group, container) or 3 (group,
    // container, tag) ids.
    template <class... Ids>
    CTagsRegNode* FindNodeByIds(int count, Ids... ids) const
    {
        static_assert((std::is_integral_v<Ids> && ...), "ids are integers");
        const int list[sizeof...(Ids) + 1] = {static_cast<int>(ids)...};
        return FindNodeByIdsV(std::min(count, static_cast<int>(sizeof...(Ids))), list);
    }
    CTagsRegNode* FindNodeByIdsV(int count, const int* ids) const;
    // The tag definition (plain or enumerated) of a tag id; null for other ids and undefined tags.
    const CTagsRegNodeTag* FindTagById(UINT32 id) const;

    // Builder operations. The stack of current containers holds the root alone after
    // construction and after every builder. Operations that need a current container, and a
    // node that is not a container given as one, raise CTavException(E_FAIL).
    void ResetCurrent(CTagsRegNode* node);
    void PushContainer(CTagsRegNode* node);
    CTagsRegNodeContainer* PopContainer();
    CTagsRegNodeContainer* GetCurrentContainer() const;

    // New nodes are added under the current container; names and descriptions are copied.
    CTagsRegNodeContainer* AddContainer(int id, const char* name, const char* description = nullptr);
    CTagsRegNodeTag* AddTag(int id, const char* name, int type, int flags, int minCount,
                            int maxCount, const char* description = nullptr);
    CTagsRegNodeEnum* AddEnumTag(int id, const char* name, int type, int flags, int minCount,
                                 int maxCount, const char* description = nullptr);

    // The ".tags" file: one "tag" element per node below the root with its id, path, title,
    // description and, for plain tags, flags. Saving writes a temporary file beside the target
    // and renames it over the target; an existing target that cannot be read or parsed is kept
    // as "<path>.bak" first, and when that fails nothing is written. FALSE when the file could
    // not be written.
    BOOL SaveTagsFile(const char* path) const;
    // Applies the titles and descriptions of the file's entries to the tags they name. FALSE
    // only when the file cannot be read or parsed; nothing is then changed.
    BOOL LoadTagsFile(const char* path);

private:
    static CTagsRegNodeContainer* AsContainer(CTagsRegNode* node);

    static CTagsRegistryServer* s_instance;

    CTavPtr<CTagsRegNodeContainer> m_root;
    std::vector<CTavPtr<CTagsRegNodeContainer>> m_stack;
};

}  // namespace TAVLib
