// The property view pane "Properties": the focused file's tags, one tab per group.
#pragma once

#include "platform/dock/window.h"

class CPropertyDockView : public dockwins::CTitleDockingWindowImpl<CPropertyDockView> {
public:
    DECLARE_WND_CLASS_EX("CPropertyDockView", 0, -1)
    typedef dockwins::CTitleDockingWindowImpl<CPropertyDockView> baseClass;

    // The pane's part of the frame's Tab cycle: TRUE when it dealt with the key.
    BOOL HandleTabKey(const MSG* pMsg);

    BEGIN_MSG_MAP(CPropertyDockView)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        FORWARD_NOTIFICATIONS()
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    LRESULT OnEraseBkgnd(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
};
