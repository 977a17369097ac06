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
    // The nodes below the root of a kind (CTavRefCounted::IsKindOf); CTagsRegNodeTag counts
    // every tag definition, the enumerated ones included.
    size_t CountNodes(const CTavRuntimeClass* kind) const;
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
    // The node of a tag, container or group id, found through as many levels as the id has;
    // null when there is none.
    CTagsRegNode* FindNodeById(UINT32 id) const;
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

    // The ".tags" file, which holds the user's own titles and descriptions: loaded once at start,
    // saved once at close, and never lost on the way.
    //
    // SaveTagsFile writes one "tag" element per node below the root with its id, path, title,
    // description and, for plain tags, flags; the Exif containers the image reader adds for the
    // dependency's further directories (numbers from 51) are no definitions and are left out.
    // Titles and descriptions read from a file are written as the user wrote them there, so a
    // file written by the program and edited by the user comes back byte for byte.
    // The new file is written beside the target and renamed over it, and only where no edit of
    // the user's can be lost, going by what the last load of the same path found there (for a
    // path not loaded, by what a load would find now):
    // - a tags file, or no file: the file is replaced;
    // - a tags file other than the load found (the user edited, mended or made it while the
    //   program ran): it is left as it is and nothing is written;
    // - a file that is no tags file (then, or now): it is first moved to a free backup name,
    //   "<path>.bak", else "<path>.bak2", "<path>.bak3" ...; a backup is never replaced;
    // - a file that could not be read (then, or now): it is left alone and nothing is written;
    //   so is a read-only file, and anything other than a regular file standing at the path.
    // FALSE when nothing was written. A save that fails on the way leaves the old file whole.
    BOOL SaveTagsFile(const char* path) const;
    // Applies the titles and descriptions of the file's entries to the tags they name, and
    // remembers what it found at the path. FALSE, with nothing applied, when there is no file,
    // when it cannot be read, and when it is no tags file: above 16 MB, not well-formed XML, with
    // a DTD (the program never writes one, so no entity is ever expanded), a root other than
    // "tags", more than four entries per registry node or a tag of more than 16 attributes.
    BOOL LoadTagsFile(const char* path);

    // What the last LoadTagsFile found at a path.
    enum class TagsFileLoad { NotLoaded, Loaded, Missing, NotTagsFile, Unreadable };
    // NotLoaded when the last load was of another path, or there was none.
    TagsFileLoad GetTagsFileLoad(const char* path) const;

private:
    static CTagsRegNodeContainer* AsContainer(CTagsRegNode* node);

    static CTagsRegistryServer* s_instance;

    CTavPtr<CTagsRegNodeContainer> m_root;
    std::vector<CTavPtr<CTagsRegNodeContainer>> m_stack;
    // The path of the last load, what it found and its bytes; a save that writes there makes it
    // a tags file of the bytes written.
    CString m_tagsFilePath;
    mutable TagsFileLoad m_tagsFileLoad = TagsFileLoad::NotLoaded;
    mutable std::vector<char> m_tagsFileBytes;
};

}  // namespace TAVLib
