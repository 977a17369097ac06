/*
 * Holds the process's tag registry: a root container with id -1 and a stack of current containers
 * that starts with the root. The builder calls add nodes under the top of the stack, while pushes
 * and pops move between containers. Lookups walk the tree by path elements (from the root, or from
 * the stack top for relative paths) or by the group, container and tag numbers split out of a
 * composed id. The constructor publishes itself through s_instance.
 */
#include "metadata/registry/tags_registry_server.h"

#include "metadata/registry/tag_path.h"

#include <cstring>

namespace TAVLib {

CTagsRegistryServer* CTagsRegistryServer::s_instance = nullptr;

CTagsRegistryServer::CTagsRegistryServer()
{
    // The id -1 makes GetNodeTagId return static_cast<UINT32>(-1), that is 0xFFFFFFFF, for the
    // root.
    m_root.Set(new CTagsRegNodeContainer(nullptr, -1, "dbroot", nullptr));
    m_stack.push_back(m_root);
    s_instance = this;
}

CTagsRegistryServer::~CTagsRegistryServer()
{
    // Another server may have taken the accessor since; it stays with that one.
    if (s_instance == this)
        s_instance = nullptr;
    m_stack.clear();
    m_root.Release();
}

CTagsRegNode* CTagsRegistryServer::FindNodeByPath(const char* path, std::vector<int>* walked) const
{
    if (!path || *path == '\0')
        return nullptr;

    char buffer[kMaxTagPathLength + 1];
    // Longer paths are cut at kMaxTagPathLength bytes; the elements are then read from this
    // writable copy.
    size_t length = strnlen(path, kMaxTagPathLength);
    memcpy(buffer, path, length);
    buffer[length] = '\0';

    CTagsRegNode* node;
    // A relative path with an empty stack leaves node null, so the loop is skipped and null is
    // returned.
    if (buffer[0] == '/')
        node = m_root.Get();
    else
        node = m_stack.empty() ? nullptr : m_stack.back().Get();

    char* cursor = buffer;
    while (node) {
        if (walked)
            walked->push_back(node->GetId());
        const char* element = NextPathElement(cursor);
        if (!element)
            return node;
        // A tag has no children: what follows it is passed over.
        if (!node->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeContainer)))
            continue;
        auto* container = static_cast<CTagsRegNodeContainer*>(node);
        // An element that starts with a digit is always treated as a number; if ReadPathNumber
        // fails, node becomes null and the walk ends with null.
        if (element[0] >= '0' && element[0] <= '9') {
            int number = 0;
            node = ReadPathNumber(element, number) ? container->GetChildById(number) : nullptr;
        } else {
            node = container->GetChildByName(element);
        }
    }
    return nullptr;
}

CString CTagsRegistryServer::GetNodePath(const CTagsRegNode* node) const
{
    CString path;
    if (!node)
        return path;
    // The root, which has no parent, gives "/dbroot"; the parent and grandparent are added only
    // while they are not the root.
    path = CString("/") + node->GetName();
    const CTagsRegNode* parent = node->GetParent();
    if (parent && parent != m_root.Get()) {
        path = CString("/") + parent->GetName() + path;
        const CTagsRegNode* grandparent = parent->GetParent();
        if (grandparent && grandparent != m_root.Get())
            path = CString("/") + grandparent->GetName() + path;
    }
    return path;
}

size_t CTagsRegistryServer::CountNodes(const CTavRuntimeClass* kind) const
{
    size_t count = 0;
    // The iterator starts below the root, so the root is never counted.
    for (CTagsRegNodeIterator it(GetRoot(), kind); it.IsValid(); it.Next())
        ++count;
    return count;
}

UINT32 CTagsRegistryServer::GetNodeTagId(const CTagsRegNode* node)
{
    if (!node)
        return 0;
    // Numbers of the node and of its ancestors below the root, the node's first.
    int numbers[3];
    int levels = 0;
    for (const CTagsRegNode* n = node; n && levels < 3; n = n->GetParent()) {
        // The walk stops before reaching the root, the first ancestor without a parent, but keeps
        // the node itself when it has none. So the root gives one level, with number -1.
        if (!n->GetParent() && n != node)
            break;
        numbers[levels++] = n->GetId();
    }
    // Example: a tag below a container below a group gives numbers {tag, container, group} and
    // MakeTagId(group, container, tag).
    switch (levels) {
    case 1:
        return static_cast<UINT32>(numbers[0]);
    case 2:
        return MakeContainerId(numbers[1], numbers[0]);
    default:
        return MakeTagId(numbers[2], numbers[1], numbers[0]);
    }
}

