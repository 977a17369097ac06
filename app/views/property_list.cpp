/*
 * An owner-drawn list box that shows IProperty rows. Each row's data is the item pointer, and the
 * item is deleted when the list box deletes the row. Colours, fonts, pen and text metrics are kept
 * in m_drawInfo. WM_SETTINGCHANGE rebuilds it, and SubclassWindow and SetListStyle send that
 * message. DrawItem copies m_drawInfo for each row and splits the row into margin, name cell and
 * value cell at m_divider. A press exactly on the divider starts a drag: an inverted bar is drawn
 * on the parent, and releasing the button moves the divider. Categories toggle by sending
 * WM_PROPLIST_EXPAND or WM_PROPLIST_COLLAPSE back here, and the parent learns of changes through
 * WM_NOTIFY. m_redraw tracks WM_SETREDRAW.
 */
#include "app/views/property_list.h"

#include "platform/wtl/misc.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The drag feedback is drawn this far from the list's left and right edges at the most.
const int kDragInset = 10;

// Takes WS_CLIPCHILDREN from a window for the lifetime of the object.
class ClipChildrenOff {
public:
    // The style is restored in the destructor only if it was removed here, so a window without
    // WS_CLIPCHILDREN keeps its style untouched.
    explicit ClipChildrenOff(HWND hWnd)
        : m_hWnd(hWnd), m_had((::GetWindowLongA(hWnd, GWL_STYLE) & WS_CLIPCHILDREN) != 0)
    {
        if (m_had)
            ::SetWindowLongA(m_hWnd, GWL_STYLE, ::GetWindowLongA(m_hWnd, GWL_STYLE) & ~WS_CLIPCHILDREN);
    }
    ~ClipChildrenOff()
    {
        if (m_had)
            ::SetWindowLongA(m_hWnd, GWL_STYLE, ::GetWindowLongA(m_hWnd, GWL_STYLE) | WS_CLIPCHILDREN);
    }
    ClipChildrenOff(const ClipChildrenOff&) = delete;
    ClipChildrenOff& operator=(const ClipChildrenOff&) = delete;

private:
    HWND m_hWnd;
    bool m_had;
};

// A brush of an 8 x 8 checkerboard.
HBRUSH CreateHalftoneBrush()
{
    // Each scan line of a monochrome bitmap is WORD-aligned, so each of the 8 rows takes one WORD.
    static const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
    if (!bitmap)
        return nullptr;
    HBRUSH brush = ::CreatePatternBrush(bitmap);
    ::DeleteObject(bitmap);
    return brush;
}

void DrawLine(HDC dc, int x1, int y1, int x2, int y2)
{
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

// The plus or minus box of a category row in the margin.
void DrawExpandBox(HDC dc, const RECT& row, bool expanded)
{
    // The box is 9 by 9 pixels, vertically centred. For a row from 0 to 17, mid is 8, so the box
    // spans y 4 to 13. The minus bar is always drawn, and the vertical bar is added only when
    // collapsed, which makes a plus.
    int mid = row.top + (row.bottom - row.top) / 2;
    HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(WHITE_BRUSH));
    ::Rectangle(dc, row.left + 2, mid - 4, row.left + 11, mid + 5);
    DrawLine(dc, row.left + 4, mid, row.left + 9, mid);
    if (!expanded)
        DrawLine(dc, row.left + 6, mid - 2, row.left + 6, mid + 3);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
}

}  // namespace

CPropertyListCtrl::CPropertyListCtrl() : m_drawInfo() {}

CPropertyListCtrl::~CPropertyListCtrl()
{
    // The list box is told to drop m_textFont before DeleteDrawObjects deletes it.
    if (IsWindow())
        SetFont(nullptr, FALSE);
    DeleteDrawObjects();
}

void CPropertyListCtrl::DeleteDrawObjects()
{
    if (m_textFont)
        ::DeleteObject(m_textFont);
    if (m_categoryFont)
        ::DeleteObject(m_categoryFont);
    if (m_borderPen)
        ::DeleteObject(m_borderPen);
    m_textFont = m_categoryFont = nullptr;
    m_borderPen = nullptr;
}

BOOL CPropertyListCtrl::SubclassWindow(HWND hWnd)
{
    if (!CPropertyListImpl<CPropertyListCtrl>::SubclassWindow(hWnd))
        return FALSE;
    // WM_SIZE sets the divider to half the width, and WM_SETTINGCHANGE builds the fonts, pen,
    // colours and metrics, before the first row is drawn.
    SendMessage(WM_SIZE);
    SendMessage(WM_SETTINGCHANGE);
    return TRUE;
}

