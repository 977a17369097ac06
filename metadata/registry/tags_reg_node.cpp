/*
 * Implements the registry's nodes: a container owns its children in a vector of references and
 * indexes them by name and by number, a tag holds its limits and converters, an enumerated tag
 * maps integers to labels, and the iterator walks a container's subtree. Nodes are built with
 * AddChild before any lookup or walk. The iterator keeps a stack of containers it has entered,
 * each with the position to resume from in its parent, so it needs no parent links.
 */
#include "metadata/registry/tags_reg_node.h"

namespace TAVLib {

TAV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNode, CTavRefCounted)
TAV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNodeContainer, CTagsRegNode)
TAV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNodeTag, CTagsRegNode)
TAV_IMPLEMENT_RUNTIME_CLASS(CTagsRegNodeEnum, CTagsRegNodeTag)

CTagsRegNode::CTagsRegNode(CTagsRegNode* parent, int id, const char* name, const char* description)
    : m_id(id), m_name(name), m_parent(parent), m_description(description)
{
}

CTagsRegNodeContainer::CTagsRegNodeContainer(CTagsRegNode* parent, int id, const char* name,
                                             const char* description)
    : CTagsRegNode(parent, id, name, description)
{
}

CTagsRegNodeContainer::~CTagsRegNodeContainer()
{
    // A child someone still holds must not point at a freed parent.
    for (const CTagsRegNodePtr& child : m_children)
        if (child->m_parent == this)
            child->m_parent = nullptr;
}

void CTagsRegNodeContainer::AddChild(CTagsRegNode* node)
{
    if (!node)
        return;
    // The slot index is the position minus one: the third child added sits at index 2 and position
    // 3, and both indexes store that index.
    m_children.emplace_back(node);
    size_t index = m_children.size() - 1;
    m_byName[std::string_view(node->m_name.str())] = index;
    m_byId[node->GetId()] = index;
}

CTagsRegNode* CTagsRegNodeContainer::GetChildById(int id) const
{
    auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : m_children[found->second].Get();
}

CTagsRegNode* CTagsRegNodeContainer::GetChildByName(const char* name) const
{
    if (!name)
        return nullptr;
    std::string_view key(name);
    // These two names are checked before the index, so a child actually named "." or ".." cannot
    // be found by name.
    if (key == ".")
        return const_cast<CTagsRegNodeContainer*>(this);
    if (key == "..")
        return GetParent();
    auto found = m_byName.find(key);
    return found == m_byName.end() ? nullptr : m_children[found->second].Get();
}

CTagsRegNode* CTagsRegNodeContainer::GetChildAt(TavPosition position) const
{
    // Valid positions run from 1 to the child count: with three children, 4 and 0 both raise.
    if (position == 0 || position > m_children.size())
        TavThrow(E_FAIL);
    return m_children[position - 1].Get();
}

CTagsRegNodeTag::CTagsRegNodeTag(CTagsRegNode* parent, int id, const char* name, int type,
                                 int flags, int minCount, int maxCount, const char* description)
    : CTagsRegNode(parent, id, name, description),
      m_type(type),
      m_flags(flags),
      m_minCount(minCount),
      m_maxCount(maxCount)
{
}

void CTagsRegNodeTag::SetConverters(TavVarToTextFunc valueToText, TavTextToVarFunc textToValue,
                                    TavVarToTextFunc display)
{
    m_valueToText = valueToText;
    m_textToValue = textToValue;
    m_display = display;
}

BOOL CTagsRegNodeTag::FormatDisplayValue(CTavVarPtr value, CString& text) const
{
    if (!value)
        return FALSE;
    // A display converter takes precedence; its FALSE is returned as is, with no fallback to the
    // value's own text.
    if (m_display)
        return m_display(value, text);
    return value->ToDisplayString(text);
}

CTagsRegNodeEnum::CTagsRegNodeEnum(CTagsRegNode* parent, int id, const char* name, int type,
                                   int flags, int minCount, int maxCount, const char* description)
    : CTagsRegNodeTag(parent, id, name, type, flags, minCount, maxCount, description)
{
}

void CTagsRegNodeEnum::AddValue(int value, const char* label)
{
    m_values.push_back(Entry{value, CString(label)});
    m_byValue[value] = m_values.size() - 1;
}

BOOL CTagsRegNodeEnum::GetValueLabel(int value, CString& text) const
{
    auto found = m_byValue.find(value);
    if (found == m_byValue.end())
        return FALSE;
    text = m_values[found->second].label;
    return TRUE;
}

BOOL CTagsRegNodeEnum::FormatDisplayValue(CTavVarPtr value, CString& text) const
{
    if (!value)
        return FALSE;
    int first = 0;
    // The fallback applies only when element 0 cannot be read as an integer; an integer with no
    // label gives FALSE rather than the plain display text.
    if (value->GetElement(first, 0))
        return GetValueLabel(first, text);
    return CTagsRegNodeTag::FormatDisplayValue(value, text);
}

CTagsRegNodeIterator::CTagsRegNodeIterator(CTagsRegNode* start, const CTavRuntimeClass* filter)
    : m_filter(filter)
{
    // m_start stays null, so Advance does nothing and the position remains 0.
    if (!start || !start->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeContainer)))
        return;
    m_start.Set(static_cast<CTagsRegNodeContainer*>(start));
    m_current = m_start;
    // Position 0 makes the first Step go to the first child, so the start container itself is
    // never visited.
    Advance();
}

CTagsRegNode* CTagsRegNodeIterator::GetNode() const
{
    if (!m_current)
        TavThrow(E_FAIL);
    return m_current->GetChildAt(m_position);
}

CTagsRegNode* CTagsRegNodeIterator::Next()
{
    Advance();
    // Null when the walk has ended; by then every suspended container has been popped and
    // m_current is back at m_start, so the following call starts over.
    return m_position ? m_current->GetChildAt(m_position) : nullptr;
}

void CTagsRegNodeIterator::Advance()
{
    if (!m_start)
        return;
    do {
        // Steps until it stands on a match or the walk ends with position 0.
        Step();
    } while (m_position && !m_current->GetChildAt(m_position)->IsKindOf(m_filter));
}

void CTagsRegNodeIterator::Step()
{
    if (m_position == 0) {
        m_position = m_current->GetFirstChildPosition();
        return;
    }
    CTagsRegNode* child = m_current->GetChildAt(m_position);
    // Only nodes of exactly the container class are entered; a node of a derived class is visited
    // but its children are not. The container is visited on the previous Step and entered on this
    // one, which gives pre-order.
    if (child->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeContainer))) {
        m_suspended.push_back(Suspended{m_current, m_position});
        m_current.Set(static_cast<CTagsRegNodeContainer*>(child));
        m_position = m_current->GetFirstChildPosition();
    } else {
        m_current->GetNextChildPosition(m_position);
    }
    // Climbs out of finished containers, including an empty one just entered. Example: start holds
    // container A (child t) and tag B. The walk stands on A at 1, then t at A's position 1; t's
    // next position is 0, so (start, 1) is popped and advanced to 2 (B).
    while (m_position == 0 && !m_suspended.empty()) {
        m_current = m_suspended.back().container;
        m_position = m_suspended.back().position;
        m_suspended.pop_back();
        m_current->GetNextChildPosition(m_position);
    }
}

}  // namespace TAVLib