UINT32 CTagsRegistryServer::GetTagIdFromPath(const char* path) const
{
    // The id follows from the node found, not from the steps of the walk, so "." and ".."
    // elements, elements after a tag, and relative paths all give the id of that node.
    return GetNodeTagId(FindNodeByPath(path));
}

CTagsRegNode* CTagsRegistryServer::FindNodeByIdsV(int count, const int* ids) const
{
    CTagsRegNode* node = m_root.Get();
    // A count of 0 returns the root; ids left over after a non-container are ignored.
    for (int i = 0; i < count && node; ++i) {
        if (!node->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeContainer)))
            return node;
        node = static_cast<CTagsRegNodeContainer*>(node)->GetChildById(ids[i]);
    }
    return node;
}

CTagsRegNode* CTagsRegistryServer::FindNodeById(UINT32 id) const
{
    int group = PropertyGroupOfId(id);
    // The tag form is tested before the container form, and anything else is looked up as a group
    // number.
    if (IsTagId(id))
        return FindNodeByIds(3, group, PropertySubOfId(id), PropertyNumberOfId(id));
    if (IsContainerId(id))
        return FindNodeByIds(2, group, PropertySubOfId(id));
    return FindNodeByIds(1, group);
}

const CTagsRegNodeTag* CTagsRegistryServer::FindTagById(UINT32 id) const
{
    if (!IsTagId(id))
        return nullptr;
    CTagsRegNode* node = FindNodeById(id);
    // IsKindOf accepts enumerated tags as well; a container found at that id gives null.
    if (!node || !node->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeTag)))
        return nullptr;
    return static_cast<const CTagsRegNodeTag*>(node);
}

CTagsRegNodeContainer* CTagsRegistryServer::AsContainer(CTagsRegNode* node)
{
    // IsKindOf also accepts classes derived from container, unlike the exact-class checks in the
    // path and id walks.
    if (!node || !node->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        TavThrow(E_FAIL);
    return static_cast<CTagsRegNodeContainer*>(node);
}

void CTagsRegistryServer::ResetCurrent(CTagsRegNode* node)
{
    CTagsRegNodeContainer* container = AsContainer(node);
    if (m_stack.empty())
        TavThrow(E_FAIL);
    // Replaces the top entry, so the depth of the stack is unchanged.
    m_stack.back().Set(container);
}

void CTagsRegistryServer::PushContainer(CTagsRegNode* node)
{
    m_stack.emplace_back(AsContainer(node));
}

CTagsRegNodeContainer* CTagsRegistryServer::PopContainer()
{
    if (m_stack.empty())
        TavThrow(E_FAIL);
    CTagsRegNodeContainer* container = m_stack.back().Get();
    // The stack's reference is dropped before returning, so the pointer stays usable only through
    // other references, such as the parent's child list or m_root.
    m_stack.pop_back();
    return container;
}

CTagsRegNodeContainer* CTagsRegistryServer::GetCurrentContainer() const
{
    if (m_stack.empty())
        TavThrow(E_FAIL);
    return m_stack.back().Get();
}

CTagsRegNodeContainer* CTagsRegistryServer::AddContainer(int id, const char* name,
                                                         const char* description)
{
    CTagsRegNodeContainer* parent = GetCurrentContainer();
    // The local reference keeps the new node alive until AddChild stores the child list's own; the
    // returned pointer does not own the node. The new container does not become current until it
    // is passed to PushContainer.
    CTavPtr<CTagsRegNodeContainer> node(new CTagsRegNodeContainer(parent, id, name, description));
    parent->AddChild(node.Get());
    return node.Get();
}

CTagsRegNodeTag* CTagsRegistryServer::AddTag(int id, const char* name, int type, int flags,
                                             int minCount, int maxCount, const char* description)
{
    CTagsRegNodeContainer* parent = GetCurrentContainer();
    CTavPtr<CTagsRegNodeTag> node(
        new CTagsRegNodeTag(parent, id, name, type, flags, minCount, maxCount, description));
    parent->AddChild(node.Get());
    return node.Get();
}

CTagsRegNodeEnum* CTagsRegistryServer::AddEnumTag(int id, const char* name, int type, int flags,
                                                  int minCount, int maxCount,
                                                  const char* description)
{
    CTagsRegNodeContainer* parent = GetCurrentContainer();
    CTavPtr<CTagsRegNodeEnum> node(
        new CTagsRegNodeEnum(parent, id, name, type, flags, minCount, maxCount, description));
    parent->AddChild(node.Get());
    return node.Get();
}

}  // namespace TAVLib
