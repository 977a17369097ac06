// Dialog data exchange: a dialog binds members to its controls in a DDX map and moves values
// between its fields and its controls with DoDataExchange.
//
//   BEGIN_DDX_MAP(CMyDlg)
//       DDX_CONTROL_HANDLE(IDC_NAME, m_name)   // a CWindow (or HWND) member takes the handle
//       DDX_CONTROL(IDC_LIST, m_list)          // a CWindowImpl member subclasses the control
//       DDX_CHECK(IDC_OPTION, m_option)        // an int member and a check box
//   END_DDX_MAP()
//
// Direction, as the frameworks name it: bSaveAndValidate FALSE (DDX_LOAD) puts the members' values
// into the controls, TRUE (DDX_SAVE) reads the controls into the members. Handles and subclassing
// are bound in either direction, once: a member that already holds a window is left as it is.
#pragma once

#include "platform/wtl/window.h"

const BOOL DDX_LOAD = FALSE;
const BOOL DDX_SAVE = TRUE;

template <class T>
class CWinDataExchange {
public:
    static void DDX_BindHandle(HWND dialog, int id, HWND& member)
    {
        if (!member)
            member = ::GetDlgItem(dialog, id);
    }
    static void DDX_BindHandle(HWND dialog, int id, CWindow& member)
    {
        if (!member.m_hWnd)
            member.m_hWnd = ::GetDlgItem(dialog, id);
    }
    template <class TControl>
    static BOOL DDX_Subclass(HWND dialog, int id, TControl& member)
    {
        if (member.m_hWnd)
            return TRUE;
        HWND control = ::GetDlgItem(dialog, id);
        return control && member.SubclassWindow(control);
    }
    template <class TValue>
    static void DDX_Check(HWND dialog, int id, TValue& value, BOOL save)
    {
        HWND control = ::GetDlgItem(dialog, id);
        if (!control)
            return;
        if (save) {
            LRESULT state = ::SendMessageA(control, BM_GETCHECK, 0, 0);
            value = static_cast<TValue>(state == BST_CHECKED ? 1 : state == BST_INDETERMINATE ? 2 : 0);
        } else {
            WPARAM state = value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
            ::SendMessageA(control, BM_SETCHECK, state, 0);
        }
    }
};

#define BEGIN_DDX_MAP(thisClass)                                                               \
    BOOL DoDataExchange(BOOL bSaveAndValidate = DDX_LOAD, UINT nCtlID = static_cast<UINT>(-1)) \
    {                                                                                          \
        (void)bSaveAndValidate;                                                                \
        (void)nCtlID;                                                                          \
        HWND ddxDialog = this->m_hWnd;                                                         \
        (void)ddxDialog;

#define DDX_CONTROL_HANDLE(nID, member)                                                        \
    if (nCtlID == static_cast<UINT>(-1) || nCtlID == static_cast<UINT>(nID))                   \
        this->DDX_BindHandle(ddxDialog, (nID), (member));

#define DDX_CONTROL(nID, member)                                                               \
    if (nCtlID == static_cast<UINT>(-1) || nCtlID == static_cast<UINT>(nID))                   \
        this->DDX_Subclass(ddxDialog, (nID), (member));

#define DDX_CHECK(nID, member)                                                                 \
    if (nCtlID == static_cast<UINT>(-1) || nCtlID == static_cast<UINT>(nID))                   \
        this->DDX_Check(ddxDialog, (nID), (member), bSaveAndValidate);

#define END_DDX_MAP()                                                                          \
    return TRUE;                                                                               \
    }
