// The preview pane "Preview": the thumbnail of the focused file.
#pragma once

#include "app/settings_types.h"
#include "platform/dock/window.h"

class CImagePreviewDockView : public dockwins::CTitleDockingWindowImpl<CImagePreviewDockView> {
public:
    DECLARE_WND_CLASS_EX("CImagePreviewDockView", CS_DBLCLKS, -1)
    typedef dockwins::CTitleDockingWindowImpl<CImagePreviewDockView> baseClass;

    // options: the main frame's, read when painting.
    explicit CImagePreviewDockView(const AppOptions* options) : m_options(options) {}

    BEGIN_MSG_MAP(CImagePreviewDockView)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        FORWARD_NOTIFICATIONS()
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    LRESULT OnEraseBkgnd(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    const AppOptions* m_options;
};
