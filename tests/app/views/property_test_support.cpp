/*
 * Records what the test host window receives from its children and builds read-only items whose
 * drawings and deletions are counted. OnNotify, OnCommand and OnMeasureItem each log their message
 * and clear bHandled, so the message map goes on to reflect it back to the control that sent it.
 * Clear empties all three logs between steps.
 */
#include "property_test_support.h"

namespace property_test {

LRESULT ReflectingHost::OnNotify(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    notifications.push_back(header->code);
    if (onNotify)
        onNotify(*header);
    // Only clicks and double clicks keep bHandled set, so the map stops here and the list gets
    // answerClick instead of a reflected reply.
    if (header->code == PLN_CLICK || header->code == PLN_DBLCLICK)
        return answerClick;
    bHandled = FALSE;
    return 0;
}

LRESULT ReflectingHost::OnCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // lParam is the sending control's window; commands with 0 there are not recorded.
    if (lParam)
        commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    bHandled = FALSE;
    return 0;
}

LRESULT ReflectingHost::OnMeasureItem(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    measuredData.push_back(reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam)->itemData);
    bHandled = FALSE;
    return 0;
}

std::vector<UINT> ReflectingHost::PropertyNotifications() const
{
    std::vector<UINT> codes;
    for (UINT code : notifications) {
        if (code == PLN_SELCHANGED || code == PLN_COLLAPSED || code == PLN_EXPANDED || code == PLN_CLICK
            || code == PLN_DBLCLICK)
            codes.push_back(code);
    }
    return codes;
}

void ReflectingHost::Clear()
{
    notifications.clear();
    commands.clear();
    measuredData.clear();
}

CountedItem::CountedItem(ItemCounters& counters, LPCSTR name, LPCSTR value, LPARAM data)
    : CPropertyReadOnlyItem(name, data), m_counters(counters)
{
    // The value is read from a temporary item made by CreateReadOnlyItem and then deleted; it is
    // not a CountedItem, so its deletion leaves the counters alone.
    CPropertyReadOnlyItem* made = CreateReadOnlyItem(name, value, data);
    VARIANT text;
    ::VariantInit(&text);
    made->GetValue(&text);
    SetValue(text);
    ::VariantClear(&text);
    delete made;
}

}  // namespace property_test
