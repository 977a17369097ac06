// The tab kit's button tab strip: a row of button-like tabs, each with a title and a data word,
// drawn by the strip itself over a window it takes over by subclassing (a placeholder static of a
// dialog). What it tells its parent, as WM_NOTIFY:
// - NM_CLICK on every mouse press, before anything is selected; only when the parent answers 0
//   does a press on a tab select it;
// - TCN_SELCHANGING (a non-zero answer vetoes) and then TCN_SELCHANGE around every selection made
//   with notification, also when the index does not change.
// With the focus, Left and Right move to the neighbouring tab and Home and End to the first and the
// last, with the notifications of a press on that tab.
// The system's tab control notifies in another order under Wine and cannot serve. The strip answers
// TCM_GETITEMCOUNT, TCM_GETCURSEL and TCM_GETITEMA as that control does, and handles WM_SETREDRAW
// itself: the default handling would take WS_VISIBLE from it.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/wtl/dblbuff.h"
#include "platform/wtl/window.h"

#include <algorithm>
#include <vector>

// One tab: its title and the data word its owner gives it.
class CCustomTabItem {
public:
    CCustomTabItem() = default;
    CCustomTabItem(LPCSTR text, LPARAM param) : m_text(text ? text : ""), m_param(param) {}

    const CString& GetText() const { return m_text; }
    void SetText(LPCSTR text) { m_text = text ? text : ""; }
    LPARAM GetParam() const { return m_param; }
    void SetParam(LPARAM param) { m_param = param; }

private:
    CString m_text;
    LPARAM m_param = 0;
};

namespace tabs_detail {

// The tabs' rectangles from the left of the client area, each as wide as its title in the font.
std::vector<RECT> LayoutButtonTabs(HDC dc, HFONT font, const RECT& client, const std::vector<LPCSTR>& titles);
// Paints the whole strip: the button face, the selected tab raised in the window colour, the
// others flat with a separator, and the focus rectangle on the selected tab when focused.
void DrawButtonTabs(HDC dc, HFONT font, const RECT& client, const std::vector<LPCSTR>& titles, int selected,
                    bool focused);
// Sends the parent WM_NOTIFY with a bare NMHDR from the strip; the parent's answer.
LRESULT NotifyParent(HWND strip, UINT code);

}  // namespace tabs_detail

