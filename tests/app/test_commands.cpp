// The main frame's commands: the shell's context menu of a file row and of a folder (docked and
// floating pane), opening a file on a double click or the preview's request, help topics and the
// missing help file, the About box from its command, and accelerators without a handler.
#include "mainframe_fixture.h"

#include "app/commands.h"
#include "app/module_path.h"
#include "support/samples.h"
#include "support/scoped_override.h"
#include "support/window_test.h"
#include "views/fake_shell_folder.h"
#include "views/shell_fixtures.h"

#include <htmlhelp.h>

#include <string>
#include <vector>

using namespace korvi_test;

namespace {

// One call of the menu seam: the menu handle, the item texts read while it was open, the flags,
// the point and the owner window.
struct TrackedMenu {
    HMENU menu;
    // Texts are stored by position; a separator yields an empty string.
    std::vector<std::string> items;
    UINT flags;
    POINT at;
    HWND owner;
};

// The fields of one SHELLEXECUTEINFOA, copied, with each string turned into text by Text().
struct ExecuteCall {
    DWORD size;
    ULONG mask;
    HWND owner;
    std::string verb, file, parameters, directory, className;
    int show;
};

// One call of the help seam.
struct HelpCall {
    HWND owner;
    std::string file;
    UINT command;
};

// Recordings of the seams and their scripted answers. They outlive each test, so
// CommandsTest::SetUp resets them all.
std::vector<TrackedMenu> g_menus;
// The command id that TrackMenu answers; 0 means nothing was chosen.
UINT g_menuChoice = 0;
// Runs while the recorded menu counts as open, before TrackMenu returns.
void (*g_whileMenuIsOpen)() = nullptr;
std::vector<ExecuteCall> g_executes;
std::vector<HelpCall> g_helps;
// Answered by Help; a non-null window counts as the help having come up.
HWND g_helpWindow = nullptr;

// Stands in for TrackPopupMenu: it records the call and answers g_menuChoice as the chosen
// command, as TPM_RETURNCMD would.
UINT TrackMenu(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    TrackedMenu tracked = {menu, {}, flags, {x, y}, owner};
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[128] = "";
        ::GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
        tracked.items.push_back(text);
    }
    g_menus.push_back(tracked);
    if (g_whileMenuIsOpen)
        g_whileMenuIsOpen();
    return g_menuChoice;
}

std::string Text(LPCSTR text)
{
    // Null becomes "(null)", so the checks can tell a null pointer from an empty string.
    return text ? text : "(null)";
}

BOOL Execute(SHELLEXECUTEINFOA* info)
{
    g_executes.push_back({info->cbSize, info->fMask, info->hwnd, Text(info->lpVerb), Text(info->lpFile),
                          Text(info->lpParameters), Text(info->lpDirectory), Text(info->lpClass), info->nShow});
    // Answers success without starting any program.
    return TRUE;
}

HWND Help(HWND owner, LPCSTR file, UINT command, DWORD_PTR)
{
    g_helps.push_back({owner, Text(file), command});
    return g_helpWindow;
}

// A picture the library opens: the About box's, made by the build.
const char* TestPicture()
{
    // Built on the first call; the pointer stays valid for the rest of the program.
    static std::string path = DosPath(KORVI_TEST_PICTURE);
    return path.c_str();
}

POINT ScreenCenter(HWND hWnd, RECT rect)
{
    // The centre of a client rectangle, in screen coordinates.
    POINT point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(hWnd, &point);
    return point;
}

// -1, -1 is the point WM_CONTEXTMENU carries when the context-menu key, not the mouse, asks for
// the menu.
const LPARAM kByKeyboard = MAKELPARAM(-1, -1);

