// Modal and modeless dialogs, from the resource script and from templates built in memory.
#include "platform/wtl/ddx.h"
#include "platform/wtl/dialog.h"
#include "platform/wtl/memdlg.h"
#include "support/gtest.h"
#include "support/window_test.h"
#include "test_resource.h"

#include <string>
#include <vector>

namespace {

// A private message in the WM_APP range, so the dialog manager never sends it itself; NameDialog
// answers it with a number, while MemoryDialog below ends itself on it.
const UINT WM_ASK = WM_APP + 1;

// Records what the resource dialog sees at init and at OK in members, so the tests can check them
// after the window is gone.
class NameDialog : public CDialogImpl<NameDialog> {
public:
    enum { IDD = IDD_TESTDIALOG };

    // Receives the lParam given to DoModal or Create, which reaches WM_INITDIALOG unchanged; it
    // stays 0 if init never runs.
    LPARAM initParam = 0;
    std::string nameAtInit;
    std::string nameAtOk;
    // Lets a modal test end itself with no outside input.
    bool cancelOnInit = false;
    // Counts OnFinalMessage calls; every test expects exactly one once the window is destroyed.
    int finals = 0;

    BEGIN_MSG_MAP(NameDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_ASK, OnAsk)
        COMMAND_ID_HANDLER(IDOK, OnOk)
        COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        initParam = lParam;
        // Writes the text and reads it back through the control, so nameAtInit shows that the edit
        // exists and holds text by the time WM_INITDIALOG arrives.
        SetDlgItemText(IDC_NAME, "initial");
        char text[64] = "";
        GetDlgItemText(IDC_NAME, text, sizeof(text));
        nameAtInit = text;
        // Posted rather than sent, so the cancel is handled only after WM_INITDIALOG returns, from
        // the dialog's own message loop.
        if (cancelOnInit)
            PostMessage(WM_COMMAND, IDCANCEL);
        // TRUE lets the dialog manager give the default focus.
        return TRUE;
    }
    // Answers through DWLP_MSGRESULT.
    LRESULT OnAsk(UINT, WPARAM wParam, LPARAM, BOOL&) { return static_cast<LRESULT>(wParam) * 2; }
    LRESULT OnOk(WORD, WORD, HWND, BOOL&)
    {
        char text[64] = "";
        // Read before EndDialog, while the control still exists; the member keeps the text after
        // DoModal returns.
        GetDlgItemText(IDC_NAME, text, sizeof(text));
        nameAtOk = text;
        // DoModal returns the value handed to EndDialog.
        EndDialog(IDOK);
        return 0;
    }
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&)
    {
        EndDialog(IDCANCEL);
        return 0;
    }
    void OnFinalMessage(HWND) override { ++finals; }
};

