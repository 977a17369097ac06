// The About box: a picture over the whole box, the version and copyright drawn over it, and
// links to the product's web pages.
#pragma once

#include "app/views/about_dlg_ids.h"
#include "platform/atl/cstring.h"
#include "platform/imaging/ximage.h"
#include "platform/wtl/dialog.h"
#include "platform/wtl/hyperlink.h"

class CAboutDlg : public CDialogImpl<CAboutDlg> {
public:
    enum { IDD = IDD_ABOUTBOX };

    BEGIN_MSG_MAP(CAboutDlg)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnEraseBkgnd)
        MESSAGE_HANDLER(WM_CTLCOLORSTATIC, OnCtlColorStatic)
        COMMAND_ID_HANDLER(IDOK, OnCloseCmd)
        COMMAND_ID_HANDLER(IDCANCEL, OnCloseCmd)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnEraseBkgnd(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCtlColorStatic(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnCloseCmd(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);

    const CxImage& GetPicture() const { return m_picture; }
    const CString& GetVersionText() const { return m_version; }
    const CString& GetCopyrightText() const { return m_copyright; }

private:
    // Draws a text into the rectangle of a (hidden) control.
    void DrawTextAt(HDC dc, int controlId, const CString& text);

    CxImage m_picture;
    CString m_version;
    CString m_copyright;
    CHyperLink m_productLink;
    CHyperLink m_proLink;
    CHyperLink m_supportLink;
};