// Two pictures and a sub-folder, listed by the frame; the calls of the seams recorded.
class CommandsTest : public MainFrameTest {
protected:
    // The seam overrides are members, so they are already in place for this listing, and every
    // step below goes through them.
    void SetUp() override
    {
        MainFrameTest::SetUp();
        g_menus.clear();
        g_menuChoice = 0;
        g_whileMenuIsOpen = nullptr;
        g_executes.clear();
        g_helps.clear();
        g_helpWindow = nullptr;

        // Two copies of the test picture give the two image rows; the sub-folder gets no row.
        m_folder.CopyFile(TestPicture(), "a.jpg");
        m_folder.CopyFile(TestPicture(), "b.jpg");
        m_folder.AddFolder("sub");
        // The first idle pass selects the remembered folder in the tree, which reads it.
        ASSERT_TRUE(ListFolder(m_folder.Path()));
        ASSERT_EQ(2, List().GetItemCount());
        ASSERT_NE(nullptr, Tree().GetSelectedItem());
    }
    RECT RowRect(int row, int part)
    {
        RECT rect = {};
        ListView_GetItemRect(List(), row, &rect, part);
        return rect;
    }
    void Select(int row)
    {
        // A row index of -1 clears the selection of every row, and a row of -1 then leaves none
        // selected.
        List().SetItemState(-1, 0, LVIS_SELECTED);
        if (row >= 0)
            List().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // A row for the sub-folder, as a folder's row would be: its attributes say "folder".
    int AddFolderRow()
    {
        // The opener given here ignores the path it receives and opens the test picture.
        FolderNode sub = MakeFolderNode(m_folder.PathOf("sub"));
        EXPECT_TRUE(List().AddFile(sub.spParentFolder, sub.relativeList,
                                   [this](const char*) { return m_frame->OpenImageFile(TestPicture()); }));
        // The new row is the last one.
        return List().GetItemCount() - 1;
    }
    // A double click as the list control gets it, with the cursor where the click is.
    void DoubleClick(POINT client)
    {
        POINT screen = client;
        ::ClientToScreen(List(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        SendDoubleClick(List(), client);
        PumpPendingMessages();
    }
    // A right click as the user makes it: button down and up, through the message queue.
    static void RightClick(HWND control, POINT screen)
    {
        POINT client = screen;
        ::ScreenToClient(control, &client);
        ::SetCursorPos(screen.x, screen.y);
        ::PostMessageA(control, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
        ::PostMessageA(control, WM_RBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        PumpPendingMessages();
    }
    std::string HelpFileFor(const char* topic)
    {
        // HTML Help's "file::topic>window" form. For "/1.htm" the result is the program's path
        // with .chm, then "::/1.htm>$global_main".
        return ModulePathWithExtension(".chm").str() + "::" + topic + ">$global_main";
    }

    TempFolder m_folder;
    // For the fixture's life the three seams go to the recorders above, so no real menu, program
    // or help viewer comes up.
    ScopedOverride<commands::TrackPopupMenuCall> m_track{commands::g_trackPopupMenu, TrackMenu};
    ScopedOverride<commands::ShellExecuteExCall> m_execute{commands::g_shellExecuteEx, Execute};
    ScopedOverride<commands::HtmlHelpCall> m_help{commands::g_htmlHelp, Help};
};

// True when any item has text; a menu that holds only separators counts as unfilled.
bool HasText(const std::vector<std::string>& items)
{
    for (const std::string& item : items) {
        if (!item.empty())
            return true;
    }
    return false;
}

TEST_F(CommandsTest, RightClickOnARowsLabelShowsTheShellsMenuOfThatFileAndOnItsIconNothing)
{
    int row = RowOf("b.jpg");
    ASSERT_GE(row, 0);
    POINT icon = ScreenCenter(List(), RowRect(row, LVIR_ICON));
    // A right click on the row's icon tracks no menu.
    RightClick(List(), icon);
    EXPECT_TRUE(g_menus.empty());

    POINT label = ScreenCenter(List(), RowRect(row, LVIR_LABEL));
    RightClick(List(), label);
    ASSERT_EQ(1u, g_menus.size());
    const TrackedMenu& menu = g_menus[0];
    // The menu belongs to the file list window and opens at the click point.
    EXPECT_EQ(static_cast<HWND>(m_frame->m_fileList), menu.owner);
    EXPECT_EQ(label.x, menu.at.x);
    EXPECT_EQ(label.y, menu.at.y);
    EXPECT_TRUE(menu.flags & TPM_RETURNCMD);
    EXPECT_TRUE(HasText(menu.items)) << "the shell filled no menu";
    // The frame has destroyed the menu once tracking ended.
    EXPECT_FALSE(::IsMenu(menu.menu));
    // Nothing chosen: the list stays as it was.
    EXPECT_EQ(2, List().GetItemCount());
}

TEST_F(CommandsTest, ContextMenuKeyOpensTheMenuBelowTheSelectedRowAndWithoutOneNothing)
{
    int row = RowOf("b.jpg");
    Select(row);
    // The keyboard form: the menu opens at the bottom-left corner of the selected row's bounds, in
    // screen coordinates.
    m_frame->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List().m_hWnd), kByKeyboard);
    ASSERT_EQ(1u, g_menus.size());
    RECT bounds = RowRect(row, LVIR_BOUNDS);
    POINT corner = {bounds.left, bounds.bottom};
    ::ClientToScreen(List(), &corner);
    EXPECT_EQ(corner.x, g_menus[0].at.x);
    EXPECT_EQ(corner.y, g_menus[0].at.y);

    Select(-1);
    m_frame->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(List().m_hWnd), kByKeyboard);
    // With no row selected, no second menu is tracked.
    EXPECT_EQ(1u, g_menus.size());
}

TEST_F(CommandsTest, ARowWhoseFileACommandRemovedGoesWhenTheFolderIsReadAgain)
{
    // Static, because the hook is a plain function pointer and its lambda can capture nothing.
    static std::string removed;
    removed = m_folder.PathOf("b.jpg");
    // The file is deleted while the menu is open. g_menuChoice stays 0, yet the test expects the
    // row to be gone after the read that follows.
    g_whileMenuIsOpen = [] { ::DeleteFileA(removed.c_str()); };
    int row = RowOf("b.jpg");
    // The row is shown first: a thumbnail made from its picture holds the file while it is made.
    Select(row);
    ASSERT_TRUE(PumpThroughFilters([this] { return !m_frame->m_thumbnailer.IsBusy(); }));
    RightClick(List(), ScreenCenter(List(), RowRect(row, LVIR_LABEL)));
    ASSERT_EQ(1u, g_menus.size());
    ASSERT_TRUE(WaitForRead());
    EXPECT_EQ(1, List().GetItemCount());
    EXPECT_EQ(-1, RowOf("b.jpg"));
    EXPECT_GE(RowOf("a.jpg"), 0);
}

TEST_F(CommandsTest, TheFolderTreesMenuComesWithThePaneAsOwnerDockedAndFloating)
{
    HWND tree = Tree();
    HWND pane = m_frame->m_folderPane;
    HTREEITEM item = Tree().GetSelectedItem();
    // Docked first, then floating; in both cases the pane, not the tree, owns the menu.
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating" : "docked");
        if (floating) {
            ASSERT_TRUE(m_frame->UndockWindow(pane));
            ::ShowWindow(pane, SW_SHOWNA);
            // Floating means the pane is a top-level window, without WS_CHILD.
            ASSERT_FALSE(::GetWindowLongA(pane, GWL_STYLE) & WS_CHILD);
        }
        g_menus.clear();
        ::SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
        RECT text = {};
        ASSERT_TRUE(TreeView_GetItemRect(tree, item, &text, TRUE));
        POINT label = ScreenCenter(tree, text);
        RightClick(tree, label);
        ASSERT_EQ(1u, g_menus.size());
        EXPECT_EQ(pane, g_menus[0].owner);
        EXPECT_EQ(label.x, g_menus[0].at.x);
        EXPECT_EQ(label.y, g_menus[0].at.y);
        EXPECT_TRUE(HasText(g_menus[0].items)) << "the shell filled no menu";

        // The context-menu key: the system asks the tree, with no point.
        ::SendMessageA(tree, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree), kByKeyboard);
        ASSERT_EQ(2u, g_menus.size());
        EXPECT_EQ(pane, g_menus[1].owner);
        POINT corner = {text.left, text.bottom};
        ::ClientToScreen(tree, &corner);
        EXPECT_EQ(corner.x, g_menus[1].at.x);
        EXPECT_EQ(corner.y, g_menus[1].at.y);

        // Beside an item's label there is no item.
        POINT beside = {text.right + 40, (text.top + text.bottom) / 2};
        ::ClientToScreen(tree, &beside);
        RightClick(tree, beside);
        EXPECT_EQ(2u, g_menus.size());
    }
}

