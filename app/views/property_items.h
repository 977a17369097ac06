// The rows of the property list: category rows that collapse and expand, and read-only tag rows
// with a name and a value. Every row is an IProperty; the list owns the items of its rows and a
// collapsed category the items it holds.
#pragma once

#include "platform/wtl/listbox.h"

#include <windows.h>
#include <oleauto.h>

#include <vector>

// Notifications of the property list to its parent (WM_NOTIFY with an NMPROPERTYLIST).
const UINT PLN_SELCHANGED = static_cast<UINT>(-3001);
const UINT PLN_COLLAPSED = static_cast<UINT>(-3004);
const UINT PLN_EXPANDED = static_cast<UINT>(-3005);
const UINT PLN_CLICK = static_cast<UINT>(-3007);     // non-zero answer: the item is not activated
const UINT PLN_DBLCLICK = static_cast<UINT>(-3008);  // likewise

// Sent by a category to its owner list: wParam 0, lParam the category.
const UINT WM_PROPLIST_EXPAND = WM_USER + 433;
const UINT WM_PROPLIST_COLLAPSE = WM_USER + 434;

// Style bits of the list (SetListStyle).
enum : DWORD {
    PLS_EXPANDERMARGIN = 0x01,  // a 12-pixel margin with the expand box of category rows
    PLS_CAPTIONLOOK = 0x08,     // caption-coloured margin, gradient categories, framed selected name
};

// GetKind.
enum : BYTE {
    PROPKIND_CATEGORY = 1,
    PROPKIND_ITEM = 2,
};

// Why the list activates an item (Activate's first argument).
enum {
    PACT_SELECT = 1,    // an enabled row that is not a category became the selected row
    PACT_EXPANDER = 2,  // a press in the expander margin
    PACT_CLICK = 3,     // a press elsewhere; LPARAM the mouse message's
    PACT_DBLCLICK = 4,  // a double click; LPARAM the mouse message's
    PACT_SPACE = 7,     // Space or F2
};

// What the list hands an item for drawing one of its cells. The list keeps one filled-in copy and
// gives each cell drawing a fresh copy of it.
struct PropertyDrawInfo {
    HDC hDC;
    RECT rcItem;
    UINT state;  // ODS_SELECTED; ODS_DISABLED for the value cell of a disabled item
    HFONT textFont;
    HFONT categoryFont;
    HPEN borderPen;
    COLORREF clrText;
    COLORREF clrBack;
    COLORREF clrSelText;
    COLORREF clrSelBack;
    COLORREF clrBorder;
    COLORREF clrDisabled;
    TEXTMETRICA tmText;
    DWORD listStyle;
};

class IProperty {
public:
    virtual ~IProperty() = default;
    virtual BYTE GetKind() const = 0;
    virtual void SetOwner(HWND owner, LPARAM unused) = 0;
    virtual LPCSTR GetName() const = 0;
    virtual void SetEnabled(BOOL enabled) = 0;
    virtual BOOL IsEnabled() const = 0;
    virtual void SetItemData(LPARAM data) = 0;
    virtual LPARAM GetItemData() const = 0;
    virtual void DrawName(PropertyDrawInfo& info) = 0;
    virtual void DrawValue(PropertyDrawInfo& info) = 0;
    // No item of this system offers an editor: always null.
    virtual HWND CreateEditor(HWND list, const RECT& cell) = 0;
    virtual BOOL Activate(int action, LPARAM lParam) = 0;
    // size counts the terminator; FALSE and nothing written when there is no text or no room.
    virtual BOOL GetValueText(char* buffer, int size) const = 0;
    virtual int GetValueTextLength() const = 0;
    virtual BOOL GetValue(VARIANT* out) const = 0;
    virtual BOOL SetValueFromEditor(HWND editor) = 0;
    virtual BOOL SetValue(const VARIANT& value) = 0;
};

