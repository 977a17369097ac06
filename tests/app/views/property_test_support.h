// For the property view's tests: a top-level window standing in for the main frame (it records
// what its descendants send up and reflects it back to them, as the frame does for the property
// list and the tab strip) and items that count their drawings and deletions.
#pragma once

#include "app/views/property_items.h"
#include "platform/wtl/window.h"
#include "support/window_test.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace property_test {

class ReflectingHost
    : public CWindowImpl<ReflectingHost, CWindow, CWinTraits<WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0>> {
public:
    DECLARE_WND_CLASS_EX("KorviPropertyTestHost", 0, COLOR_BTNFACE)

    std::vector<UINT> notifications;                 // WM_NOTIFY codes, in order
    std::vector<std::pair<WORD, WORD>> commands;     // WM_COMMAND (id, code) from controls
    std::vector<ULONG_PTR> measuredData;             // itemData of every WM_MEASUREITEM
    // The answer to PLN_CLICK and PLN_DBLCLICK (non-zero: the item is not activated).
    LRESULT answerClick = 0;
    // Called for each WM_NOTIFY before it is reflected.
    std::function<void(const NMHDR&)> onNotify;

    BEGIN_MSG_MAP(ReflectingHost)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
        MESSAGE_HANDLER(WM_COMMAND, OnCommand)
        MESSAGE_HANDLER(WM_MEASUREITEM, OnMeasureItem)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()

    LRESULT OnNotify(UINT, WPARAM, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCommand(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM lParam, BOOL& bHandled);

    // Only the property list's own codes (PLN_*), in order.
    std::vector<UINT> PropertyNotifications() const;
    void Clear();
};

// Counts, shared by the items of one test.
struct ItemCounters {
    int deleted = 0;
    int namesDrawn = 0;
};

class CountedItem : public CPropertyReadOnlyItem {
public:
    CountedItem(ItemCounters& counters, LPCSTR name, LPCSTR value, LPARAM data = 0);
    ~CountedItem() override { ++m_counters.deleted; }
    void DrawName(PropertyDrawInfo& info) override
    {
        ++m_counters.namesDrawn;
        CPropertyReadOnlyItem::DrawName(info);
    }

private:
    ItemCounters& m_counters;
};

class CountedCategory : public CCategoryProperty {
public:
    CountedCategory(ItemCounters& counters, LPCSTR name, LPARAM data = 0)
        : CCategoryProperty(name, data), m_counters(counters)
    {
    }
    ~CountedCategory() override { ++m_counters.deleted; }
    void DrawName(PropertyDrawInfo& info) override
    {
        ++m_counters.namesDrawn;
        CCategoryProperty::DrawName(info);
    }

private:
    ItemCounters& m_counters;
};

// The list's pixels as printed, from the shared window helpers.
using korvi_test::PrintedWindow;

}  // namespace property_test