// A fake shell folder that is also its own context menu. uiResult and queryResult script failures
// of the two steps, and InvokeCommand records what the frame sends.
class FolderWithMenu : public FakeShellFolder, public IContextMenu {
public:
    HRESULT uiResult = S_OK;
    HRESULT queryResult = S_OK;
    bool invoked = false;
    CMINVOKECOMMANDINFO invoke = {};

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        // Answers IContextMenu itself, with a reference added; every other interface goes to the
        // fake folder.
        if (IsEqualIID(riid, IID_IContextMenu)) {
            *object = static_cast<IContextMenu*>(this);
            AddRef();
            return S_OK;
        }
        return FakeShellFolder::QueryInterface(riid, object);
    }
    // References are counted once, by the fake folder, whichever interface is used.
    ULONG STDMETHODCALLTYPE AddRef() override { return FakeShellFolder::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return FakeShellFolder::Release(); }
    HRESULT STDMETHODCALLTYPE GetUIObjectOf(HWND, UINT count, LPCITEMIDLIST*, REFIID riid, UINT*,
                                            void** object) override
    {
        *object = nullptr;
        // A menu is given only for exactly one item.
        if (FAILED(uiResult) || count != 1)
            return E_FAIL;
        return QueryInterface(riid, object);
    }
    HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU menu, UINT index, UINT first, UINT, UINT) override
    {
        if (FAILED(queryResult))
            return queryResult;
        ::InsertMenuA(menu, index, MF_BYPOSITION | MF_STRING, first, "&Open");
        ::InsertMenuA(menu, index + 1, MF_BYPOSITION | MF_STRING, first + 1, "&Delete");
        // Success with code 2, which reports that the two ids first and first + 1 are used.
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 2);
    }
    HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO* info) override
    {
        invoked = true;
        invoke = *info;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCommandString(UINT_PTR, UINT, UINT*, LPSTR, UINT) override { return E_NOTIMPL; }
};

