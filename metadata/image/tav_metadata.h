// The list of tag items read from one image file, in the order they were read.
#pragma once

#include "metadata/values/tav_var.h"
#include "platform/atl/cstring.h"

#include <utility>

namespace TAVLib {

// An opaque place in a CTavMetadata; null is no place.
struct TavPositionTag;
typedef TavPositionTag* POSITION;

// One tag of a file: its tag id (0 for an XMP property of a schema the library does not know),
// its value, and for XMP items the property name as the dependency gives it.
class CTavMetadataItem {
public:
    CTavMetadataItem() = default;
    CTavMetadataItem(DWORD tagId, CTavVarPtr value) : m_tagId(tagId), m_value(std::move(value)) {}

    DWORD GetTagId() const { return m_tagId; }
    WORD GetContainerId() const { return static_cast<WORD>(m_tagId >> 16); }
    CTavVarPtr GetValue() const { return m_value; }
    // TRUE when the item names a tag (id not 0) and holds a value.
    BOOL HasValue() const { return m_tagId != 0 && m_value.IsNotNull(); }
    const CString& GetKey() const { return m_key; }
    void SetKey(const CString& key) { m_key = key; }

    // A filter below 0x100 is a group number, any other a container id; 0 lets every item pass.
    BOOL IsInFilter(WORD filter) const;

private:
    DWORD m_tagId = 0;
    CTavVarPtr m_value;
    CString m_key;
};

// A doubly linked list of items; a position stays valid while its item is in the list.
class CTavMetadata : public CTavRefCounted {
    TAV_DECLARE_RUNTIME_CLASS(CTavMetadata)
public:
    CTavMetadata() = default;
    ~CTavMetadata() override;

    CTavMetadata(const CTavMetadata&) = delete;
    CTavMetadata& operator=(const CTavMetadata&) = delete;

    // Appends an item sharing the value object.
    CTavMetadataItem& AddItem(DWORD tagId, CTavVarPtr value);
    // Appends an item holding a clone of the value (none for a null value).
    CTavMetadataItem& AddItemCopy(DWORD tagId, const CTavVar* value);

    // The first item with exactly this tag id after the given position (from the head when
    // null); null when there is none.
    POSITION FindItem(DWORD tagId, POSITION after = nullptr) const;
    // The value of the first item with this tag id, shared with the item; null when absent.
    CTavVarPtr GetValue(DWORD tagId) const;

    // Walks in insertion order over the items that pass the filter (0: all of them).
    POSITION GetHeadPosition(WORD filter = 0) const;
    void GetNextPosition(POSITION& position, WORD filter = 0) const;
    // Raises CTavException(E_FAIL) for a null position.
    CTavMetadataItem& GetAt(POSITION position) const;

    int GetCount() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

private:
    struct Node;
    static Node* ToNode(POSITION position) { return reinterpret_cast<Node*>(position); }
    static POSITION ToPosition(Node* node) { return reinterpret_cast<POSITION>(node); }
    // The first node from `node` on (itself included) that passes the filter.
    static Node* Skip(Node* node, WORD filter);

    CTavMetadataItem& Append(CTavMetadataItem&& item);

    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

typedef CTavPtr<CTavMetadata> CTavMetadataPtr;

}  // namespace TAVLib
