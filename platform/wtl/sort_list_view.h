// A report-view list that sorts its rows when a column header is clicked: one sort kind per
// column, kept in step as columns come and go, and the header's own sort mark on the sorted
// column.
#pragma once

#include "platform/wtl/controls.h"
#include "platform/wtl/misc.h"

#include <utility>
#include <vector>

// Sort kinds of a column. Text columns compare their cell texts; every other kind is compared by
// the derived class's CompareItemsCustom, which sees the kind through GetColumnSortType (dates and
// times are compared as values there: display texts need not parse back).
enum {
    LVCOLSORT_NONE,
    LVCOLSORT_TEXT,
    LVCOLSORT_DATETIME,
    LVCOLSORT_DATE,
    LVCOLSORT_TIME,
    LVCOLSORT_CUSTOM,
};

// One row as the comparison sees it: its position before the sort, its item data and, for text
// columns, its cell text.
struct LVCompareParam {
    int iItem;
    DWORD_PTR dwItemData;
    CString text;
};

// The sorting mix-in. T is a list-view window implementation with
// int CompareItemsCustom(LVCompareParam*, LVCompareParam*, int column) (negative: first first).
template <class T>
class CSortListViewImpl {
public:
    int GetSortColumn() const { return m_iSortColumn; }
    bool IsSortDescending() const { return m_bSortDescending; }

    WORD GetColumnSortType(int column) const
    {
        return column >= 0 && column < static_cast<int>(m_arrColSortType.size()) ? m_arrColSortType[column]
                                                                                 : static_cast<WORD>(LVCOLSORT_NONE);
    }
    bool SetColumnSortType(int column, WORD kind)
    {
        if (column < 0 || column >= static_cast<int>(m_arrColSortType.size()))
            return false;
        m_arrColSortType[column] = kind;
        return true;
    }

    // Sorts the rows by a column and marks it in the header. With fewer than two rows only the
    // column and direction are recorded. Rows that compare equal keep their order.
    bool SortItems(int column, bool descending = false)
    {
        T* pT = static_cast<T*>(this);
        WORD kind = GetColumnSortType(column);
        if (kind == LVCOLSORT_NONE)
            return false;
        int count = pT->GetItemCount();
        if (count < 2) {
            m_bSortDescending = descending;
            SetSortColumn(column);
            return true;
        }
        CWaitCursor wait(m_bUseWaitCursor);

        std::vector<LVCompareParam> params(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            params[i].iItem = i;
            params[i].dwItemData = pT->GetItemData(i);
            if (kind == LVCOLSORT_TEXT)
                pT->GetItemText(i, column, params[i].text);
        }
        // While sorting, each row's data points at its parameters.
        for (int i = 0; i < count; ++i)
            SetRowData(i, reinterpret_cast<LPARAM>(&params[i]));
        SortContext context = {pT, column, descending, kind};
        bool sorted = pT->CListViewCtrl::SortItems(CompareRows, reinterpret_cast<LPARAM>(&context)) != FALSE;
        for (int i = 0; i < count; ++i) {
            LVCompareParam* param = reinterpret_cast<LVCompareParam*>(pT->GetItemData(i));
            SetRowData(i, static_cast<LPARAM>(param->dwItemData));
        }

        wait.Restore();
        if (sorted) {
            m_bSortDescending = descending;
            SetSortColumn(column);
        }
        return sorted;
    }

    // Records the sort column and moves the header's mark to it.
    void SetSortColumn(int column)
    {
        T* pT = static_cast<T*>(this);
        CHeaderCtrl header = pT->GetHeader();
        if (m_iSortColumn >= 0 && m_iSortColumn != column)
            SetHeaderMark(header, m_iSortColumn, 0);
        m_iSortColumn = column;
        if (column >= 0)
            SetHeaderMark(header, column, m_bSortDescending ? HDF_SORTDOWN : HDF_SORTUP);
    }

