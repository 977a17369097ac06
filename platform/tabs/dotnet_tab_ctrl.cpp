/*
 * Lays out, paints and notifies for the button tab strip: LayoutButtonTabs places tabs left to
 * right, each as wide as its title's text extent plus padding, and DrawButtonTabs recomputes that
 * same layout to paint into those rectangles, so layout and painting agree only when both get the
 * same font and titles. NotifyParent sends the strip's parent a WM_NOTIFY carrying the strip's
 * handle and control id.
 */
#include "platform/tabs/dotnet_tab_ctrl.h"

#include "platform/wtl/misc.h"

namespace tabs_detail {

namespace {

// Room left and right of a title inside its tab, and between two tabs.
const int kTextPadding = 6;
const int kTabGap = 1;

// Selects the font into the device context for its own lifetime and puts the previous object back
// when destroyed; copying is deleted so that restore happens exactly once.
class SelectedFont {
public:
    SelectedFont(HDC dc, HFONT font) : m_dc(dc), m_old(::SelectObject(dc, font)) {}
    ~SelectedFont() { ::SelectObject(m_dc, m_old); }
    SelectedFont(const SelectedFont&) = delete;
    SelectedFont& operator=(const SelectedFont&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

}  // namespace

std::vector<RECT> LayoutButtonTabs(HDC dc, HFONT font, const RECT& client, const std::vector<LPCSTR>& titles)
{
    std::vector<RECT> rects;
    rects.reserve(titles.size());
    // Without a device context no text can be measured, so the result is empty.
    if (!dc)
        return rects;
    SelectedFont selected(dc, font);
    int x = client.left;
    for (LPCSTR title : titles) {
        SIZE extent = {0, 0};
        ::GetTextExtentPoint32A(dc, title, ::lstrlenA(title), &extent);
        // A title 40 pixels wide with the client's left at 0 gives a tab from 0 to 52; the next
        // tab then starts at 53.
        RECT rect = {x, client.top, x + extent.cx + 2 * kTextPadding, client.bottom};
        rects.push_back(rect);
        x = rect.right + kTabGap;
    }
    return rects;
}

void DrawButtonTabs(HDC dc, HFONT font, const RECT& client, const std::vector<LPCSTR>& titles, int selected,
                    bool focused)
{
    FillSysColorRect(dc, client, COLOR_BTNFACE);
    std::vector<RECT> rects = LayoutButtonTabs(dc, font, client, titles);
    SelectedFont selectedFont(dc, font);
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF oldColor = ::GetTextColor(dc);
    for (size_t i = 0; i < rects.size(); ++i) {
        RECT rect = rects[i];
        bool isSelected = static_cast<int>(i) == selected;
        if (isSelected) {
            // A raised button in the window colour.
            FillSysColorRect(dc, rect, COLOR_WINDOW);
            ::DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
            ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        } else {
            // Flat, with a separator on its right unless the selected tab follows.
            if (static_cast<int>(i) + 1 != selected && i + 1 < rects.size()) {
                // One pixel wide, in the gap at the tab's right edge and inset three pixels top
                // and bottom; the last tab never gets one.
                RECT separator = {rect.right, rect.top + 3, rect.right + 1, rect.bottom - 3};
                FillSysColorRect(dc, separator, COLOR_BTNSHADOW);
            }
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        }
        RECT text = rect;
        ::InflateRect(&text, -kTextPadding, 0);
        ::DrawTextA(dc, titles[i], -1, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        if (isSelected && focused) {
            RECT focus = rect;
            ::InflateRect(&focus, -3, -3);
            ::DrawFocusRect(dc, &focus);
        }
    }
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}

LRESULT NotifyParent(HWND strip, UINT code)
{
    NMHDR header = {strip, static_cast<UINT_PTR>(::GetDlgCtrlID(strip)), code};
    return ::SendMessageA(::GetParent(strip), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

}  // namespace tabs_detail