IProperty* CPropertyListCtrl::AddItem(IProperty* item)
{
    if (!item)
        return nullptr;
    // The owner is set first so that a category's Activate can reach this list.
    item->SetOwner(m_hWnd, 0);
    // Without LBS_HASSTRINGS the value given is the row's data until it is set: the item itself,
    // so that a draw or a deletion in between sees an item, never a string.
    int row = AddString(reinterpret_cast<LPCSTR>(item));
    // On failure the item is not deleted here; it stays with the caller.
    if (row < 0)
        return nullptr;
    SetItemData(row, reinterpret_cast<DWORD_PTR>(item));
    return item;
}

int CPropertyListCtrl::FindItem(IProperty* item) const
{
    if (!item || !m_hWnd)
        return -1;
    // Without LBS_HASSTRINGS and LBS_SORT the list box compares the rows' data.
    int row = FindStringExact(-1, reinterpret_cast<LPCSTR>(item));
    return row < 0 ? -1 : row;
}

// Deleting every row sends WM_DELETEITEM for each one, so DeleteItem frees the shown items; held
// items are freed by their categories.
void CPropertyListCtrl::ResetContent()
{
    CListBox::ResetContent();
}

BOOL CPropertyListCtrl::ExpandItem(IProperty* item)
{
    return ToggleCategory(item, true);
}

BOOL CPropertyListCtrl::CollapseItem(IProperty* item)
{
    return ToggleCategory(item, false);
}

// Repeating a toggle changes nothing: an expanded category holds no items to insert, and a
// collapsed one is followed directly by a category or the end, so no row moves. The parent is
// notified either way.
BOOL CPropertyListCtrl::ToggleCategory(IProperty* item, bool expand)
{
    if (!item || item->GetKind() != PROPKIND_CATEGORY)
        return FALSE;
    int row = FindItem(item);
    if (row < 0)
        return FALSE;
    // Inside a fill, drawing stays off: turning it on and off again would draw the scroll bar.
    CCategoryProperty* category = static_cast<CCategoryProperty*>(item);
    if (expand)
        category->Expand(m_hWnd, row, m_redraw);
    else
        category->Collapse(m_hWnd, row, m_redraw);
    Notify(expand ? PLN_EXPANDED : PLN_COLLAPSED, item);
    return TRUE;
}

void CPropertyListCtrl::SetListStyle(DWORD style)
{
    m_style = style;
    SendMessage(WM_SETTINGCHANGE);
}

// Any exception stops the drawing of this row and goes no further than this method.
void CPropertyListCtrl::DrawItem(LPDRAWITEMSTRUCT info)
{
    try {
        IProperty* item = reinterpret_cast<IProperty*>(info->itemData);
        // itemID -1 arrives for an empty list's focus drawing, which has no row to draw.
        if (info->itemID == static_cast<UINT>(-1) || !item)
            return;
        HDC dc = info->hDC;
        RECT rc = info->rcItem;
        BYTE kind = item->GetKind();
        PropertyDrawInfo draw = m_drawInfo;
        draw.hDC = dc;
        // ODS_DISABLED is cleared so the name cell is never drawn disabled; it is set again only
        // for the value cell of a disabled item.
        draw.state = info->itemState & ~static_cast<UINT>(ODS_DISABLED);
        // Selected only while the list has the focus, or while another program is active.
        HWND focus = m_painting ? m_focusWhilePainting : ::GetFocus();
        if (focus && focus != m_hWnd)
            draw.state &= ~static_cast<UINT>(ODS_SELECTED);

        HGDIOBJ oldFont = ::SelectObject(dc, m_textFont);
        if (m_style & PLS_EXPANDERMARGIN) {
            RECT margin = {rc.left, rc.top, rc.left + kMarginWidth, rc.bottom};
            FillSysColorRect(dc, margin, (m_style & PLS_CAPTIONLOOK) ? COLOR_ACTIVECAPTION : COLOR_WINDOW);
            if (kind == PROPKIND_CATEGORY)
                DrawExpandBox(dc, rc, static_cast<CCategoryProperty*>(item)->IsExpanded() != FALSE);
            rc.left += kMarginWidth;
        }

        RECT name = rc;
        // With rc.left at 12 after the margin and the divider at 100, the name cell spans 12 to
        // 112 and the value cell starts at 113. Column 112 is left for the vertical border line.
        name.right = rc.left + m_divider;
        RECT value = rc;
        value.left = rc.left + m_divider + 1;
        // In caption look a category's name spans the whole row and its value cell is empty.
        if (kind == PROPKIND_CATEGORY && (m_style & PLS_CAPTIONLOOK)) {
            name.right = rc.right;
            value.left = rc.right;
        }
        draw.rcItem = name;
        item->DrawName(draw);
        draw.rcItem = value;
        // The value cell is filled before DrawValue, because the item drawing code draws only text
        // and icons there.
        FillSolidRect(dc, value, draw.clrBack);
        if (!item->IsEnabled())
            draw.state |= ODS_DISABLED;
        item->DrawValue(draw);

        HGDIOBJ oldPen = ::SelectObject(dc, m_borderPen ? m_borderPen : ::GetStockObject(BLACK_PEN));
        // A selected row's bottom line starts at the divider, so the name's highlight has no line
        // under it; unselected item rows also get the vertical divider line.
        if (draw.state & ODS_SELECTED) {
            DrawLine(dc, rc.left + m_divider, rc.bottom - 1, rc.right, rc.bottom - 1);
        } else {
            DrawLine(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1);
            if (kind != PROPKIND_CATEGORY)
                DrawLine(dc, rc.left + m_divider, rc.top, rc.left + m_divider, rc.bottom - 1);
        }
        ::SelectObject(dc, oldPen);
        ::SelectObject(dc, oldFont);
    } catch (...) {
    }
}