    BEGIN_MSG_MAP(CSortListViewImpl)
        MESSAGE_HANDLER(LVM_INSERTCOLUMNA, OnInsertColumn)
        MESSAGE_HANDLER(LVM_INSERTCOLUMNW, OnInsertColumn)
        MESSAGE_HANDLER(LVM_DELETECOLUMN, OnDeleteColumn)
        NOTIFY_CODE_HANDLER(HDN_ITEMCLICKA, OnHeaderItemClick)
        NOTIFY_CODE_HANDLER(HDN_ITEMCLICKW, OnHeaderItemClick)
    END_MSG_MAP()

    LRESULT OnInsertColumn(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        LRESULT index = static_cast<T*>(this)->DefWindowProc(uMsg, wParam, lParam);
        if (index >= 0 && index <= static_cast<LRESULT>(m_arrColSortType.size())) {
            m_arrColSortType.insert(m_arrColSortType.begin() + index, static_cast<WORD>(LVCOLSORT_TEXT));
            if (m_iSortColumn >= index)
                ++m_iSortColumn;
        }
        return index;
    }
    LRESULT OnDeleteColumn(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        LRESULT deleted = static_cast<T*>(this)->DefWindowProc(uMsg, wParam, lParam);
        int column = static_cast<int>(wParam);
        if (deleted && column >= 0 && column < static_cast<int>(m_arrColSortType.size())) {
            m_arrColSortType.erase(m_arrColSortType.begin() + column);
            if (m_iSortColumn == column)
                m_iSortColumn = -1;
            else if (m_iSortColumn > column)
                --m_iSortColumn;
        }
        return deleted;
    }
    // A left click sorts: the sort column again reverses an ascending order, anything else sorts
    // ascending. The click then goes on to the control's own handling.
    LRESULT OnHeaderItemClick(int, LPNMHDR pnmh, BOOL& bHandled)
    {
        const NMHEADERA* header = reinterpret_cast<const NMHEADERA*>(pnmh);
        if (header->iButton == 0) {
            bool descending = header->iItem == m_iSortColumn && !m_bSortDescending;
            SortItems(header->iItem, descending);
        }
        bHandled = FALSE;
        return 0;
    }

protected:
    int m_iSortColumn = -1;
    bool m_bSortDescending = false;
    bool m_bUseWaitCursor = true;
    std::vector<WORD> m_arrColSortType;

private:
    struct SortContext {
        T* pT;
        int column;
        bool descending;
        WORD kind;
    };

    static int CALLBACK CompareRows(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
    {
        try {
            const SortContext* context = reinterpret_cast<const SortContext*>(lParamSort);
            LVCompareParam* first = reinterpret_cast<LVCompareParam*>(lParam1);
            LVCompareParam* second = reinterpret_cast<LVCompareParam*>(lParam2);
            LVCompareParam* a = context->descending ? second : first;
            LVCompareParam* b = context->descending ? first : second;
            int order = context->kind == LVCOLSORT_TEXT ? ::lstrcmpA(a->text, b->text)
                                                        : context->pT->CompareItemsCustom(a, b, context->column);
            // Equal rows keep their order in both directions, whatever the control's sort does.
            return order != 0 ? order : (first->iItem < second->iItem ? -1 : (first->iItem > second->iItem ? 1 : 0));
        } catch (...) {
            HandleUnhandledException("list sort callback");
            return 0;
        }
    }

    void SetRowData(int row, LPARAM data)
    {
        LVITEMA item = {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        item.lParam = data;
        static_cast<T*>(this)->SetItem(&item);
    }

    static void SetHeaderMark(CHeaderCtrl& header, int column, int mark)
    {
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        if (!header.GetItem(column, &item))
            return;
        item.fmt = (item.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | mark;
        header.SetItem(column, &item);
    }
};

// The list-view control with the sorting mix-in; its window class is a superclass of the list
// view. T chains this map in its own.
template <class T, class TBase = CListViewCtrl, class TWinTraits = CControlWinTraits>
class CSortListViewCtrlImpl : public CWindowImpl<T, TBase, TWinTraits>, public CSortListViewImpl<T> {
public:
    using CWindowImpl<T, TBase, TWinTraits>::SortItems;
    using CSortListViewImpl<T>::SortItems;

    BEGIN_MSG_MAP(CSortListViewCtrlImpl)
        CHAIN_MSG_MAP(CSortListViewImpl<T>)
    END_MSG_MAP()
};
