// The content of the property pane: a child dialog made from a template built in memory, holding
// the group tab strip with the "Display selected tags only" button beside it, the property list,
// and the name and description of the selected tag below. It does no work of its own beyond
// layout: everything its controls report goes on to the pane and from there to the main frame.
#pragma once

#include "app/resource.h"
#include "app/settings_types.h"
#include "app/views/property_list.h"
#include "app/views/property_resource.h"
#include "platform/tabs/dotnet_tab_ctrl.h"
#include "platform/wtl/controls.h"
#include "platform/wtl/ddx.h"
#include "platform/wtl/dlgresize.h"
#include "platform/wtl/memdlg.h"

#include <commctrl.h>

class CPropertyListDialog : public CResourcelessDlg<CPropertyListDialog>,
                            public CDialogResize<CPropertyListDialog>,
                            public CWinDataExchange<CPropertyListDialog> {
public:
    typedef CDotNetButtonTabCtrl<CCustomTabItem> CTabCtrl;

    // options: the main frame's; the button starts checked when bSelectedTagsOnly is set (null:
    // unchecked).
    explicit CPropertyListDialog(const AppOptions* options) : m_options(options) {}
    ~CPropertyListDialog() override;
    CPropertyListDialog(const CPropertyListDialog&) = delete;
    CPropertyListDialog& operator=(const CPropertyListDialog&) = delete;

    // The template: 159 x 182 dialog units, "MS Sans Serif" 8 points, six controls.
    void WriteTemplate(CDialogTemplateWriter& writer) const;

    // A tab after the last one; answers its index. The strip selects it, with notification, when
    // select is TRUE and always when it is the first tab.
    int AddTab(LPCSTR title, LPARAM data, BOOL select);
    // Selects with notification; FALSE when the strip answers -1 (a veto, or no tab selected
    // before). An index past the last tab keeps the selection.
    BOOL SelectTab(int index);
    CPropertyListCtrl& GetPropertyList() { return m_list; }
    CTabCtrl& GetTabCtrl() { return m_tabs; }
    HWND GetButton() const { return m_button; }
    void SetTagName(LPCSTR text) { ::SetWindowTextA(m_tagName, text); }
    void SetTagDescription(LPCSTR text) { ::SetWindowTextA(m_tagDescription, text); }
    // Empties the list, then removes every tab; the strip is repainted at once only for 1.
    void ResetContent(int redrawTabs);
    // Drawing of the tab strip and the list off, respectively on again.
    void BeginUpdate();
    void EndUpdate();

    BEGIN_MSG_MAP(CPropertyListDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
        CHAIN_MSG_MAP(CDialogResize<CPropertyListDialog>)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        MESSAGE_HANDLER(WM_DRAWITEM, OnOwnerDraw)
        MESSAGE_HANDLER(WM_MEASUREITEM, OnOwnerDraw)
        MESSAGE_HANDLER(WM_DELETEITEM, OnOwnerDraw)
        // IDOK and IDCANCEL too: the dialog never ends itself.
        FORWARD_NOTIFICATIONS()
    END_MSG_MAP()

    BEGIN_DLGRESIZE_MAP(CPropertyListDialog)
        DLGRESIZE_CONTROL(IDC_PROPERTY_TABS, DLSZ_SIZE_X)
        DLGRESIZE_CONTROL(ID_PROPERTIES_CUSTOM, DLSZ_MOVE_X)
        DLGRESIZE_CONTROL(IDC_PROPERTY_LIST, DLSZ_SIZE_X | DLSZ_SIZE_Y)
        DLGRESIZE_CONTROL(IDC_PROPERTY_DESCRIPTION_FRAME, DLSZ_SIZE_X | DLSZ_MOVE_Y)
        DLGRESIZE_CONTROL(IDC_PROPERTY_TAG_NAME, DLSZ_SIZE_X | DLSZ_MOVE_Y)
        DLGRESIZE_CONTROL(IDC_PROPERTY_TAG_DESCRIPTION, DLSZ_SIZE_X | DLSZ_MOVE_Y)
    END_DLGRESIZE_MAP()

    BEGIN_DDX_MAP(CPropertyListDialog)
        DDX_CONTROL_HANDLE(IDC_PROPERTY_DESCRIPTION_FRAME, m_descriptionFrame)
        DDX_CONTROL_HANDLE(IDC_PROPERTY_TAG_NAME, m_tagName)
        DDX_CONTROL_HANDLE(IDC_PROPERTY_TAG_DESCRIPTION, m_tagDescription)
        DDX_CONTROL(IDC_PROPERTY_LIST, m_list)
        DDX_CONTROL_HANDLE(ID_PROPERTIES_CUSTOM, m_button)
    END_DDX_MAP()

    LRESULT OnInitDialog(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnOwnerDraw(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);

private:
    // A tooltip over the whole button.
    void SetupTooltip(LPCSTR text);
    void FreeButtonPicture();
    // The description's height: the whole lines of its font that fit in its place.
    void FitDescriptionToWholeLines();

    HFONT m_boldFont = nullptr;
    HWND m_tagName = nullptr;
    HWND m_descriptionFrame = nullptr;
    HWND m_tagDescription = nullptr;
    CPropertyListCtrl m_list;
    CButton m_button;
    CTabCtrl m_tabs;
    HIMAGELIST m_images = nullptr;
    HICON m_buttonIcon = nullptr;
    CToolTipCtrl m_tooltip;
    const AppOptions* m_options;
};
