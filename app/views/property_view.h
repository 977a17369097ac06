// The property view pane "Properties": the focused file's tags, one tab per group. The pane is
// filled by one child, the property-list dialog; everything the dialog reports goes on to the
// pane's parent, the main frame.
#pragma once

#include "app/views/property_dialog.h"
#include "platform/dock/window.h"
#include "platform/wtl/misc.h"

class CPropertyDockView : public dockwins::CTitleDockingWindowImpl<CPropertyDockView>,
                          public CFilledByChild<CPropertyDockView>,
                          public CSysColorBackground<CPropertyDockView> {
public:
    DECLARE_WND_CLASS_EX("CPropertyDockView", 0, -1)
    typedef dockwins::CTitleDockingWindowImpl<CPropertyDockView> baseClass;

    // options: the main frame's, for the dialog.
    explicit CPropertyDockView(const AppOptions* options) : m_dialog(options) {}

    CPropertyListDialog& GetDialog() { return m_dialog; }
    HWND GetFilledChild() const { return m_dialog.m_hWnd; }

    // The pane's part of the frame's Tab cycle, for a key-down of Tab in any window but the folder
    // tree and the file list: TRUE when it dealt with the key. Tab goes from the tab strip to the
    // list and stays there; Shift+Tab goes from the list to the strip, and from any other window to
    // the list. With Ctrl, inside the pane, the key selects the next (Shift: previous) tab.
    BOOL HandleTabKey(const MSG* pMsg);

    BEGIN_MSG_MAP(CPropertyDockView)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        CHAIN_MSG_MAP(CFilledByChild<CPropertyDockView>)
        CHAIN_MSG_MAP(CSysColorBackground<CPropertyDockView>)
        FORWARD_NOTIFICATIONS()
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    CPropertyListDialog m_dialog;
};