// What every row has: owner, name, enabled flag, data value (a tag id or a container id).
class CProperty : public IProperty {
public:
    CProperty(LPCSTR name, LPARAM data);
    ~CProperty() override;
    CProperty(const CProperty&) = delete;
    CProperty& operator=(const CProperty&) = delete;

    void SetOwner(HWND owner, LPARAM) override { m_owner = owner; }
    LPCSTR GetName() const override { return m_name; }
    void SetEnabled(BOOL enabled) override { m_enabled = enabled == 1; }
    BOOL IsEnabled() const override { return m_enabled; }
    void SetItemData(LPARAM data) override { m_data = data; }
    LPARAM GetItemData() const override { return m_data; }
    void DrawName(PropertyDrawInfo& info) override;
    void DrawValue(PropertyDrawInfo&) override {}
    HWND CreateEditor(HWND, const RECT&) override { return nullptr; }
    BOOL Activate(int, LPARAM) override { return TRUE; }
    BOOL GetValueText(char*, int) const override { return FALSE; }
    int GetValueTextLength() const override { return 0; }
    BOOL GetValue(VARIANT*) const override { return FALSE; }
    BOOL SetValueFromEditor(HWND) override { return FALSE; }
    BOOL SetValue(const VARIANT&) override { return FALSE; }

protected:
    HWND m_owner = nullptr;
    char* m_name;
    bool m_enabled = true;
    LPARAM m_data;
};

// A row with a value, shown as text.
class CPropertyItem : public CProperty {
public:
    CPropertyItem(LPCSTR name, LPARAM data);
    ~CPropertyItem() override;

    BYTE GetKind() const override { return PROPKIND_ITEM; }
    void DrawValue(PropertyDrawInfo& info) override;
    BOOL GetValueText(char* buffer, int size) const override;
    int GetValueTextLength() const override;
    BOOL GetValue(VARIANT* out) const override;
    BOOL SetValue(const VARIANT& value) override;

protected:
    // The whole value text; FALSE when the value has none.
    BOOL GetWholeValueText(std::vector<char>& text) const;

    VARIANT m_value;
};

// The tag row.
class CPropertyReadOnlyItem : public CPropertyItem {
public:
    CPropertyReadOnlyItem(LPCSTR name, LPARAM data) : CPropertyItem(name, data) {}

    void DrawValue(PropertyDrawInfo& info) override;

private:
    UINT m_textFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS;
    HICON m_icon = nullptr;
    COLORREF m_clrBack = CLR_INVALID;  // the list's
    COLORREF m_clrText = CLR_INVALID;  // the list's
};

// The category row. While collapsed it holds the item rows below it, in their order.
class CCategoryProperty : public CProperty {
public:
    CCategoryProperty(LPCSTR name, LPARAM data) : CProperty(name, data) {}
    ~CCategoryProperty() override;

    BYTE GetKind() const override { return PROPKIND_CATEGORY; }
    void DrawName(PropertyDrawInfo& info) override;
    BOOL Activate(int action, LPARAM lParam) override;

    BOOL IsExpanded() const { return m_expanded; }
    int GetHeldCount() const { return static_cast<int>(m_held.size()); }
    // Puts the held items back as the rows after the category's row `row` of the list box. With
    // redraw, the list box's drawing is off meanwhile and it is drawn again after; without, the
    // caller has its drawing off already.
    BOOL Expand(CListBox listBox, int row, bool redraw = true);
    // Takes the item rows after `row`, up to the next category, out of the list box.
    BOOL Collapse(CListBox listBox, int row, bool redraw = true);

private:
    std::vector<IProperty*> m_held;
    bool m_expanded = true;
};

// Null when the item cannot be made. The value becomes a string converted from the active code page.
CPropertyReadOnlyItem* CreateReadOnlyItem(LPCSTR name, LPCSTR valueText, LPARAM data);
CCategoryProperty* CreateCategoryItem(LPCSTR name, LPARAM data);

// A row's item as the list box keeps it, null for a row without one (or no row).
IProperty* PropertyOfRow(const CListBox& listBox, int row);