TEST_F(CommandsTest, ShowShellContextMenuCarriesOutTheChosenCommandAndEndsQuietlyOnFailures)
{
    // Each case sets the two scripted results and the choice. It then states whether
    // ShowShellContextMenu answers TRUE, whether a menu is tracked, and whether a command reaches
    // InvokeCommand.
    const struct {
        const char* what;
        HRESULT uiResult;
        HRESULT queryResult;
        UINT choice;
        BOOL shown;
        bool tracked;
        bool invoked;
    } cases[] = {
        {"no menu for the item", E_FAIL, S_OK, 2, FALSE, false, false},
        {"a menu that cannot be filled", S_OK, E_FAIL, 2, FALSE, false, false},
        {"nothing chosen", S_OK, S_OK, 0, TRUE, true, false},
        {"the second command chosen", S_OK, S_OK, 2, TRUE, true, true},
    };
    HWND owner = m_frame->m_fileList;
    // A real item id of a.jpg; the fake folder never looks into it.
    CItemIDList child = MakeFolderNode(m_folder.PathOf("a.jpg")).relativeList;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FolderWithMenu folder;
        folder.uiResult = c.uiResult;
        folder.queryResult = c.queryResult;
        g_menus.clear();
        // In the failure cases the choice of 2 is never asked for, because no menu is tracked.
        g_menuChoice = c.choice;
        EXPECT_EQ(c.shown, m_frame->ShowShellContextMenu(owner, &folder, child, 30, 40));
        ASSERT_EQ(c.tracked ? 1u : 0u, g_menus.size());
        if (c.tracked) {
            EXPECT_EQ((std::vector<std::string>{"&Open", "&Delete"}), g_menus[0].items);
            EXPECT_EQ(30, g_menus[0].at.x);
            EXPECT_EQ(40, g_menus[0].at.y);
            // The menu is destroyed in each tracked case.
            EXPECT_FALSE(::IsMenu(g_menus[0].menu));
        }
        EXPECT_EQ(c.invoked, folder.invoked);
        if (folder.invoked) {
            EXPECT_EQ(sizeof(CMINVOKECOMMANDINFO), folder.invoke.cbSize);
            EXPECT_EQ(0u, folder.invoke.fMask);
            // What the command shows is the frame's, whatever window the menu was for.
            EXPECT_EQ(static_cast<HWND>(*m_frame), folder.invoke.hwnd);
            // Choice 2 arrives as offset 1, the "&Delete" item: by these expectations the frame's
            // first id is 1, and the verb is the chosen id minus it.
            EXPECT_EQ(MAKEINTRESOURCEA(1), folder.invoke.lpVerb);
            EXPECT_EQ(SW_SHOWNORMAL, folder.invoke.nShow);
        }
        // Only the test's own reference is left: the frame releases every interface it took.
        EXPECT_EQ(1, folder.refs);
    }
}

