// Wrappers of the controls (the list box has its own header): a CWindow with the control's class
// name and one-line forwards to its messages. Usable on their own or as the base of a window
// implementation, which then registers a superclass of the control.
#pragma once

#include "platform/wtl/window.h"

class CButton : public CWindow {
public:
    using CWindow::CWindow;
    using CWindow::operator=;
    static LPCSTR GetWndClassName() { return "BUTTON"; }

    // The icon of a BS_ICON button (null: none); answers the one it had.
    HICON SetIcon(HICON icon)
    {
        return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
};

class CComboBox : public CWindow {
public:
    using CWindow::CWindow;
    using CWindow::operator=;
    static LPCSTR GetWndClassName() { return "COMBOBOX"; }

    // The new entry's index; CB_ERR or CB_ERRSPACE when it cannot be added.
    int AddString(LPCSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    // CB_ERR for an entry that does not exist.
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, index)); }
    int SetItemData(int index, DWORD_PTR data)
    {
        return static_cast<int>(SendMessage(CB_SETITEMDATA, index, static_cast<LPARAM>(data)));
    }
    // CB_ERR while no entry is selected.
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
};

class CToolTipCtrl : public CWindow {
public:
    using CWindow::CWindow;
    using CWindow::operator=;
    static LPCSTR GetWndClassName() { return TOOLTIPS_CLASSA; }

    BOOL AddTool(const TOOLINFOA* tool)
    {
        return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(tool)));
    }
    // Tips wider than this many pixels are broken into lines.
    int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
    void Activate(BOOL activate) { SendMessage(TTM_ACTIVATE, activate); }
};

class CStatusBarCtrl : public CWindow {
public:
    using CWindow::CWindow;
    using CWindow::operator=;
    static LPCSTR GetWndClassName() { return STATUSCLASSNAMEA; }

    BOOL SetSimple(BOOL simple = TRUE) { return static_cast<BOOL>(SendMessage(SB_SIMPLE, simple)); }
    BOOL IsSimple() const { return static_cast<BOOL>(SendMessage(SB_ISSIMPLE)); }
    // Pane 255 (SB_SIMPLEID) sets the text of the simple mode; while the bar is simple, Wine answers
    // that text for part 0.
    BOOL SetText(int pane, LPCSTR text, int type = 0)
    {
        return static_cast<BOOL>(
            SendMessage(SB_SETTEXTA, static_cast<WPARAM>((pane & 0xFF) | type), reinterpret_cast<LPARAM>(text)));
    }
    int GetText(int pane, CString& text) const;
    BOOL SetParts(int count, const int* rightEdges)
    {
        return static_cast<BOOL>(
            SendMessage(SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
    }
    int GetParts(int count, int* rightEdges) const
    {
        return static_cast<int>(
            SendMessage(SB_GETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
    }
};

class CTreeViewCtrl : public CWindow {
public:
    using CWindow::CWindow;
    using CWindow::operator=;
    static LPCSTR GetWndClassName() { return WC_TREEVIEWA; }

    HTREEITEM InsertItem(const TVINSERTSTRUCTA* insert)
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(insert)));
    }
    BOOL DeleteItem(HTREEITEM item)
    {
        return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItem(TVITEMA* item) const
    {
        return static_cast<BOOL>(SendMessage(TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItemText(HTREEITEM item, CString& text) const;
    DWORD_PTR GetItemData(HTREEITEM item) const;
    UINT GetItemState(HTREEITEM item, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), mask));
    }

    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }

    // An item's rectangle in client coordinates: its text only, or the whole row.
    BOOL GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const
    {
        *reinterpret_cast<HTREEITEM*>(rect) = item;
        return static_cast<BOOL>(SendMessage(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(rect)));
    }
    // The item at info->pt (client coordinates), null for none; info->flags says where on it (TVHT_*).
    HTREEITEM HitTest(TVHITTESTINFO* info) const
    {
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }

    BOOL Expand(HTREEITEM item, UINT code = TVE_EXPAND)
    {
        return static_cast<BOOL>(SendMessage(TVM_EXPAND, code, reinterpret_cast<LPARAM>(item)));
    }
    // Scrolls (and expands the parents) so that the item's row is in view; not across.
    BOOL EnsureVisible(HTREEITEM item)
    {
        return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SelectItem(HTREEITEM item, UINT code = TVGN_CARET)
    {
        return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, code, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SortChildrenCB(const TVSORTCB* sort, BOOL recurse = FALSE)
    {
        return static_cast<BOOL>(SendMessage(TVM_SORTCHILDRENCB, recurse, reinterpret_cast<LPARAM>(sort)));
    }
    HIMAGELIST SetImageList(HIMAGELIST imageList, int which = TVSIL_NORMAL)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(imageList)));
    }
    HIMAGELIST GetImageList(int which = TVSIL_NORMAL) const
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, which));
    }
};