template <class TItem = CCustomTabItem>
class CDotNetButtonTabCtrl : public CWindowImpl<CDotNetButtonTabCtrl<TItem>>,
                             public CDoubleBufferImpl<CDotNetButtonTabCtrl<TItem>> {
public:
    typedef CDotNetButtonTabCtrl<TItem> thisClass;
    using CWindowImplRoot<CWindow>::DefaultReflectionHandler;

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // -1 when no tab is selected.
    int GetCurSel() const { return m_selected; }
    const TItem* GetItem(int index) const { return IsIndex(index) ? &m_items[static_cast<size_t>(index)] : nullptr; }
    LPARAM GetItemData(int index) const { return IsIndex(index) ? m_items[static_cast<size_t>(index)].GetParam() : 0; }

    // Inserts before index (at the end for an index past the last tab); answers the new tab's
    // index. The tab is then selected with notification when asked to, and always when it is the
    // first tab of an empty strip.
    int InsertItem(int index, const TItem& item, bool select = false)
    {
        int count = GetItemCount();
        if (index < 0 || index > count)
            index = count;
        m_items.insert(m_items.begin() + index, item);
        if (m_selected >= index)
            ++m_selected;
        InvalidateIfDrawing();
        if (count == 0 || select)
            SetCurSel(index, true);
        return index;
    }
    int InsertItem(int index, LPCSTR text, LPARAM data, bool select = false)
    {
        return InsertItem(index, TItem(text, data), select);
    }

    // With notification: TCN_SELCHANGING, then (unless vetoed) the selection and TCN_SELCHANGE,
    // whether or not the index changes; an index that names no tab keeps the selection. Answers
    // the previous selection, -1 when there was none or the parent vetoed the change.
    int SetCurSel(int index, bool notify = true)
    {
        int previous = m_selected;
        if (notify && tabs_detail::NotifyParent(this->m_hWnd, TCN_SELCHANGING) != 0)
            return -1;
        // The parent may have changed the tabs meanwhile.
        if (IsIndex(index) && index != m_selected) {
            m_selected = index;
            InvalidateIfDrawing();
        } else if (!notify && !IsIndex(index)) {
            return -1;
        }
        if (notify)
            tabs_detail::NotifyParent(this->m_hWnd, TCN_SELCHANGE);
        return previous;
    }

    // Selects a tab as a press on it does: NM_CLICK, then, unless the parent answers non-zero, the
    // selection with notification. An index that names no tab changes and sends nothing.
    void SelectAsClicked(int index)
    {
        HWND hWnd = this->m_hWnd;
        if (!IsIndex(index) || tabs_detail::NotifyParent(hWnd, NM_CLICK) != 0 || !::IsWindow(hWnd))
            return;
        SetCurSel(index, true);
    }
    // Moves the selection step tabs on (back for a negative step) as a press does, wrapping around
    // the ends when asked; without a selection, forward starts at the first tab and back at the
    // last. Nothing happens when that leaves the selection where it is.
    void StepSelection(int step, bool wrap)
    {
        int count = GetItemCount();
        if (count == 0 || step == 0)
            return;
        int index;
        if (m_selected < 0)
            index = step > 0 ? 0 : count - 1;
        else if (wrap)
            index = ((m_selected + step) % count + count) % count;
        else
            index = std::min(std::max(m_selected + step, 0), count - 1);
        MoveSelection(index);
    }

    // Removes every tab and the selection; the strip is painted again at once only when asked
    // (otherwise the old tabs stay on screen until it is next painted).
    void DeleteAllItems(bool redrawNow)
    {
        m_selected = -1;
        m_items.clear();
        if (redrawNow && m_redraw && this->IsWindow())
            this->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    // The rectangle of a tab in the client area; false for an index that names no tab.
    bool GetItemRect(int index, RECT& rect) const
    {
        if (!IsIndex(index))
            return false;
        rect = Layout()[static_cast<size_t>(index)];
        return true;
    }
    // The tab under a point of the client area, or -1.
    int HitTest(POINT point) const
    {
        std::vector<RECT> rects = Layout();
        for (size_t i = 0; i < rects.size(); ++i) {
            if (::PtInRect(&rects[i], point))
                return static_cast<int>(i);
        }
        return -1;
    }

    void DoPaint(HDC dc)
    {
        RECT client;
        this->GetClientRect(&client);
        tabs_detail::DrawButtonTabs(dc, Font(), client, Titles(), m_selected, ::GetFocus() == this->m_hWnd);
    }

    BEGIN_MSG_MAP(thisClass)
        MESSAGE_HANDLER(WM_PAINT, OnPaint)
        CHAIN_MSG_MAP(CDoubleBufferImpl<thisClass>)
        MESSAGE_HANDLER(WM_SETREDRAW, OnSetRedraw)
        MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDown)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_GETDLGCODE, OnGetDlgCode)
        MESSAGE_HANDLER(WM_SETFOCUS, OnFocusChange)
        MESSAGE_HANDLER(WM_KILLFOCUS, OnFocusChange)
        MESSAGE_HANDLER(TCM_GETITEMCOUNT, OnGetItemCount)
        MESSAGE_HANDLER(TCM_GETCURSEL, OnGetCurSel)
        MESSAGE_HANDLER(TCM_GETITEMA, OnGetItem)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    // While drawing is off a paint only validates; turning it on paints everything again.
    LRESULT OnPaint(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        if (m_redraw || wParam) {
            bHandled = FALSE;
            return 0;
        }
        PAINTSTRUCT paint;
        this->BeginPaint(&paint);
        this->EndPaint(&paint);
        return 0;
    }
    LRESULT OnSetRedraw(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        m_redraw = wParam != 0;
        if (m_redraw)
            this->Invalidate();
        return 0;
    }
    // The static underneath lets the mouse through to its parent.
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        HWND hWnd = this->m_hWnd;
        if (::GetFocus() != hWnd)
            ::SetFocus(hWnd);
        if (tabs_detail::NotifyParent(hWnd, NM_CLICK) != 0 || !::IsWindow(hWnd))
            return 0;
        int hit = HitTest(PointFromLParam(lParam));
        if (hit >= 0)
            SetCurSel(hit, true);
        return 0;
    }
    LRESULT OnKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        switch (wParam) {
        case VK_LEFT:
            StepSelection(-1, false);
            break;
        case VK_RIGHT:
            StepSelection(1, false);
            break;
        case VK_HOME:
            MoveSelection(0);
            break;
        case VK_END:
            MoveSelection(GetItemCount() - 1);
            break;
        default:
            bHandled = FALSE;
        }
        return 0;
    }
    // In a dialog the arrow keys are the strip's, not the dialog manager's.
    LRESULT OnGetDlgCode(UINT, WPARAM, LPARAM, BOOL&) { return DLGC_WANTARROWS; }
    LRESULT OnFocusChange(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        InvalidateIfDrawing();
        bHandled = FALSE;
        return 0;
    }
    LRESULT OnGetItemCount(UINT, WPARAM, LPARAM, BOOL&) { return GetItemCount(); }
    LRESULT OnGetCurSel(UINT, WPARAM, LPARAM, BOOL&) { return m_selected; }
    LRESULT OnGetItem(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        const TItem* item = GetItem(static_cast<int>(wParam));
        TCITEMA* info = reinterpret_cast<TCITEMA*>(lParam);
        if (!item || !info)
            return FALSE;
        if ((info->mask & TCIF_TEXT) && info->pszText && info->cchTextMax > 0)
            ::lstrcpynA(info->pszText, item->GetText(), info->cchTextMax);
        if (info->mask & TCIF_PARAM)
            info->lParam = item->GetParam();
        return TRUE;
    }

private:
    bool IsIndex(int index) const { return index >= 0 && index < GetItemCount(); }
    // A key's move: as a press on the tab, unless it is the selected one already.
    void MoveSelection(int index)
    {
        if (index != m_selected)
            SelectAsClicked(index);
    }
    void InvalidateIfDrawing()
    {
        if (m_redraw && this->IsWindow())
            this->Invalidate(FALSE);
    }
    HFONT Font() const
    {
        HFONT font = this->GetFont();
        return font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    }
    std::vector<LPCSTR> Titles() const
    {
        std::vector<LPCSTR> titles;
        titles.reserve(m_items.size());
        for (const TItem& item : m_items)
            titles.push_back(item.GetText());
        return titles;
    }
    std::vector<RECT> Layout() const
    {
        RECT client;
        this->GetClientRect(&client);
        HDC dc = ::GetDC(this->m_hWnd);
        std::vector<RECT> rects = tabs_detail::LayoutButtonTabs(dc, Font(), client, Titles());
        ::ReleaseDC(this->m_hWnd, dc);
        return rects;
    }

    std::vector<TItem> m_items;
    int m_selected = -1;
    bool m_redraw = true;
};
