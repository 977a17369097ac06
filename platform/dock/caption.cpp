/*
 * Paints a single-line caption strip: a face-coloured band with a shadow line at the bottom, a
 * cross-shaped close button at the right, and the title text ellipsized into the space left of the
 * button. GetHeight measures the stock GUI font once and caches the result. GetCloseButtonRect
 * computes the button square, and Draw paints the cross inside that same square.
 */
#include "platform/dock/window.h"
#include "platform/wtl/misc.h"

namespace dockwins {

namespace {

const int kPadding = 3;

HFONT CaptionFont()
{
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// A cross in the text colour.
void DrawCloseButton(HDC dc, const RECT& button)
{
    // Example: a 16-pixel button gives inset 4 and size 7, so the strokes run from (left+4, top+4)
    // to (left+11, top+11). Below 6 pixels nothing is drawn.
    int side = std::min(button.right - button.left, button.bottom - button.top);
    if (side < 6)
        return;
    int inset = side / 4;
    HPEN pen = ::CreatePen(PS_SOLID, 2, ::GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ old = ::SelectObject(dc, pen);
    int left = button.left + inset;
    int top = button.top + inset;
    int size = side - 2 * inset - 1;
    ::MoveToEx(dc, left, top, nullptr);
    ::LineTo(dc, left + size, top + size);
    ::MoveToEx(dc, left + size, top, nullptr);
    ::LineTo(dc, left, top + size);
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

}  // namespace

int COutlookLikeCaption::GetHeight() const
{
    // Measured through the screen DC on the first call and kept afterwards, so a later change of
    // the GUI font is not picked up.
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

RECT COutlookLikeCaption::GetCloseButtonRect(const RECT& caption) const
{
    // A square inside the strip above the shadow line.
    int side = std::max(0, static_cast<int>(caption.bottom - caption.top) - 1 - 2 * kPadding);
    // Example: a 20-pixel caption gives side 20 - 1 - 6 = 13, a square set 3 pixels in from the
    // top and the right.
    RECT rect = {caption.right - kPadding - side, caption.top + kPadding, caption.right - kPadding,
                 caption.top + kPadding + side};
    if (rect.left < caption.left)
        rect.left = caption.left;
    return rect;
}

void COutlookLikeCaption::Draw(HDC dc, const RECT& rect, LPCSTR text) const
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    RECT fill = rect;
    // The bottom pixel row is left for the shadow line painted next.
    fill.bottom -= 1;
    FillSysColorRect(dc, fill, COLOR_BTNFACE);
    RECT line = {rect.left, rect.bottom - 1, rect.right, rect.bottom};
    FillSysColorRect(dc, line, COLOR_BTNSHADOW);

    RECT close = GetCloseButtonRect(rect);
    DrawCloseButton(dc, close);

    RECT textRect = fill;
    textRect.left += 2 * kPadding;
    // The text ends one padding short of the button, so it never runs under the cross.
    textRect.right = close.left - kPadding;
    HGDIOBJ oldFont = ::SelectObject(dc, CaptionFont());
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    // Font, background mode and text colour are restored after drawing, so the caller's DC comes
    // back unchanged.
    COLORREF oldColor = ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::DrawTextA(dc, text ? text : "", -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
}

}  // namespace dockwins
