/*
 * Holds the preview bitmap and its size, and paints the bitmap over the button face. It is drawn
 * centered at its own size or, when the options ask to fit, stretched to the pane's full width or
 * height by aspect ratio. A double click is posted to the main frame as WM_OPEN_SELECTED.
 */
#include "app/views/preview_view.h"

// The double click goes to the main frame's window.
#include "app/mainframe.h"

#include <cstdlib>

CImagePreviewDockView::~CImagePreviewDockView()
{
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
}

void CImagePreviewDockView::SetImage(HBITMAP bitmap)
{
    // A handle that is not a bitmap is dropped without being deleted. Passing in the handle
    // already held keeps it.
    if (bitmap && ::GetObjectType(bitmap) != OBJ_BITMAP)
        bitmap = nullptr;
    if (bitmap != m_bitmap) {
        if (m_bitmap)
            ::DeleteObject(m_bitmap);
        m_bitmap = bitmap;
    }
    m_size = {1, 1};
    BITMAP info = {};
    if (m_bitmap && ::GetObjectA(m_bitmap, sizeof(info), &info))
        m_size = {info.bmWidth, std::abs(info.bmHeight)};
    if (IsWindow())
        Invalidate(TRUE);
}

LRESULT CImagePreviewDockView::OnLButtonDblClk(UINT, WPARAM, LPARAM, BOOL&)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->PostMessage(WM_OPEN_SELECTED);
    return 0;
}

LRESULT CImagePreviewDockView::OnSize(UINT, WPARAM, LPARAM, BOOL& bHandled)
{
    Invalidate(TRUE);
    // FALSE lets the chained handlers size the pane too. The whole pane is repainted because the
    // picture's placement depends on its size.
    bHandled = FALSE;
    return 0;
}

void CImagePreviewDockView::DoPaint(HDC dc)
{
    RECT client;
    GetClientRect(&client);
    const int W = client.right, H = client.bottom;
    // A pane with no room draws nothing (and divides by nothing).
    if (W <= 0 || H <= 0)
        return;
    FillSysColorRect(dc, client, COLOR_BTNFACE);
    if (!m_bitmap || m_size.cx <= 0 || m_size.cy <= 0)
        return;
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, m_bitmap);
    const int w = m_size.cx, h = m_size.cy;
    const int cx = (client.left + client.right) / 2, cy = (client.top + client.bottom) / 2;
    if (!m_options || !m_options->bFitThumbnail) {
        ::BitBlt(dc, cx - w / 2, cy - h / 2, w, h, source, 0, 0, SRCCOPY);
    } else {
        double paneAspect = static_cast<double>(W) / H;
        double imageAspect = static_cast<double>(w) / h;
        // A 200 x 100 pane (2.0) and a 400 x 100 image (4.0): the image is wider, so height = 200
        // / 4 = 50, drawn at y 25. A 100 x 100 image (1.0) gets width 100, drawn at x 50.
        if (imageAspect > paneAspect) {
            int height = static_cast<int>(W / imageAspect);
            ::StretchBlt(dc, 0, cy - height / 2, W, height, source, 0, 0, w, h, SRCCOPY);
        } else {
            int width = static_cast<int>(H * imageAspect);
            ::StretchBlt(dc, cx - width / 2, 0, width, H, source, 0, 0, w, h, SRCCOPY);
        }
    }
    ::SelectObject(source, old);
    ::DeleteDC(source);
}
