// The "Customize columns" page of the Options dialog: the registry's tags by group on the left,
// the chosen columns in order on the right.
#pragma once

#include "app/views/options_resource.h"
#include "platform/wtl/controls.h"
#include "platform/wtl/ddx.h"
#include "platform/wtl/dialog.h"
#include "platform/wtl/listbox.h"

#include <vector>

// The chosen-columns list: Shift or Ctrl with Up, Down or Delete press the page's Move Up, Move
// Down and Delete buttons.
class CSelectedListBox : public CWindowImpl<CSelectedListBox, CListBox> {
public:
    BEGIN_MSG_MAP(CSelectedListBox)
        MESSAGE_HANDLER(WM_KEYDOWN, OnKeyDown)
        MESSAGE_HANDLER(WM_SETFOCUS, OnSetFocus)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnKeyDown(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSetFocus(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
};

class CCustomizeColumnsDlgPage : public CDialogImpl<CCustomizeColumnsDlgPage>,
                                 public CWinDataExchange<CCustomizeColumnsDlgPage> {
public:
    enum { IDD = IDD_CUSTOMIZE_COLUMNS };

    // tagIds: the caller's column tag ids, the page's working list. "Default" replaces it at once;
    // ApplyColumns writes the chosen columns into it.
    explicit CCustomizeColumnsDlgPage(std::vector<UINT32>* tagIds) : m_tagIds(tagIds) {}

    BEGIN_DDX_MAP(CCustomizeColumnsDlgPage)
        DDX_CONTROL_HANDLE(IDC_GROUP_COMBO, m_groups)
        DDX_CONTROL_HANDLE(IDC_AVAILABLE_TAGS, m_available)
        DDX_CONTROL(IDC_CHOSEN_COLUMNS, m_chosen)
    END_DDX_MAP()

    // The chosen list sends the buttons' ids with code 0, which is BN_CLICKED.
    BEGIN_MSG_MAP(CCustomizeColumnsDlgPage)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        COMMAND_HANDLER(IDC_SELECT_ALL, BN_CLICKED, OnSelectAll)
        COMMAND_HANDLER(IDC_DESELECT_ALL, BN_CLICKED, OnDeselectAll)
        COMMAND_HANDLER(IDC_MOVE_UP, BN_CLICKED, OnMoveUp)
        COMMAND_HANDLER(IDC_MOVE_DOWN, BN_CLICKED, OnMoveDown)
        COMMAND_HANDLER(IDC_AVAILABLE_TAGS, LBN_SELCHANGE, OnAvailableSelChange)
        COMMAND_HANDLER(IDC_GROUP_COMBO, CBN_SELCHANGE, OnGroupChanged)
        COMMAND_HANDLER(IDC_DELETE_COLUMN, BN_CLICKED, OnDelete)
        COMMAND_HANDLER(IDC_DEFAULT_COLUMNS, BN_CLICKED, OnDefault)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
    LRESULT OnSelectAll(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnDeselectAll(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnMoveUp(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnMoveDown(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnAvailableSelChange(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnGroupChanged(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnDelete(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);
    LRESULT OnDefault(WORD wNotifyCode, WORD wID, HWND hWndCtl, BOOL& bHandled);

    // Writes the chosen columns, top to bottom, into the working list.
    void ApplyColumns();

private:
    // The chosen list from the working list, then every tag of the registry in the available list.
    void RefreshChosenColumns();
    // The available list: the tags below a group or container id, every tag for 0; the chosen
    // ones selected.
    void FillAvailableTags(UINT32 id);
    // Adds to the chosen list what is selected on the left and takes out what is not; chosen tags
    // of other groups stay.
    void SyncChosenColumns();
    // Selects or deselects every available row, and the chosen list follows.
    void SelectAllAvailable(bool select);
    // Moves the selected chosen row by one place (-1 up, +1 down) when it can move.
    void MoveChosenColumn(int offset);

    std::vector<UINT32>* m_tagIds;
    CListBox m_available;
    CSelectedListBox m_chosen;
    CComboBox m_groups;
};
