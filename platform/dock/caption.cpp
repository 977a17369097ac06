#include "platform/dock/window.h"

namespace dockwins {

namespace {

const int kPadding = 3;

HFONT CaptionFont()
{
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

int COutlookLikeCaption::GetHeight() const
{
    if (m_height == 0) {
        HDC dc = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, CaptionFont());
        TEXTMETRICA metrics = {};
        ::GetTextMetricsA(dc, &metrics);
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
        // text, padding above and below, and the shadow line
        m_height = metrics.tmHeight + 2 * kPadding + 1;
    }
    return m_height;
}

void COutlookLikeCaption::Draw(HDC dc, const RECT& rect, LPCSTR text) const
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    RECT fill = rect;
    fill.bottom -= 1;
    ::FillRect(dc, &fill, ::GetSysColorBrush(COLOR_BTNFACE));
    RECT line = {rect.left, rect.bottom - 1, rect.right, rect.bottom};
    ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_BTNSHADOW));

    RECT textRect = fill;
    textRect.left += 2 * kPadding;
    textRect.right -= kPadding;
    HGDIOBJ oldFont = ::SelectObject(dc, CaptionFont());
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextA(dc, text ? text : "", -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
}

}  // namespace dockwins
