#include "app/views/property_view.h"

LRESULT CPropertyDockView::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    // The pane exists also when its dialog cannot be made.
    m_dialog.Create(m_hWnd, 0);
    return 0;
}

BOOL CPropertyDockView::HandleTabKey(const MSG* pMsg)
{
    if (!pMsg || pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_TAB)
        return FALSE;
    // Ctrl+Tab and Ctrl+Shift+Tab anywhere in the pane go to the next and the previous group, as a
    // click on that tab does; the focus stays where it is.
    if (::GetKeyState(VK_CONTROL) < 0 && m_dialog.IsWindow()
        && (pMsg->hwnd == m_dialog.m_hWnd || m_dialog.IsChild(pMsg->hwnd))) {
        m_dialog.GetTabCtrl().StepSelection(::GetKeyState(VK_SHIFT) < 0 ? -1 : 1, true);
        return TRUE;
    }
    // Any state counts, also "pressed since the last query".
    bool shift = ::GetAsyncKeyState(VK_SHIFT) != 0;
    HWND tabs = m_dialog.GetTabCtrl();
    CPropertyListCtrl& list = m_dialog.GetPropertyList();
    if (tabs && pMsg->hwnd == tabs) {
        if (shift)
            return FALSE;
        list.SetFocus();
        // Selected without a notification: the description keeps its text until the user moves.
        if (list.GetCount() > 0 && list.GetCurSel() < 0)
            list.SetCurSel(0);
        return TRUE;
    }
    if (list.m_hWnd && pMsg->hwnd == list.m_hWnd) {
        if (shift)
            ::SetFocus(tabs);
        return TRUE;
    }
    if (!shift)
        return FALSE;
    list.SetFocus();
    return TRUE;
}
