#include "app/views/property_view.h"

BOOL CPropertyDockView::HandleTabKey(const MSG* /*pMsg*/)
{
    return FALSE;
}

LRESULT CPropertyDockView::OnEraseBkgnd(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    RECT client;
    GetClientRect(&client);
    ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    return 0;
}
