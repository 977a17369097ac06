// The property list: an owner-drawn list box of category rows and read-only tag rows, the name on
// the left and the value on the right of a divider the user can drag. Its owner-draw messages and
// its selection change reach it reflected by the main frame; it reports selection, clicks and
// collapsed and expanded categories to its parent as PLN_* notifications.
#pragma once

#include "app/views/property_items.h"
#include "platform/wtl/dblbuff.h"
#include "platform/wtl/listbox.h"
#include "platform/wtl/ownerdraw.h"

struct NMPROPERTYLIST {
    NMHDR hdr;
    IProperty* prop;  // null in PLN_SELCHANGED when no row is selected
};

typedef CWinTraits<WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE, 0>
    CPropertyListTraits;

// A list box window with owner drawing and double-buffered painting; T is the control.
template <class T, class TBase = CListBox, class TWinTraits = CPropertyListTraits>
class CPropertyListImpl : public CWindowImpl<T, TBase, TWinTraits>, public COwnerDraw<T>, public CDoubleBufferImpl<T> {
};

class CPropertyListCtrl : public CPropertyListImpl<CPropertyListCtrl> {
public:
    // Width of the expander margin (PLS_EXPANDERMARGIN).
    static const int kMarginWidth = 12;

    CPropertyListCtrl();
    ~CPropertyListCtrl() override;
    CPropertyListCtrl(const CPropertyListCtrl&) = delete;
    CPropertyListCtrl& operator=(const CPropertyListCtrl&) = delete;

    // Takes over the list box and makes its divider, colours, fonts and metrics at once.
    BOOL SubclassWindow(HWND hWnd);

    // Appends a row; the list then owns the item. Null for a null item, and when the list box
    // refuses the row (the item stays the caller's).
    IProperty* AddItem(IProperty* item);
    // The row's item; null for a row that does not exist.
    IProperty* GetProperty(int row) const { return PropertyOfRow(*this, row); }
    // The row of an item, -1 when it stands in none.
    int FindItem(IProperty* item) const;
    // Removes every row, deleting their items (through the row deletions).
    void ResetContent();
    // FALSE for null, for an item that is not a category, and for one that stands in no row;
    // otherwise PLN_EXPANDED or PLN_COLLAPSED follows, also when nothing moved.
    BOOL ExpandItem(IProperty* item);
    BOOL CollapseItem(IProperty* item);
    // Stores the style (PLS_*) and rebuilds colours, fonts and metrics.
    void SetListStyle(DWORD style);
    DWORD GetListStyle() const { return m_style; }
    int GetDivider() const { return m_divider; }
    bool IsDragging() const { return m_dragStart != 0; }
    const PropertyDrawInfo& GetDrawInfo() const { return m_drawInfo; }

    void DrawItem(LPDRAWITEMSTRUCT info);
    void MeasureItem(LPMEASUREITEMSTRUCT info);
    int CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
    void DeleteItem(LPDELETEITEMSTRUCT info);
    void DoPaint(HDC dc);

    BEGIN_MSG_MAP(CPropertyListCtrl)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        MESSAGE_HANDLER(WM_VSCROLL, OnScroll)
        MESSAGE_HANDLER(WM_HSCROLL, OnScroll)
        MESSAGE_HANDLER(WM_MOUSEWHEEL, OnScroll)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_CHAR, OnChar)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnMouseMove)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnLButtonUp)
        MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDblClk)
        MESSAGE_HANDLER(WM_CAPTURECHANGED, OnCaptureChanged)
        MESSAGE_HANDLER(WM_SETTINGCHANGE, OnSettingChange)
        MESSAGE_HANDLER(WM_SETCURSOR, OnSetCursor)
        MESSAGE_HANDLER(WM_SETREDRAW, OnSetRedraw)
        MESSAGE_HANDLER(WM_PROPLIST_EXPAND, OnExpandRequest)
        MESSAGE_HANDLER(WM_PROPLIST_COLLAPSE, OnCollapseRequest)
        REFLECTED_COMMAND_CODE_HANDLER(LBN_SELCHANGE, OnReflectedSelChange)
        CHAIN_MSG_MAP(COwnerDraw<CPropertyListCtrl>)
        MESSAGE_HANDLER(WM_PAINT, OnPaintWhileRedrawOff)
        CHAIN_MSG_MAP(CDoubleBufferImpl<CPropertyListCtrl>)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnScroll(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnChar(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnMouseMove(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonUp(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnLButtonDblClk(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCaptureChanged(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSettingChange(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSetCursor(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSetRedraw(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnExpandRequest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCollapseRequest(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnReflectedSelChange(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnPaintWhileRedrawOff(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

    // Selection change (also after every size change): activates a selected tag row and sends
    // PLN_SELCHANGED.
    void OnSelChange();

private:
    int MarginWidth() const { return (m_style & PLS_EXPANDERMARGIN) ? kMarginWidth : 0; }
    // The selected row's item, null when none.
    IProperty* SelectedItem() const { return GetProperty(GetCurSel()); }
    // Sends the parent WM_NOTIFY; its answer (0 when the parent cannot be asked).
    LRESULT Notify(UINT code, IProperty* item);
    // An x limited to the client area less 10 pixels at each side.
    int ClampToClient(int x) const;
    // Inverts the 2-pixel bar of the drag feedback at list x on the parent's surface.
    void DrawDividerFeedback(int x);
    void EndDrag();
    void DeleteDrawObjects();
    BOOL ToggleCategory(IProperty* item, bool expand);

    PropertyDrawInfo m_drawInfo;
    DWORD m_style = 0;
    HFONT m_textFont = nullptr;
    HFONT m_categoryFont = nullptr;
    HPEN m_borderPen = nullptr;
    int m_dragStart = 0;
    int m_feedbackX = 0;
    int m_divider = 0;
    // WM_SETREDRAW as last sent; the list is drawn again whole when drawing comes back on.
    bool m_redraw = true;
    // While the list box paints its rows: the window that had the focus when the paint began.
    bool m_painting = false;
    HWND m_focusWhilePainting = nullptr;
};
