/*
 * Stores and draws the rows of the property list. CProperty keeps a copied name, a data value and
 * an enabled flag, and draws the name cell. CPropertyItem adds a VARIANT value; every text query
 * and value drawing turns it into an ANSI string through GetWholeValueText, and
 * CPropertyReadOnlyItem draws that string with its own colours and optional icon. A
 * CCategoryProperty answers activation by sending its owner window an expand or collapse message;
 * the list then calls Expand or Collapse, which move the item rows below the category between the
 * list box and the category's m_held vector.
 */
#include "app/views/property_items.h"

#include "platform/wtl/misc.h"

#include <cstring>
#include <new>

namespace {

// Names are drawn clipped at the cell, values with an ellipsis.
const UINT kNameFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EDITCONTROL;
// Value cells add an ellipsis, so a value too long for its cell ends in "..." instead of being cut
// off.
const UINT kValueFormat = kNameFormat | DT_END_ELLIPSIS;
// Fill of a selected name cell in caption look; the frame around it is drawn with the selection
// colour.
const COLORREF kSelectedNameBack = RGB(177, 185, 207);

// The rect is taken by value, so the 2-pixel indent applies only to this text and not to the
// caller's cell.
void DrawCellText(HDC dc, LPCSTR text, RECT rect, UINT format)
{
    rect.left += 2;
    ::DrawTextA(dc, text, -1, &rect, format);
}

}  // namespace

CProperty::CProperty(LPCSTR name, LPARAM data) : m_data(data)
{
    // A null name is stored as an empty string, so GetName and the drawing code always get a
    // terminated string.
    size_t length = name ? std::strlen(name) : 0;
    m_name = new char[length + 1];
    if (length)
        std::memcpy(m_name, name, length);
    m_name[length] = '\0';
}

CProperty::~CProperty()
{
    delete[] m_name;
}

// The cell background and text colour are chosen here; the text is then drawn transparently, so it
// does not cover the fill.
void CProperty::DrawName(PropertyDrawInfo& info)
{
    HDC dc = info.hDC;
    if (info.state & ODS_SELECTED) {
        if (info.listStyle & PLS_CAPTIONLOOK) {
            // In caption look, a selected name is a framed rectangle instead of a solid highlight,
            // and its text keeps the normal text colour.
            HPEN pen = ::CreatePen(PS_SOLID, 1, info.clrSelBack);
            HBRUSH brush = ::CreateSolidBrush(kSelectedNameBack);
            // If the pen or brush cannot be created, stock objects are used so the rectangle is
            // still drawn; only objects made here are deleted.
            HGDIOBJ oldPen = ::SelectObject(dc, pen ? pen : ::GetStockObject(BLACK_PEN));
            HGDIOBJ oldBrush = ::SelectObject(dc, brush ? brush : ::GetStockObject(WHITE_BRUSH));
            ::Rectangle(dc, info.rcItem.left, info.rcItem.top, info.rcItem.right, info.rcItem.bottom);
            ::SelectObject(dc, oldBrush);
            ::SelectObject(dc, oldPen);
            // Both objects are deleted only after the old ones are selected back in, so the DC
            // never holds a deleted object.
            if (brush)
                ::DeleteObject(brush);
            if (pen)
                ::DeleteObject(pen);
            ::SetTextColor(dc, info.clrText);
        } else {
            FillSolidRect(dc, info.rcItem, info.clrSelBack);
            ::SetTextColor(dc, info.clrSelText);
        }
    } else {
        FillSolidRect(dc, info.rcItem, info.clrBack);
        ::SetTextColor(dc, info.clrText);
    }
    ::SetBkMode(dc, TRANSPARENT);
    DrawCellText(dc, m_name, info.rcItem, kNameFormat);
}

CPropertyItem::CPropertyItem(LPCSTR name, LPARAM data) : CProperty(name, data)
{
    ::VariantInit(&m_value);
}

CPropertyItem::~CPropertyItem()
{
    ::VariantClear(&m_value);
}

// Converts a copy of the value, so m_value keeps its type. For example, a VT_I4 value of 42
// becomes "42": the size query returns 2 bytes, the vector holds 3 chars with a zero at the end,
// and GetValueTextLength reports 2. A value that cannot become a BSTR returns FALSE, and callers
// then draw or report nothing.
BOOL CPropertyItem::GetWholeValueText(std::vector<char>& text) const
{
    VARIANT copy;
    ::VariantInit(&copy);
    if (FAILED(::VariantChangeType(&copy, const_cast<VARIANT*>(&m_value), 0, VT_BSTR)))
        return FALSE;
    BOOL converted = FALSE;
    UINT length = ::SysStringLen(V_BSTR(&copy));
    // An empty string succeeds with just a terminator, which is different from a value that has no
    // text at all.
    if (length == 0) {
        text.assign(1, '\0');
        converted = TRUE;
    } else {
        int bytes = ::WideCharToMultiByte(CP_ACP, 0, V_BSTR(&copy), static_cast<int>(length), nullptr, 0, nullptr,
                                          nullptr);
        if (bytes > 0) {
            // One extra char is kept zero. The conversion is given the BSTR's explicit length, so
            // it writes no terminator of its own.
            text.assign(static_cast<size_t>(bytes) + 1, '\0');
            ::WideCharToMultiByte(CP_ACP, 0, V_BSTR(&copy), static_cast<int>(length), text.data(), bytes, nullptr,
                                  nullptr);
            converted = TRUE;
        }
    }
    ::VariantClear(&copy);
    return converted;
}

