#include "app/views/preview_view.h"

LRESULT CImagePreviewDockView::OnEraseBkgnd(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    RECT client;
    GetClientRect(&client);
    ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
    return 0;
}