void CPropertyListCtrl::MeasureItem(LPMEASUREITEMSTRUCT info)
{
    // Rows are 3 pixels taller than the text: a 13-pixel font gives 16-pixel rows.
    info->itemHeight = static_cast<UINT>(m_drawInfo.tmText.tmHeight + 3);
}

void CPropertyListCtrl::DeleteItem(LPDELETEITEMSTRUCT info)
{
    try {
        // Rows emptied by Collapse carry 0, and deleting null does nothing.
        delete reinterpret_cast<IProperty*>(info->itemData);
    } catch (...) {
    }
}

void CPropertyListCtrl::DoPaint(HDC dc)
{
    // White below the last row whatever the window colour; the list box draws its rows over it.
    RECT client;
    GetClientRect(&client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // Asking for the focus costs Wine a server request: once per paint, not once per row.
    m_focusWhilePainting = ::GetFocus();
    m_painting = true;
    // The list box paints its rows into the given DC. m_painting makes DrawItem use the focus read
    // above.
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    m_painting = false;
}

LRESULT CPropertyListCtrl::Notify(UINT code, IProperty* item)
{
    HWND parent = GetParent();
    if (!parent)
        return 0;
    // The header names this list and its control ID; the parent's answer is returned, and 0 when
    // there is no parent.
    NMPROPERTYLIST info = {{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code}, item};
    return ::SendMessageA(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

void CPropertyListCtrl::OnSelChange()
{
    // The bar is drawn with XOR, so drawing it again erases it. It is removed while activation and
    // notification may repaint, and drawn back only if no drag change happened meanwhile.
    int shown = m_feedbackX;
    if (shown)
        DrawDividerFeedback(shown);
    IProperty* item = SelectedItem();
    // Categories and disabled items are not activated on selection. The selection is read again
    // for the notice, because activation may have changed it.
    if (item && item->GetKind() != PROPKIND_CATEGORY && item->IsEnabled())
        item->Activate(PACT_SELECT, 0);
    Notify(PLN_SELCHANGED, SelectedItem());
    if (shown && m_feedbackX == shown)
        DrawDividerFeedback(shown);
}

int CPropertyListCtrl::ClampToClient(int x) const
{
    RECT client;
    GetClientRect(&client);
    // With a 300-pixel client area, x is kept between 10 and 290.
    return std::max<int>(client.left + kDragInset, std::min<int>(x, client.right - kDragInset));
}

// Nothing is drawn without a drag. The bar is 2 pixels wide and spans the client height, mapped
// into the parent's coordinates. PATINVERT makes a second call at the same x erase it.
void CPropertyListCtrl::DrawDividerFeedback(int x)
{
    if (!m_dragStart)
        return;
    HWND parent = GetParent();
    if (!parent)
        return;
    RECT client;
    GetClientRect(&client);
    RECT bar = {x, client.top, x + 2, client.bottom};
    MapWindowPoints(parent, &bar);
    // The bar lies over the list: the parent's surface must not leave its children out.
    ClipChildrenOff unclipped(parent);
    HDC dc = ::GetDC(parent);
    if (!dc)
        return;
    HBRUSH brush = CreateHalftoneBrush();
    if (brush) {
        HGDIOBJ old = ::SelectObject(dc, brush);
        ::PatBlt(dc, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, PATINVERT);
        ::SelectObject(dc, old);
        ::DeleteObject(brush);
    }
    ::ReleaseDC(parent, dc);
}

void CPropertyListCtrl::EndDrag()
{
    // m_feedbackX 0 means no bar is on screen.
    if (m_feedbackX)
        DrawDividerFeedback(m_feedbackX);
    m_dragStart = 0;
    m_feedbackX = 0;
}

LRESULT CPropertyListCtrl::OnDestroy(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    // Items are freed while the window still exists; bHandled FALSE lets default destruction go
    // on.
    ResetContent();
    bHandled = FALSE;
    return 0;
}

LRESULT CPropertyListCtrl::OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    RECT client;
    GetClientRect(&client);
    m_divider = (client.right - client.left) / 2;
    // The divider has moved, so any drag and its bar end first; the selected item is then
    // activated again and the parent is notified.
    EndDrag();
    OnSelChange();
    bHandled = FALSE;
    return 0;
}

LRESULT CPropertyListCtrl::OnScroll(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // Drawn once, after the scroll; inside a fill the drawing stays off.
    CRedrawOff redraw(m_hWnd, m_redraw, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
    return DefWindowProc(uMsg, wParam, lParam);
}

LRESULT CPropertyListCtrl::OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // Activation of a category toggles it; bHandled FALSE lets the list box still process the key.
    if (wParam == VK_SPACE || wParam == VK_F2) {
        IProperty* item = SelectedItem();
        if (item && item->IsEnabled())
            item->Activate(PACT_SPACE, 0);
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CPropertyListCtrl::OnChar(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // Only control characters go on to the list box; other characters are consumed here.
    if (wParam < ' ')
        bHandled = FALSE;
    return 0;
}

LRESULT CPropertyListCtrl::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    if (!m_dragStart) {
        bHandled = FALSE;
        return 0;
    }
    int x = ClampToClient(PointFromLParam(lParam).x);
    // Redraws only on a change: the old bar is erased and the new one drawn, so m_feedbackX always
    // names the bar on screen.
    if (x != m_feedbackX) {
        if (m_feedbackX)
            DrawDividerFeedback(m_feedbackX);
        m_feedbackX = x;
        DrawDividerFeedback(x);
    }
    return 0;
}

LRESULT CPropertyListCtrl::OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    if (::GetFocus() != m_hWnd)
        SetFocus();
    // Default processing runs first, so the pressed row is already selected when it is checked
    // below.
    LRESULT result = DefWindowProc(uMsg, wParam, lParam);
    int x = PointFromLParam(lParam).x;
    EndDrag();
    // A drag starts only on the exact divider column: with MarginWidth() 12 and a divider at 100,
    // that is x 112.
    if (x == MarginWidth() + m_divider)
        m_dragStart = x;
    // The parent may change the list while it is told of the press: the item is asked for again.
    if (SelectedItem() && Notify(PLN_CLICK, SelectedItem()) == 0) {
        if (IProperty* item = SelectedItem()) {
            // A press in the expander margin activates even a disabled item; elsewhere the item
            // must be enabled. A non-zero answer from the parent prevents both.
            if ((m_style & PLS_EXPANDERMARGIN) && x < kMarginWidth)
                item->Activate(PACT_EXPANDER, 0);
            else if (item->IsEnabled())
                item->Activate(PACT_CLICK, lParam);
        }
    }
    return result;
}

LRESULT CPropertyListCtrl::OnLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    if (m_dragStart) {
        int x = ClampToClient(PointFromLParam(lParam).x);
        int start = m_dragStart;
        EndDrag();
        // The divider moves by the drag distance: starting at 112 and releasing at 150 moves a
        // divider of 100 to 138. It never goes below 0.
        m_divider = std::max(0, m_divider + x - start);
        Invalidate(TRUE);
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CPropertyListCtrl::OnLButtonDblClk(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    LRESULT result = DefWindowProc(uMsg, wParam, lParam);
    if (SelectedItem() && Notify(PLN_DBLCLICK, SelectedItem()) == 0) {
        IProperty* item = SelectedItem();
        if (item && item->IsEnabled())
            item->Activate(PACT_DBLCLICK, lParam);
    }
    return result;
}

LRESULT CPropertyListCtrl::OnCaptureChanged(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    // A drag whose release will never come here.
    if (m_dragStart && reinterpret_cast<HWND>(lParam) != m_hWnd)
        EndDrag();
    bHandled = FALSE;
    return 0;
}

// Both fonts are made from the parent's font, or the default GUI font. All three objects are
// created before any old one is replaced; if any fails, the new ones are deleted and the old set
// stays.
LRESULT CPropertyListCtrl::OnSettingChange(UINT, WPARAM, LPARAM, BOOL&)
{
    m_drawInfo.listStyle = m_style;
    m_drawInfo.clrText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_drawInfo.clrBack = ::GetSysColor(COLOR_WINDOW);
    m_drawInfo.clrSelText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_drawInfo.clrSelBack = ::GetSysColor(COLOR_HIGHLIGHT);
    m_drawInfo.clrDisabled = ::GetSysColor(COLOR_GRAYTEXT);
    m_drawInfo.clrBorder = ::GetSysColor(COLOR_BTNFACE);

    HFONT base = reinterpret_cast<HFONT>(::SendMessageA(GetParent(), WM_GETFONT, 0, 0));
    if (!base)
        base = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA logFont = {};
    ::GetObjectA(base, sizeof(logFont), &logFont);
    HFONT textFont = ::CreateFontIndirectA(&logFont);
    HFONT categoryFont = ::CreateFontIndirectA(&logFont);
    HPEN borderPen = ::CreatePen(PS_SOLID, 1, m_drawInfo.clrBorder);
    if (textFont && categoryFont && borderPen) {
        // The list box takes the new font before the old one goes.
        SetFont(textFont, TRUE);
        DeleteDrawObjects();
        m_textFont = textFont;
        m_categoryFont = categoryFont;
        m_borderPen = borderPen;
    } else {
        for (HGDIOBJ made : {static_cast<HGDIOBJ>(textFont), static_cast<HGDIOBJ>(categoryFont),
                             static_cast<HGDIOBJ>(borderPen)}) {
            if (made)
                ::DeleteObject(made);
        }
    }
    m_drawInfo.textFont = m_textFont;
    m_drawInfo.categoryFont = m_categoryFont;
    m_drawInfo.borderPen = m_borderPen;

    // Row height and text layout use the metrics of the font the list box actually draws with.
    HDC dc = GetDC();
    if (dc) {
        HGDIOBJ old = ::SelectObject(dc, m_textFont ? m_textFont : base);
        ::GetTextMetricsA(dc, &m_drawInfo.tmText);
        ::SelectObject(dc, old);
        ReleaseDC(dc);
    }
    Invalidate(TRUE);
    return 0;
}

LRESULT CPropertyListCtrl::OnSetCursor(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    if (LOWORD(lParam) == HTCLIENT) {
        POINT point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        // The resize cursor shows only on the exact divider column, the same column where a press
        // starts a drag; returning TRUE keeps the default cursor from replacing it.
        if (point.x == MarginWidth() + m_divider) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_SIZEWE));
            return TRUE;
        }
    }
    bHandled = FALSE;
    return 0;
}