// The text is truncated to fit: with size 2 and the text "42", the buffer receives "4" and a
// terminator, and TRUE is returned.
BOOL CPropertyItem::GetValueText(char* buffer, int size) const
{
    if (!buffer || size <= 0)
        return FALSE;
    std::vector<char> text;
    if (!GetWholeValueText(text))
        return FALSE;
    ::lstrcpynA(buffer, text.data(), size);
    return TRUE;
}

int CPropertyItem::GetValueTextLength() const
{
    std::vector<char> text;
    return GetWholeValueText(text) ? static_cast<int>(text.size()) - 1 : 0;
}

// Clears whatever out held before the copy, so out must already hold a valid or initialised
// VARIANT.
BOOL CPropertyItem::GetValue(VARIANT* out) const
{
    if (!out)
        return FALSE;
    ::VariantClear(out);
    return SUCCEEDED(::VariantCopy(out, const_cast<VARIANT*>(&m_value)));
}

BOOL CPropertyItem::SetValue(const VARIANT& value)
{
    // The stored value is cleared and replaced by a copy; on failure FALSE is returned.
    return SUCCEEDED(::VariantCopy(&m_value, const_cast<VARIANT*>(&value)));
}

void CPropertyItem::DrawValue(PropertyDrawInfo& info)
{
    std::vector<char> text;
    if (!GetWholeValueText(text))
        return;
    ::SetBkMode(info.hDC, TRANSPARENT);
    ::SetTextColor(info.hDC, (info.state & ODS_DISABLED) ? info.clrDisabled : info.clrText);
    DrawCellText(info.hDC, text.data(), info.rcItem, kValueFormat);
}

// A colour member left at CLR_INVALID means the list's colour is used. A disabled row takes the
// disabled colour over both.
void CPropertyReadOnlyItem::DrawValue(PropertyDrawInfo& info)
{
    std::vector<char> text;
    if (!GetWholeValueText(text))
        return;
    HDC dc = info.hDC;
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, m_clrBack == CLR_INVALID ? info.clrBack : m_clrBack);
    COLORREF color = m_clrText == CLR_INVALID ? info.clrText : m_clrText;
    ::SetTextColor(dc, (info.state & ODS_DISABLED) ? info.clrDisabled : color);
    RECT rect = info.rcItem;
    if (m_icon) {
        int cx = ::GetSystemMetrics(SM_CXSMICON);
        int cy = ::GetSystemMetrics(SM_CYSMICON);
        ::DrawIconEx(dc, rect.left + 2, rect.top + 2, m_icon, cx, cy, 0, nullptr, DI_NORMAL);
        // Text starts after the icon and a 4-pixel gap: with a 16-pixel small icon, the text's
        // left edge moves 22 pixels before its own 2-pixel indent.
        rect.left += 2 + cx + 4;
    }
    DrawCellText(dc, text.data(), rect, m_textFormat);
}

// Only held items are deleted here; items shown as rows belong to the list box and are freed when
// their rows are deleted.
CCategoryProperty::~CCategoryProperty()
{
    for (IProperty* item : m_held)
        delete item;
}

void CCategoryProperty::DrawName(PropertyDrawInfo& info)
{
    HDC dc = info.hDC;
    HGDIOBJ oldFont = ::SelectObject(dc, info.categoryFont);
    const RECT& cell = info.rcItem;
    if (info.listStyle & PLS_CAPTIONLOOK) {
        // This changes only the copy of PropertyDrawInfo made for this row, so the selected name
        // keeps the normal text colour.
        info.clrSelText = info.clrText;
        // TRIVERTEX colours are 16 bits per channel; the row is filled vertically from white at
        // its top edge to grey at its bottom edge.
        TRIVERTEX vertices[2] = {{cell.left, cell.top, 0xFF00, 0xFF00, 0xFF00, 0},
                                 {cell.right, cell.bottom, 0xC000, 0xC000, 0xC000, 0}};
        GRADIENT_RECT gradient = {0, 1};
        ::GradientFill(dc, vertices, 2, &gradient, 1, GRADIENT_FILL_RECT_V);
    } else {
        FillSolidRect(dc, cell, (info.state & ODS_SELECTED) ? info.clrSelBack : info.clrBack);
    }
    if (info.state & ODS_SELECTED) {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(dc, m_name, ::lstrlenA(m_name), &extent);
        // The focus rectangle surrounds only the name text, 1 pixel in from the cell's corner and
        // 3 pixels wider than the text.
        RECT focus = {cell.left + 1, cell.top + 1, cell.left + 1 + extent.cx + 3, cell.top + 1 + extent.cy};
        ::DrawFocusRect(dc, &focus);
    }
    COLORREF color = (info.state & ODS_DISABLED) ? info.clrDisabled
                     : (info.state & ODS_SELECTED) ? info.clrSelText
                                                   : info.clrText;
    ::SetTextColor(dc, color);
    ::SetBkMode(dc, TRANSPARENT);
    DrawCellText(dc, m_name, cell, kNameFormat);
    ::SelectObject(dc, oldFont);
}

