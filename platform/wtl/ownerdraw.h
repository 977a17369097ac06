// Owner drawing for a control: the four owner-draw messages its parent reflects back to it
// (OCM_DRAWITEM, OCM_MEASUREITEM, OCM_COMPAREITEM, OCM_DELETEITEM) call T's
//   void DrawItem(LPDRAWITEMSTRUCT), void MeasureItem(LPMEASUREITEMSTRUCT),
//   int CompareItem(LPCOMPAREITEMSTRUCT), void DeleteItem(LPDELETEITEMSTRUCT).
// T chains this map in its own.
#pragma once

#include "platform/wtl/window.h"

template <class T>
class COwnerDraw {
public:
    BEGIN_MSG_MAP(COwnerDraw)
        MESSAGE_HANDLER(OCM_DRAWITEM, OnDrawItem)
        MESSAGE_HANDLER(OCM_MEASUREITEM, OnMeasureItem)
        MESSAGE_HANDLER(OCM_COMPAREITEM, OnCompareItem)
        MESSAGE_HANDLER(OCM_DELETEITEM, OnDeleteItem)
    END_MSG_MAP()

    LRESULT OnDrawItem(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        if (lParam)
            static_cast<T*>(this)->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    LRESULT OnMeasureItem(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        if (lParam)
            static_cast<T*>(this)->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    }
    LRESULT OnCompareItem(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        return lParam ? static_cast<T*>(this)->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)) : 0;
    }
    LRESULT OnDeleteItem(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        if (lParam)
            static_cast<T*>(this)->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return TRUE;
    }
};