TEST_F(CommandsTest, DoubleClickOpensAFileRowByItsExtensionAndNothingElse)
{
    // A folder row; a double click on it must open nothing.
    int folderRow = AddFolderRow();
    int fileRow = RowOf("a.jpg");
    RECT label = RowRect(fileRow, LVIR_LABEL);
    RECT folderLabel = RowRect(folderRow, LVIR_LABEL);
    // The bottom of the last row lets a click fall below every row.
    RECT last = RowRect(List().GetItemCount() - 1, LVIR_BOUNDS);

    DoubleClick({label.left + 4, (label.top + label.bottom) / 2});
    ASSERT_EQ(1u, g_executes.size());
    const ExecuteCall& call = g_executes[0];
    EXPECT_EQ(sizeof(SHELLEXECUTEINFOA), call.size);
    // Nothing that keeps the shell quiet: for a type without a program its message is the answer.
    EXPECT_EQ(static_cast<ULONG>(SEE_MASK_CLASSNAME), call.mask);
    // Its message, when no program is registered, is the frame's.
    EXPECT_EQ(static_cast<HWND>(*m_frame), call.owner);
    EXPECT_EQ(".jpg", call.className);
    EXPECT_EQ("Open", call.verb);
    // Compared without regard to case; the path is that of the row's file.
    EXPECT_EQ(0, lstrcmpiA(m_folder.PathOf("a.jpg").c_str(), call.file.c_str())) << call.file;
    EXPECT_EQ("", call.parameters);
    EXPECT_EQ("", call.directory);
    EXPECT_EQ(SW_SHOWNORMAL, call.show);

    DoubleClick({folderLabel.left + 4, (folderLabel.top + folderLabel.bottom) / 2});
    // A double click on the folder row and one below the last row both leave the single call.
    DoubleClick({label.left + 4, last.bottom + 30});
    EXPECT_EQ(1u, g_executes.size());

    // A double click elsewhere (the tree's) is not the list's.
    NMHDR other = {Tree(), 0, static_cast<UINT>(NM_DBLCLK)};
    // With idFrom 0 and the tree as sender, the frame answers 0 and opens nothing.
    EXPECT_EQ(0, m_frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&other)));
    EXPECT_EQ(1u, g_executes.size());
}

