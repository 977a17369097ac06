/*
 * Holds the control-wrapper members that need a buffer or a filled item structure. Each one zeroes
 * a request structure, sends the control its message, and turns the reply into a CString or a
 * number.
 */
#include "platform/wtl/controls.h"

int CStatusBarCtrl::GetText(int pane, CString& text) const
{
    // SB_GETTEXT has no buffer size: leave room beyond the length the bar reports.
    int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(pane & 0xFF)));
    // Example: a reported length of 10 gives a 266-char buffer.
    char* buffer = text.GetBuffer(length + 256);
    // If the bar writes nothing, the text stays empty.
    buffer[0] = '\0';
    SendMessage(SB_GETTEXTA, static_cast<WPARAM>(pane & 0xFF), reinterpret_cast<LPARAM>(buffer));
    text.ReleaseBuffer();
    // The answer is the length of the text as written, not the length the bar reported.
    return text.GetLength();
}

BOOL CTreeViewCtrl::GetItemText(HTREEITEM item, CString& text) const
{
    // Fixed at 1024 chars; cchTextMax lets the control cut longer text to fit.
    char buffer[1024] = "";
    TVITEMA tvi = {};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = buffer;
    tvi.cchTextMax = sizeof(buffer);
    BOOL ok = GetItem(&tvi);
    // A failed lookup empties text instead of leaving it unchanged.
    text = ok ? tvi.pszText : "";
    return ok;
}

DWORD_PTR CTreeViewCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMA tvi = {};
    tvi.mask = TVIF_PARAM;
    tvi.hItem = item;
    // A failure and item data of 0 both answer 0.
    return GetItem(&tvi) ? static_cast<DWORD_PTR>(tvi.lParam) : 0;
}

BOOL CListViewCtrl::SetItemText(int item, int subItem, LPCSTR text)
{
    // The row index goes in wParam; this message reads only iSubItem and pszText.
    LVITEMA lvi = {};
    lvi.iSubItem = subItem;
    lvi.pszText = const_cast<LPSTR>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lvi)));
}

int CListViewCtrl::GetItemText(int item, int subItem, LPSTR buffer, int size) const
{
    LVITEMA lvi = {};
    lvi.iSubItem = subItem;
    lvi.pszText = buffer;
    lvi.cchTextMax = size;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTA, item, reinterpret_cast<LPARAM>(&lvi)));
}

int CListViewCtrl::GetItemText(int item, int subItem, CString& text) const
{
    char buffer[1024] = "";
    // sizeof(buffer) is 1024 chars, because the buffer is char.
    int length = GetItemText(item, subItem, buffer, sizeof(buffer));
    text = buffer;
    return length;
}

DWORD_PTR CListViewCtrl::GetItemData(int item) const
{
    LVITEMA lvi = {};
    lvi.mask = LVIF_PARAM;
    lvi.iItem = item;
    return GetItem(&lvi) ? static_cast<DWORD_PTR>(lvi.lParam) : 0;
}

BOOL CListViewCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMA lvi = {};
    // Only the bits in mask change: state LVIS_SELECTED with mask LVIS_SELECTED|LVIS_FOCUSED
    // selects the row and clears its focus.
    lvi.state = state;
    lvi.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&lvi)));
}
