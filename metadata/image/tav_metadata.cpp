/*
 * Keeps a CTavMetadata's items in heap nodes of a doubly linked list, appending each at the tail
 * so every walk follows insertion order. A POSITION is a node pointer cast to the opaque type, and
 * FindItem, GetAt and the head/next walk cast it back. The walk functions use Skip to pass over
 * nodes whose item fails the filter. The destructor frees each node from the head on.
 */
#include "metadata/image/tav_metadata.h"

#include <utility>

namespace TAVLib {

TAV_IMPLEMENT_RUNTIME_CLASS(CTavMetadata, CTavRefCounted)

struct CTavMetadata::Node {
    explicit Node(CTavMetadataItem&& value) : item(std::move(value)) {}

    Node* previous = nullptr;
    Node* next = nullptr;
    CTavMetadataItem item;
};

BOOL CTavMetadataItem::IsInFilter(WORD filter) const
{
    if (filter == 0)
        return TRUE;
    WORD container = GetContainerId();
    // For a tag id 0x01230045 the container is 0x0123: filter 0x01 matches its high byte, while
    // filter 0x0123 must match it whole.
    if (filter < 0x100)
        return (container >> 8) == filter;
    return container == filter;
}

CTavMetadata::~CTavMetadata()
{
    Node* node = m_head;
    while (node) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}

CTavMetadataItem& CTavMetadata::Append(CTavMetadataItem&& item)
{
    Node* node = new Node(std::move(item));
    // With an empty list the tail is null, so the new node becomes both head and tail.
    node->previous = m_tail;
    if (m_tail)
        m_tail->next = node;
    else
        m_head = node;
    m_tail = node;
    ++m_count;
    return node->item;
}

CTavMetadataItem& CTavMetadata::AddItem(DWORD tagId, CTavVarPtr value)
{
    return Append(CTavMetadataItem(tagId, std::move(value)));
}

CTavMetadataItem& CTavMetadata::AddItemCopy(DWORD tagId, const CTavVar* value)
{
    // A null value gives an item without one, which HasValue reports as FALSE.
    return Append(CTavMetadataItem(tagId, value ? value->Clone() : CTavVarPtr()));
}

POSITION CTavMetadata::FindItem(DWORD tagId, POSITION after) const
{
    // Starting after the given node lets a caller reach duplicate tag ids by passing back the last
    // result.
    for (Node* node = after ? ToNode(after)->next : m_head; node; node = node->next)
        if (node->item.GetTagId() == tagId)
            return ToPosition(node);
    return nullptr;
}

CTavVarPtr CTavMetadata::GetValue(DWORD tagId) const
{
    POSITION position = FindItem(tagId);
    return position ? ToNode(position)->item.GetValue() : CTavVarPtr();
}

CTavMetadata::Node* CTavMetadata::Skip(Node* node, WORD filter)
{
    if (filter != 0)
        while (node && !node->item.IsInFilter(filter))
            node = node->next;
    return node;
}

POSITION CTavMetadata::GetHeadPosition(WORD filter) const
{
    return ToPosition(Skip(m_head, filter));
}

void CTavMetadata::GetNextPosition(POSITION& position, WORD filter) const
{
    // A null position stays null, so a walk that has ended stays ended.
    if (position)
        position = ToPosition(Skip(ToNode(position)->next, filter));
}

CTavMetadataItem& CTavMetadata::GetAt(POSITION position) const
{
    if (!position)
        TavThrow(E_FAIL);
    return ToNode(position)->item;
}

}  // namespace TAVLib
