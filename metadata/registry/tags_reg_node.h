// The nodes of the tag registry (root, groups, containers, tag definitions, enumerations) and
// the iterator that walks a subtree in pre-order.
#pragma once

#include "metadata/values/tav_var.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace TAVLib {

// A place in a container's child list: 0 is no position, otherwise the child's index plus one.
// Children are never removed, so a position stays valid for the life of its container.
typedef size_t TavPosition;

// Display and value-to-text converters write the text and answer TRUE, or FALSE when the
// value is not of the form they expect. A text-to-value converter fills the value.
typedef BOOL (*TavVarToTextFunc)(CTavVarPtr value, CString& text);
typedef BOOL (*TavTextToVarFunc)(CTavVarPtr& value, const CString& text);

class CTagsRegNodeContainer;

class CTagsRegNode : public CTavRefCounted {
    TAV_DECLARE_RUNTIME_CLASS(CTagsRegNode)
public:
    // The name and description are copied; either may be null.
    CTagsRegNode(CTagsRegNode* parent, int id, const char* name, const char* description);

    int GetId() const { return m_id; }
    const char* GetName() const { return m_name; }
    // Not owning: the tree is owned from the top. Null for the root and for a node whose
    // container has been destroyed.
    CTagsRegNode* GetParent() const { return m_parent; }
    const CString& GetTitle() const { return m_title; }
    CString GetDescription() const { return m_description; }
    // written: the text in UTF-8 as the user wrote it in the ".tags" file, of which the text is
    // the code-page form shown; empty for a text of the program's own. The file is written back
    // with the user's text, which the code page may not hold.
    void SetTitle(const CString& title, const std::string& written = std::string())
    {
        m_title = title;
        m_writtenTitle = written;
    }
    void SetDescription(const CString& description, const std::string& written = std::string())
    {
        m_description = description;
        m_writtenDescription = written;
    }
    const std::string& GetWrittenTitle() const { return m_writtenTitle; }
    const std::string& GetWrittenDescription() const { return m_writtenDescription; }

private:
    friend class CTagsRegNodeContainer;

    int m_id;
    CString m_name;
    CTagsRegNode* m_parent;
    CString m_title;
    CString m_description;
    std::string m_writtenTitle;
    std::string m_writtenDescription;
};

typedef CTavPtr<CTagsRegNode> CTagsRegNodePtr;

class CTagsRegNodeContainer : public CTagsRegNode {
    TAV_DECLARE_RUNTIME_CLASS(CTagsRegNodeContainer)
public:
    CTagsRegNodeContainer(CTagsRegNode* parent, int id, const char* name, const char* description);
    ~CTagsRegNodeContainer() override;

    // A later child with a sibling's name or number takes over that key of the index; the
    // child list keeps both.
    void AddChild(CTagsRegNode* node);
    CTagsRegNode* GetChildById(int id) const;
    // "." is the container itself, ".." its parent; other names compare byte for byte.
    CTagsRegNode* GetChildByName(const char* name) const;

    // Raises CTavException(E_FAIL) for no position.
    CTagsRegNode* GetChildAt(TavPosition position) const;
    TavPosition GetFirstChildPosition() const { return m_children.empty() ? 0 : 1; }
    // Moves to the next child; 0 after the last.
    void GetNextChildPosition(TavPosition& position) const
    {
        position = (position != 0 && position < m_children.size()) ? position + 1 : 0;
    }

private:
    // Keys view the children's own names, which live as long as the child list holds them.
    std::unordered_map<std::string_view, size_t> m_byName;
    std::unordered_map<int, size_t> m_byId;
    std::vector<CTagsRegNodePtr> m_children;
};

class CTagsRegNodeTag : public CTagsRegNode {
    TAV_DECLARE_RUNTIME_CLASS(CTagsRegNodeTag)
public:
    CTagsRegNodeTag(CTagsRegNode* parent, int id, const char* name, int type, int flags,
                    int minCount, int maxCount, const char* description);

    int GetType() const { return m_type; }
    int GetFlags() const { return m_flags; }
    // The number of elements a new value of the tag starts with.
    int GetMinCount() const { return m_minCount; }
    // 0: no limit.
    int GetMaxCount() const { return m_maxCount; }

    void SetConverters(TavVarToTextFunc valueToText, TavTextToVarFunc textToValue,
                       TavVarToTextFunc display);
    TavVarToTextFunc GetValueToTextConverter() const { return m_valueToText; }
    TavTextToVarFunc GetTextToValueConverter() const { return m_textToValue; }
    TavVarToTextFunc GetDisplayConverter() const { return m_display; }

    // The display converter's text, else the value's own display text. FALSE for a null value
    // or when the converter rejects it; the text is then not to be used.
    virtual BOOL FormatDisplayValue(CTavVarPtr value, CString& text) const;

private:
    int m_type;
    int m_flags;
    int m_minCount;
    int m_maxCount;
    TavVarToTextFunc m_valueToText = nullptr;
    TavTextToVarFunc m_textToValue = nullptr;
    TavVarToTextFunc m_display = nullptr;
};

class CTagsRegNodeEnum : public CTagsRegNodeTag {
    TAV_DECLARE_RUNTIME_CLASS(CTagsRegNodeEnum)
public:
    CTagsRegNodeEnum(CTagsRegNode* parent, int id, const char* name, int type, int flags,
                     int minCount, int maxCount, const char* description);

    // A value added twice shows the label added last.
    void AddValue(int value, const char* label);
    BOOL GetValueLabel(int value, CString& text) const;

    // The label of the value's first element; a value without an integer first element is
    // shown like a plain tag's.
    BOOL FormatDisplayValue(CTavVarPtr value, CString& text) const override;

private:
    struct Entry {
        int value;
        CString label;
    };
    std::unordered_map<int, size_t> m_byValue;
    std::vector<Entry> m_values;
};

// Walks the subtree below a container in pre-order (a container before its children, children
// in the order added), standing only on nodes of the filter's class or a class derived from it.
// Once the walk is over, Next starts it again from the first match.
class CTagsRegNodeIterator {
public:
    // A start that is null or not a container leaves the iterator standing on nothing.
    CTagsRegNodeIterator(CTagsRegNode* start, const CTavRuntimeClass* filter);
    virtual ~CTagsRegNodeIterator() = default;

    CTagsRegNodeIterator(const CTagsRegNodeIterator&) = delete;
    CTagsRegNodeIterator& operator=(const CTagsRegNodeIterator&) = delete;

    BOOL IsValid() const { return m_position != 0; }
    // Raises CTavException(E_FAIL) when standing on nothing.
    CTagsRegNode* GetNode() const;
    CTagsRegNode* Next();

protected:
    virtual void Advance();

private:
    void Step();

    // A container entered and not yet left, with the position to go on from in its parent.
    // The parent is kept here rather than read from the child's link, which does not own it.
    struct Suspended {
        CTavPtr<CTagsRegNodeContainer> container;
        TavPosition position;
    };

    CTavPtr<CTagsRegNodeContainer> m_start;
    CTavPtr<CTagsRegNodeContainer> m_current;
    TavPosition m_position = 0;
    std::vector<Suspended> m_suspended;
    const CTavRuntimeClass* m_filter;
};

}  // namespace TAVLib