// Only the expander, a double click and Space or F2 toggle the category. The message goes to
// m_owner, which AddItem sets, and it is handled before SendMessageA returns.
BOOL CCategoryProperty::Activate(int action, LPARAM)
{
    if (action == PACT_EXPANDER || action == PACT_DBLCLICK || action == PACT_SPACE)
        ::SendMessageA(m_owner, m_expanded ? WM_PROPLIST_COLLAPSE : WM_PROPLIST_EXPAND, 0,
                       reinterpret_cast<LPARAM>(static_cast<IProperty*>(this)));
    return TRUE;
}

// Items go in at row+1, row+2 and so on, in their held order. If an insert fails, that item and
// the ones after it stay held and are deleted with the category.
BOOL CCategoryProperty::Expand(CListBox listBox, int row, bool redraw)
{
    CRedrawOff drawnAfter(listBox, redraw);
    size_t moved = 0;
    for (; moved < m_held.size(); ++moved) {
        IProperty* item = m_held[moved];
        // The item itself is the row's value until its data is set: never a string.
        int inserted =
            listBox.InsertString(row + 1 + static_cast<int>(moved), reinterpret_cast<LPCSTR>(item));
        if (inserted < 0)
            break;
        listBox.SetItemData(inserted, reinterpret_cast<DWORD_PTR>(item));
    }
    // Only the inserted items leave m_held; erasing after the loop keeps the indices valid while
    // it runs.
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(moved));
    m_expanded = true;
    return TRUE;
}

// Stops at the next category or at the end of the list, where PropertyOfRow gives null. Each
// removed row is always row+1, because the rows after it move up.
BOOL CCategoryProperty::Collapse(CListBox listBox, int row, bool redraw)
{
    CRedrawOff drawnAfter(listBox, redraw);
    for (;;) {
        IProperty* item = PropertyOfRow(listBox, row + 1);
        if (!item || item->GetKind() == PROPKIND_CATEGORY)
            break;
        m_held.push_back(item);
        // Out of the row first, so that deleting the row frees nothing.
        listBox.SetItemData(row + 1, 0);
        listBox.DeleteString(row + 1);
    }
    m_expanded = false;
    return TRUE;
}

// If the item cannot be allocated, null is returned and nothing else happens. MultiByteToWideChar
// with -1 counts the terminator: "abc" gives 4, so a 3-char BSTR is made and all 4 wide chars,
// terminator included, are written into it.
CPropertyReadOnlyItem* CreateReadOnlyItem(LPCSTR name, LPCSTR valueText, LPARAM data)
{
    CPropertyReadOnlyItem* item = nullptr;
    try {
        item = new CPropertyReadOnlyItem(name, data);
    } catch (...) {
        return nullptr;
    }
    VARIANT value;
    ::VariantInit(&value);
    const char* text = valueText ? valueText : "";
    int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    V_VT(&value) = VT_BSTR;
    V_BSTR(&value) = ::SysAllocStringLen(nullptr, length > 0 ? static_cast<UINT>(length - 1) : 0);
    // For an empty string the length is 1, and the zero-length BSTR needs no conversion.
    if (V_BSTR(&value) && length > 1)
        ::MultiByteToWideChar(CP_ACP, 0, text, -1, V_BSTR(&value), length);
    // SetValue stores a copy, so the local BSTR is freed right after.
    item->SetValue(value);
    ::VariantClear(&value);
    return item;
}

CCategoryProperty* CreateCategoryItem(LPCSTR name, LPARAM data)
{
    try {
        return new CCategoryProperty(name, data);
    } catch (...) {
        return nullptr;
    }
}

IProperty* PropertyOfRow(const CListBox& listBox, int row)
{
    DWORD_PTR data = listBox.GetItemData(row);
    // LB_ERR marks a row that does not exist; 0 marks a row whose item has been taken away, as
    // Collapse does.
    if (data == static_cast<DWORD_PTR>(LB_ERR) || data == 0)
        return nullptr;
    return reinterpret_cast<IProperty*>(data);
}