TEST_F(CommandsTest, ThePreviewsRequestOpensTheSelectedFileIfItIsStillThere)
{
    // The cases run in order on one listing, so the file that the last case deletes stays gone.
    const struct {
        const char* what;
        const char* selected;  // null: no selected row
        bool removeFile;
        bool opened;
    } cases[] = {
        {"a selected file", "a.jpg", false, true},
        {"no selected row", nullptr, false, false},
        {"the folder's row", "sub", false, false},
        {"a file gone since it was listed", "b.jpg", true, false},
    };
    AddFolderRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_executes.clear();
        if (c.removeFile) {
            ASSERT_TRUE(::DeleteFileA(m_folder.PathOf(c.selected).c_str()));
        }
        // A case without a name leaves no row selected.
        Select(c.selected ? RowOf(c.selected) : -1);
        // Posted, then pumped, so the request goes through the queue like the preview's.
        m_frame->PostMessage(WM_OPEN_SELECTED);
        PumpPendingMessages();
        ASSERT_EQ(c.opened ? 1u : 0u, g_executes.size());
        if (c.opened) {
            EXPECT_EQ(0, lstrcmpiA(m_folder.PathOf(c.selected).c_str(), g_executes[0].file.c_str()));
        }
    }
}

TEST_F(CommandsTest, F1ContentsAndInfoOpenTheirTopicsOfTheHelpFileBesideTheProgram)
{
    g_helpWindow = m_frame->m_hWnd;  // any window: the help came up
    ::SetFocus(Tree());
    MSG f1 = {Tree(), WM_KEYDOWN, VK_F1, 1, 0, {0, 0}};
    // F1 is taken in PreTranslateMessage, which answers TRUE.
    EXPECT_TRUE(m_frame->PreTranslateMessage(&f1));
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP_CONTENTS, 0));
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP_INFO, 0));
    ASSERT_EQ(3u, g_helps.size());
    // F1 and Contents both open topic /1.htm, and Info opens /9.htm, in the order they were sent.
    const char* topics[] = {"/1.htm", "/1.htm", "/9.htm"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<HWND>(*m_frame), g_helps[i].owner);
        EXPECT_EQ(HelpFileFor(topics[i]), g_helps[i].file);
        EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TOPIC), g_helps[i].command);
    }
}

// The real help viewer; without the file it shows no window.
class HelpViewerTest : public MainFrameTest {
protected:
    // The copied help file is removed so no later test finds it.
    void TearDown() override
    {
        ::DeleteFileA(ModulePathWithExtension(".chm"));
        MainFrameTest::TearDown();
    }
    // Runs the command; answers the message box's text, "" when none came.
    std::string RunCommand(UINT id)
    {
        std::string text;
        // Watches for a dialog window ("#32770"), reads the text of its item 0xFFFF and presses
        // OK, so the modal box ends.
        ModalWindowWatcher watcher(ModalWindowWatcher::ByClass("#32770"), [&text](HWND box) {
            HWND label = ::GetDlgItem(box, 0xFFFF);
            text = GetText(label);
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
        });
        // The command is sent, so any box has come and gone when this returns.
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0));
        return text;
    }
};

TEST_F(HelpViewerTest, WithoutTheHelpFileTheMessageSaysSoAndWithItTheViewerComesUp)
{
    ::DeleteFileA(ModulePathWithExtension(".chm"));
    // Without the help file, a box names the missing file.
    EXPECT_EQ("ExifKorviRoro.chm not found", RunCommand(ID_HELP_CONTENTS));

    ASSERT_TRUE(::CopyFileA(DosPath(KORVI_HELP_FILE).c_str(), ModulePathWithExtension(".chm"), FALSE));
    // With the file there, no box comes up; the viewer's window appears instead.
    EXPECT_EQ("", RunCommand(ID_HELP_INFO));
    HWND viewer = ::FindWindowA("HH Parent", nullptr);
    ASSERT_NE(nullptr, viewer);
    EXPECT_EQ("Exif Korvi Roro Help", GetText(viewer));
    ::DestroyWindow(viewer);
}

