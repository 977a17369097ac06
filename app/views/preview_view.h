// The preview pane "Preview": the thumbnail of the focused file, at its own size in the middle of
// the pane or scaled to fill it; a double click asks the main frame to open the file.
#pragma once

#include "app/settings_types.h"
#include "platform/dock/window.h"
#include "platform/wtl/dblbuff.h"
#include "platform/wtl/misc.h"

class CImagePreviewDockView : public dockwins::CTitleDockingWindowImpl<CImagePreviewDockView>,
                              public CDoubleBufferImpl<CImagePreviewDockView> {
public:
    DECLARE_WND_CLASS_EX("CImagePreviewDockView", CS_DBLCLKS, -1)
    typedef dockwins::CTitleDockingWindowImpl<CImagePreviewDockView> baseClass;

    // options: the main frame's; bFitThumbnail is read when painting.
    explicit CImagePreviewDockView(const AppOptions* options) : m_options(options) {}
    ~CImagePreviewDockView() override;
    CImagePreviewDockView(const CImagePreviewDockView&) = delete;
    CImagePreviewDockView& operator=(const CImagePreviewDockView&) = delete;

    // Takes the bitmap over (null: none) and drops the one held before, unless it is the same.
    // A handle that is not a bitmap counts as none.
    void SetImage(HBITMAP bitmap);
    HBITMAP GetImage() const { return m_bitmap; }
    // 1 x 1 while no bitmap is held.
    SIZE GetImageSize() const { return m_size; }

    BEGIN_MSG_MAP(CImagePreviewDockView)
        MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnLButtonDblClk)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        CHAIN_MSG_MAP(CDoubleBufferImpl<CImagePreviewDockView>)
        FORWARD_NOTIFICATIONS()
        CHAIN_MSG_MAP(baseClass)
    END_MSG_MAP()

    LRESULT OnLButtonDblClk(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    // The button face, and the picture over it.
    void DoPaint(HDC dc);

private:
    HBITMAP m_bitmap = nullptr;
    SIZE m_size = {1, 1};
    const AppOptions* m_options;
};
