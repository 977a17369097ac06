// The main frame's part in the property view: its owner-draw messages sent back to the list.
#include "app/mainframe.h"

LRESULT CMainFrame::OnMeasurePropertyItem(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The list is known by its id and its own window, docked or floating.
    const MEASUREITEMSTRUCT* measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
    HWND list = m_propertyPane.GetDialog().GetPropertyList();
    if (!measure || measure->CtlType != ODT_LISTBOX || measure->CtlID != IDC_PROPERTY_LIST || !::IsWindow(list)) {
        bHandled = FALSE;
        return 0;
    }
    return ::SendMessageA(list, OCM_MEASUREITEM, wParam, lParam);
}