TEST_F(CommandsTest, AboutCommandShowsTheAboutBoxModally)
{
    std::string title;
    ModalWindowWatcher watcher(ModalWindowWatcher::ByClass("#32770"), [&title](HWND box) {
        title = GetText(box);
        ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    // SendMessage returns only after the modal box closes, and the handler answers 0.
    EXPECT_EQ(0, m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_APP_ABOUT, 0)));
    EXPECT_TRUE(watcher.Fired());
    EXPECT_EQ("About Exif Korvi Roro", title);
}

TEST_F(CommandsTest, CopyAndSaveKeysChangeNothing)
{
    int row = RowOf("b.jpg");
    Select(row);
    ::SetFocus(List());
    // Control is held, so C and S arrive as Ctrl+C and Ctrl+S.
    SetModifierKeyState(kControl);
    for (UINT vk : {'C', 'S'}) {
        MSG key = {List(), WM_KEYDOWN, vk, 1, 0, {0, 0}};
        // The frame's filter takes each key (TRUE), yet nothing of the list, the menus, the
        // programs or the help changes.
        EXPECT_TRUE(m_frame->PreTranslateMessage(&key)) << vk;
    }
    // The modifier state is put back so later keys are plain.
    SetModifierKeyState(kNoModifiers);
    PumpPendingMessages();
    EXPECT_TRUE(m_frame->IsWindowVisible());
    EXPECT_EQ(2, List().GetItemCount());
    EXPECT_EQ(row, List().GetNextItem(-1, LVNI_SELECTED));
    EXPECT_TRUE(g_menus.empty());
    EXPECT_TRUE(g_executes.empty());
    EXPECT_TRUE(g_helps.empty());
}

TEST_F(MainFrameTest, TheCommandBarHoldsTheImagesOfTheToolbarsEightCommands)
{
    const UINT ids[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_CUT,
                        ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT, ID_APP_ABOUT};
    ASSERT_TRUE(m_frame->m_cmdBar.GetImageList());
    // Eight images, at indexes 0 to 7 in the order of ids; a command without an image, such as
    // ID_APP_EXIT, answers -1.
    EXPECT_EQ(8, ImageList_GetImageCount(m_frame->m_cmdBar.GetImageList()));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i, m_frame->m_cmdBar.GetImageIndex(ids[i])) << ids[i];
    EXPECT_EQ(-1, m_frame->m_cmdBar.GetImageIndex(ID_APP_EXIT));
}

TEST(OpenFileByExtension, OpensOnlyAnExistingFileWithAnExtension)
{
    TempFolder folder;
    folder.AddFile("photo.jpg");
    folder.AddFile("noextension");
    // A folder whose name has an image extension.
    folder.AddFolder("album.jpg");
    const struct {
        const char* name;
        bool opened;
    } cases[] = {
        {"photo.jpg", true},
        {"noextension", false},
        {"album.jpg", false},
        {"gone.jpg", false},
        // A device's name in any folder and with an extension names the device.
        {"nul.jpg", false},
        {"con.jpg", false},
    };
    // The real shell is never called here: for a type without a program it waits for the user.
    ScopedOverride<commands::ShellExecuteExCall> execute(commands::g_shellExecuteEx, Execute);
    for (const auto& c : cases) {
        g_executes.clear();
        // Both other arguments are null, so only the path decides.
        EXPECT_EQ(c.opened, commands::OpenFileByExtension(folder.PathOf(c.name).c_str(), nullptr, nullptr) != FALSE) << c.name;
        // A refused file never reaches the shell seam.
        EXPECT_EQ(c.opened ? 1u : 0u, g_executes.size()) << c.name;
    }
}

}  // namespace