LRESULT CPropertyListCtrl::OnSetRedraw(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
{
    bool wasOff = !m_redraw;
    // m_redraw is read by ToggleCategory, OnScroll and the paint handler, so that they do not turn
    // drawing back on during a fill.
    m_redraw = wParam != 0;
    LRESULT result = DefWindowProc(uMsg, wParam, lParam);
    // Rows changed or a paint was skipped meanwhile: everything is drawn again.
    if (m_redraw && wasOff)
        Invalidate(FALSE);
    return result;
}

LRESULT CPropertyListCtrl::OnPaintWhileRedrawOff(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    // Painting now would show the white background without rows.
    if (m_redraw || wParam) {
        bHandled = FALSE;
        return 0;
    }
    // Begin and EndPaint validate the update region, so nothing is drawn and WM_PAINT is not sent
    // again for it.
    PAINTSTRUCT paint;
    BeginPaint(&paint);
    EndPaint(&paint);
    return 0;
}

// Sent by a category's Activate. ToggleCategory ignores anything that is not a category in this
// list.
LRESULT CPropertyListCtrl::OnExpandRequest(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    ExpandItem(reinterpret_cast<IProperty*>(lParam));
    return 0;
}

LRESULT CPropertyListCtrl::OnCollapseRequest(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    CollapseItem(reinterpret_cast<IProperty*>(lParam));
    return 0;
}

// LBN_SELCHANGE reflected back from the parent runs the same path as a resize: activate the item,
// then notify the parent.
LRESULT CPropertyListCtrl::OnReflectedSelChange(WORD, WORD, HWND, BOOL&)
{
    OnSelChange();
    return 0;
}