class CHeaderCtrl : public CWindow {
public:
    using CWindow::CWindow;
    using CWindow::operator=;
    static LPCSTR GetWndClassName() { return WC_HEADERA; }

    int GetItemCount() const { return static_cast<int>(SendMessage(HDM_GETITEMCOUNT)); }
    BOOL GetItem(int index, HDITEMA* item) const
    {
        return static_cast<BOOL>(SendMessage(HDM_GETITEMA, index, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(int index, const HDITEMA* item)
    {
        return static_cast<BOOL>(SendMessage(HDM_SETITEMA, index, reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItemRect(int index, LPRECT rect) const
    {
        return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, index, reinterpret_cast<LPARAM>(rect)));
    }
};

class CListViewCtrl : public CWindow {
public:
    using CWindow::CWindow;
    using CWindow::operator=;
    static LPCSTR GetWndClassName() { return WC_LISTVIEWA; }

    DWORD SetExtendedListViewStyle(DWORD exStyle, DWORD mask = 0)
    {
        return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, mask, exStyle));
    }
    HIMAGELIST SetImageList(HIMAGELIST imageList, int which)
    {
        return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, which, reinterpret_cast<LPARAM>(imageList)));
    }
    CHeaderCtrl GetHeader() const { return CHeaderCtrl(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))); }

    int InsertColumn(int index, const LVCOLUMNA* column)
    {
        return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(column)));
    }
    BOOL DeleteColumn(int index) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, index)); }
    BOOL GetColumn(int index, LVCOLUMNA* column) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNA, index, reinterpret_cast<LPARAM>(column)));
    }
    int GetColumnWidth(int index) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, index)); }
    BOOL SetColumnWidth(int index, int width)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, index, MAKELPARAM(width, 0)));
    }

    int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
    int InsertItem(const LVITEMA* item)
    {
        return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItem(LVITEMA* item) const
    {
        return static_cast<BOOL>(SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(const LVITEMA* item)
    {
        return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItemText(int item, int subItem, LPCSTR text);
    int GetItemText(int item, int subItem, LPSTR buffer, int size) const;
    int GetItemText(int item, int subItem, CString& text) const;
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const
    {
        return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, item, mask));
    }
    int GetNextItem(int item, UINT flags) const
    {
        return static_cast<int>(SendMessage(LVM_GETNEXTITEM, item, MAKELPARAM(flags, 0)));
    }
    // The first row in view, and how many whole rows the view holds.
    int GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
    int GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
    // A row's rectangle of the part given (LVIR_BOUNDS, LVIR_LABEL, ...), in client coordinates.
    BOOL GetItemRect(int item, LPRECT rect, UINT part) const
    {
        rect->left = static_cast<LONG>(part);
        return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(rect)));
    }
    // The row at info->pt (client coordinates), -1 for none; info->flags says where on it (LVHT_*).
    int HitTest(LVHITTESTINFO* info) const
    {
        return static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    // Scrolls the view by dx and dy pixels.
    BOOL Scroll(int dx, int dy) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, dx, dy)); }
    BOOL DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
    BOOL SortItems(PFNLVCOMPARE compare, LPARAM lParam)
    {
        return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, lParam, reinterpret_cast<LPARAM>(compare)));
    }
};