TEST(Dialog, ModalFromResourceEndsByAPostedCommand)
{
    NameDialog dialog;
    dialog.cancelOnInit = true;
    // DoModal returns IDCANCEL, coming from the command that OnInitDialog posted.
    EXPECT_EQ(IDCANCEL, dialog.DoModal(nullptr, 1234));
    EXPECT_EQ(1234, dialog.initParam);
    EXPECT_EQ("initial", dialog.nameAtInit);
    EXPECT_EQ(1, dialog.finals);
    // Once the modal run ends, the object no longer holds a handle.
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST(Dialog, ModalDialogCanBeDrivenWhileItRuns)
{
    NameDialog dialog;
    std::string title;
    // The watcher finds the running dialog by the system dialog class "#32770" and drives it from
    // outside the blocked call: it reads the caption, types the text and posts IDOK.
    korvi_test::ModalWindowWatcher watcher(korvi_test::ModalWindowWatcher::ByClass("#32770"), [&](HWND hWnd) {
        title = korvi_test::GetText(hWnd);
        ::SetDlgItemTextA(hWnd, IDC_NAME, "typed");
        ::PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    });
    // Blocks until the posted IDOK reaches OnOk.
    EXPECT_EQ(IDOK, dialog.DoModal(nullptr));
    EXPECT_TRUE(watcher.Fired());
    EXPECT_EQ("Test Dialog", title);
    EXPECT_EQ("typed", dialog.nameAtOk);
}

TEST(Dialog, ModelessFromResourceLivesUntilDestroyed)
{
    NameDialog dialog;
    // Unlike DoModal this returns at once; 77 still reaches WM_INITDIALOG.
    HWND hWnd = dialog.Create(nullptr, 77);
    ASSERT_TRUE(hWnd);
    EXPECT_EQ(hWnd, dialog.m_hWnd);
    EXPECT_EQ(77, dialog.initParam);
    EXPECT_EQ("initial", korvi_test::GetText(dialog.GetDlgItem(IDC_NAME)));
    // The window must be an ANSI one.
    EXPECT_FALSE(::IsWindowUnicode(hWnd));
    // 21 goes through OnAsk as wParam and comes back doubled: 21 * 2 = 42, returned through
    // DWLP_MSGRESULT as the SendMessage result.
    EXPECT_EQ(42, dialog.SendMessage(WM_ASK, 21));
    // A second Create on an object that already has a window is refused with nullptr.
    EXPECT_EQ(nullptr, dialog.Create(nullptr));  // already has its window

    // Destroying the modeless dialog runs OnFinalMessage once and clears m_hWnd.
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_EQ(1, dialog.finals);
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

// Has no IDD, so it can only be built from a template through DoModalIndirect or CreateIndirect.
class MemoryDialog : public CDialogImplBaseT<CWindow> {
public:
    std::string textAtInit;
    bool endAtInit = false;
    int finals = 0;

    BEGIN_MSG_MAP(MemoryDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_ASK, OnAsk)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
    {
        // Control 50 is the static control that the template in the test below writes.
        textAtInit = korvi_test::GetText(GetDlgItem(50));
        // The posted WM_ASK goes to OnAsk here, which ends the dialog with 9.
        if (endAtInit)
            PostMessage(WM_ASK);
        return TRUE;
    }
    LRESULT OnAsk(UINT, WPARAM, LPARAM, BOOL&)
    {
        EndDialog(9);
        return 0;
    }
    void OnFinalMessage(HWND) override { ++finals; }
};

TEST(Dialog, TemplateBuiltInMemoryModalAndModeless)
{
    // A caption, a font and one static control; measured, then written.
    auto write = [](CDialogTemplateWriter& writer) {
        // DS_SETFONT makes the dialog manager expect the point size and face name that follow the
        // caption.
        writer.Header(WS_POPUP | WS_CAPTION | DS_SETFONT, 0, 0, 0, 120, 40, "In memory", 8, "MS Shell Dlg");
        writer.Control(WS_CHILD | WS_VISIBLE, 0, 5, 5, 100, 10, 50, CDialogTemplateWriter::kStaticClass, "Hello");
    };
    // A writer with no buffer only counts bytes; the same lambda then writes them for real, so
    // both passes produce the same layout.
    CDialogTemplateWriter measure;
    write(measure);
    // Rounds the byte count up to whole DWORDs, for example 90 bytes gives 23 DWORDs or 92 bytes,
    // and DWORD storage keeps the template start on a DWORD boundary.
    std::vector<DWORD> memory((measure.GetSize() + 3) / 4);
    CDialogTemplateWriter writer(reinterpret_cast<BYTE*>(memory.data()));
    write(writer);
    // If the passes disagreed, the buffer sized by the first could be too small for the second.
    ASSERT_EQ(measure.GetSize(), writer.GetSize());
    LPCDLGTEMPLATEA dialogTemplate = reinterpret_cast<LPCDLGTEMPLATEA>(memory.data());

    MemoryDialog modal;
    modal.endAtInit = true;
    // The modal run ends itself through the WM_ASK posted at init.
    EXPECT_EQ(9, modal.DoModalIndirect(nullptr, dialogTemplate));
    EXPECT_EQ("Hello", modal.textAtInit);
    EXPECT_EQ(1, modal.finals);

    MemoryDialog modeless;
    HWND hWnd = modeless.CreateIndirect(nullptr, dialogTemplate);
    ASSERT_TRUE(hWnd);
    EXPECT_EQ("In memory", korvi_test::GetText(hWnd));
    // kStaticClass gives a control of the system "Static" class.
    EXPECT_EQ("Static", korvi_test::GetClass(modeless.GetDlgItem(50)));
    ::DestroyWindow(hWnd);
    // A plain ::DestroyWindow still reaches OnFinalMessage.
    EXPECT_EQ(1, modeless.finals);
}

}  // namespace

namespace {

// Reuses the resource dialog with an empty message map; only the DDX map does anything.
class ExchangeDialog : public CDialogImpl<ExchangeDialog>, public CWinDataExchange<ExchangeDialog> {
public:
    enum { IDD = IDD_TESTDIALOG };

    // Binds one control handle into a CWindow and one into a raw HWND, the two forms
    // DDX_CONTROL_HANDLE takes.
    CWindow name;
    HWND okButton = nullptr;
    // Mirrors the check box: 1 for checked, 0 for unchecked.
    int option = 0;

    BEGIN_MSG_MAP(ExchangeDialog)
    END_MSG_MAP()

    BEGIN_DDX_MAP(ExchangeDialog)
        DDX_CONTROL_HANDLE(IDC_NAME, name)
        DDX_CONTROL_HANDLE(IDOK, okButton)
        DDX_CHECK(IDC_OPTION, option)
    END_DDX_MAP()
};

}  // namespace

TEST(Dialog, DataExchangeBindsHandlesOnceAndMovesCheckStatesBothWays)
{
    ExchangeDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    // Destroys the dialog when the test ends, however it ends.
    korvi_test::ScopedWindow window(dialog.m_hWnd);

    dialog.option = 1;
    // DDX_LOAD binds the handles and moves option into the check box.
    dialog.DoDataExchange(DDX_LOAD);
    EXPECT_EQ(dialog.GetDlgItem(IDC_NAME), dialog.name.m_hWnd);
    EXPECT_EQ(dialog.GetDlgItem(IDOK), dialog.okButton);
    // option 1 became BST_CHECKED.
    EXPECT_EQ(BST_CHECKED, dialog.IsDlgButtonChecked(IDC_OPTION));

    ::CheckDlgButton(dialog, IDC_OPTION, BST_UNCHECKED);
    // DDX_SAVE reads the box back, so the unchecked state gives 0.
    dialog.DoDataExchange(DDX_SAVE);
    EXPECT_EQ(0, dialog.option);

    // A member that holds a window keeps it; one control can be exchanged alone.
    HWND other = dialog.GetDlgItem(IDCANCEL);
    // Points name at a different control, to show that a later exchange does not rebind it.
    dialog.name = other;
    ::CheckDlgButton(dialog, IDC_OPTION, BST_CHECKED);
    // Exchanging only IDC_NAME leaves option at 0 even though the box is now checked.
    dialog.DoDataExchange(DDX_SAVE, IDC_NAME);
    EXPECT_EQ(other, dialog.name.m_hWnd);
    EXPECT_EQ(0, dialog.option);
    // Exchanging IDC_OPTION alone picks up the check: option becomes 1.
    dialog.DoDataExchange(DDX_SAVE, IDC_OPTION);
    EXPECT_EQ(1, dialog.option);
}
