// The folder tree over the shell: the root from the desktop, lazy sorted expansion that reads the
// shell again, paths selected from Z:\ and Unix forms, and nodes that live as long as their items.
#include "app/views/folder_tree_ctrl.h"
#include "fake_shell_folder.h"
#include "platform/wtl/window.h"
#include "shell_fixtures.h"
#include "support/gtest.h"
#include "support/window_test.h"

#include <string>
#include <vector>

using namespace korvi_test;

namespace {

// Holds the tree as the folder pane does and routes its notifications.
class TreeHost : public CWindowImpl<TreeHost, CWindow, CWinTraits<WS_OVERLAPPEDWINDOW, 0>> {
public:
    // Registers the host under its own class name with the window colour as its background, so the
    // Create call in SetUp can make the window.
    DECLARE_WND_CLASS_EX("KorviTreeHost", 0, COLOR_WINDOW)

    CFolderTreeCtrl tree;
    // Holds the action field of each selection-change notification in arrival order, so a test can
    // tell a selection made by the program (TVC_UNKNOWN) from one made by mouse or key.
    std::vector<UINT> selectionActions;

    // The tree control sends its notifications to its parent, so the tree's own expanding and
    // deleting handlers run only because the host forwards these ANSI codes to them, the same
    // codes that match the TVITEMA structures used throughout.
    BEGIN_MSG_MAP(TreeHost)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        NOTIFY_CODE_HANDLER(TVN_ITEMEXPANDINGA, OnItemExpanding)
        NOTIFY_CODE_HANDLER(TVN_DELETEITEMA, OnDeleteItem)
        NOTIFY_CODE_HANDLER(TVN_SELCHANGEDA, OnSelChanged)
    END_MSG_MAP()

    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&) { return tree.Create(m_hWnd) ? 0 : -1; }
    LRESULT OnSize(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        // The low and high words of WM_SIZE's lParam are the client width and height, so the tree
        // always fills the host's client area and is shown at the same time.
        tree.SetWindowPos(nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_SHOWWINDOW);
        return 0;
    }
    LRESULT OnItemExpanding(int, LPNMHDR pnmh, BOOL&)
    {
        // The tree's answer is passed back unchanged because a nonzero result to TVN_ITEMEXPANDING
        // keeps the item from expanding, which is what leaves an unbindable folder collapsed.
        return tree.OnItemExpanding(reinterpret_cast<NMTREEVIEWA*>(pnmh));
    }
    // Forwarding deletion lets the node held in each item's lParam be released together with its
    // item.
    LRESULT OnDeleteItem(int, LPNMHDR pnmh, BOOL&) { return tree.OnDeleteItem(reinterpret_cast<NMTREEVIEWA*>(pnmh)); }
    LRESULT OnSelChanged(int, LPNMHDR pnmh, BOOL&)
    {
        selectionActions.push_back(reinterpret_cast<NMTREEVIEWA*>(pnmh)->action);
        return 0;
    }
};

class FolderTreeTest : public ::testing::Test {
protected:
    // COM is initialised before any shell call, and the common controls before the tree view is
    // created inside host.Create.
    void SetUp() override
    {
        ::CoInitialize(nullptr);
        InitCommonControlsForTests();
        RECT rect = {0, 0, 400, 600};
        ASSERT_TRUE(host.Create(nullptr, rect, "tree"));
        // Shown without taking the activation from windows of tests running beside this one.
        host.ShowWindow(SW_SHOWNOACTIVATE);
    }
    // The window may already be gone because one test destroys it itself; destroying it before
    // CoUninitialize lets item deletion release shell folders while COM is still up.
    void TearDown() override
    {
        if (host.IsWindow())
            host.DestroyWindow();
        ::CoUninitialize();
    }

    // Fills the top level from the desktop folder; an ASSERT inside a helper leaves only the
    // helper, so the calling test carries on after a failure.
    void FillRoot() { ASSERT_EQ(host.tree.InsertChildren(DesktopFolder(), nullptr, TVI_ROOT), S_OK); }

    std::string Text(HTREEITEM item) const
    {
        CString text;
        host.tree.GetItemText(item, text);
        return text.GetString();
    }
    // Walks the children in displayed order, so comparing the result with a vector also checks
    // their sorting.
    std::vector<std::string> ChildTexts(HTREEITEM parent) const
    {
        std::vector<std::string> texts;
        for (HTREEITEM child = host.tree.GetChildItem(parent); child; child = host.tree.GetNextSiblingItem(child))
            texts.push_back(Text(child));
        return texts;
    }
    // cChildren is the expand-button flag: 1 shows a button even before any child item has been
    // inserted.
    int ChildCount(HTREEITEM item) const
    {
        TVITEMA tvi = {};
        tvi.mask = TVIF_CHILDREN;
        tvi.hItem = item;
        host.tree.GetItem(&tvi);
        return tvi.cChildren;
    }
    // Returns the first child whose label matches exactly, or nullptr when none does.
    HTREEITEM FindChild(HTREEITEM parent, const std::string& text) const
    {
        for (HTREEITEM child = host.tree.GetChildItem(parent); child; child = host.tree.GetNextSiblingItem(child))
            if (Text(child) == text)
                return child;
        return nullptr;
    }
    // Selects a folder by its path the way the frame restores the remembered folder.
    HTREEITEM SelectFolder(const std::string& path)
    {
        CItemIDList absolute;
        // EXPECT rather than ASSERT so the helper still returns a value; on failure the list stays
        // empty and SelectPath is handed an empty list.
        EXPECT_EQ(ParsePath(path.c_str(), absolute), S_OK) << path;
        host.tree.SelectPath(absolute);
        return host.tree.GetSelectedItem();
    }

    // Fake folders outlive the tree items whose nodes hold them.
    FakeShellFolder fake;
    // Declared after fake so it is destroyed first, since members are destroyed in reverse order,
    // and its items release the fake while the fake still exists.
    TreeHost host;
};

TEST_F(FolderTreeTest, RootHoldsTheDesktopsFoldersInItsOrder)
{
    FillRoot();
    // What the desktop enumerates, folders only, in its order.
    std::vector<std::string> expected;
    CComPtr<IShellFolder> desktop = DesktopFolder();
    CComPtr<IEnumIDList> items;
    // Non-folders are asked for too and then filtered by the folder attribute, so the expected
    // list holds exactly the items the shell itself reports as folders.
    ASSERT_EQ(desktop->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items), S_OK);
    LPITEMIDLIST item = nullptr;
    while (items->Next(1, &item, nullptr) == S_OK) {
        LPCITEMIDLIST children[1] = {item};
        // The attribute mask is both input and output: it names the bits asked for, and
        // GetAttributesOf clears those that do not apply.
        SFGAOF attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        desktop->GetAttributesOf(1, children, &attributes);
        char name[kPathBufferSize];
        if ((attributes & SFGAO_FOLDER) && GetChildDisplayName(desktop, item, SHGDN_NORMAL, name))
            expected.push_back(name);
        // Each item handed out by Next is owned by the caller and freed here.
        FreeItemIDList(item);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ChildTexts(TVI_ROOT), expected);

    // Every root item's parent is the desktop, so its absolute list is one item long and equal to
    // its relative list.
    for (HTREEITEM root = host.tree.GetRootItem(); root; root = host.tree.GetNextSiblingItem(root)) {
        const FolderNode* node = host.tree.GetNode(root);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(CItemIDList::GetCount(node->absoluteList), 1u);
        EXPECT_TRUE(SameItem(node->absoluteList, node->relativeList));
    }
    EXPECT_NE(host.tree.GetImageList(TVSIL_NORMAL), nullptr);
    // A null folder is refused with E_POINTER.
    EXPECT_EQ(host.tree.InsertChildren(nullptr, nullptr, TVI_ROOT), E_POINTER);
}

TEST_F(FolderTreeTest, ExpansionListsSubFoldersSortedWithoutFiles)
{
    TempFolder folder;
    // Created in the order b, c, a, so an a, b, c result shows sorting rather than creation order.
    for (const char* name : {"b", "c", "a"})
        folder.AddFolder(name);
    folder.AddFolder("b\\inner");
    // Files, including b.jpg which shares a folder's base name, must not show up among the
    // children.
    folder.AddFile("z.jpg");
    folder.AddFile("b.jpg");
    FillRoot();
    HTREEITEM item = SelectFolder(folder.Path());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Text(item), BaseName(folder.Path()));
    // Selecting a path expands the selected folder itself, not only its ancestors.
    EXPECT_TRUE(host.tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(ChildTexts(item), (std::vector<std::string>{"a", "b", "c"}));
    // "b" has a sub-folder, so it shows an expand button before its children are read. (Wine's
    // shell reports sub-folders for every folder, so "a" shows one too.)
    EXPECT_EQ(ChildCount(FindChild(item, "b")), 1);

    HTREEITEM b = FindChild(item, "b");
    // Expanding sends TVN_ITEMEXPANDING through the host, and that is when b's children are first
    // read.
    ASSERT_TRUE(host.tree.Expand(b, TVE_EXPAND));
    EXPECT_EQ(ChildTexts(b), (std::vector<std::string>{"inner"}));
    const FolderNode* inner = host.tree.GetNode(host.tree.GetChildItem(b));
    CItemIDList expected;
    ASSERT_EQ(ParsePath(folder.PathOf("b\\inner").c_str(), expected), S_OK);
    // The child's absolute list must equal the parsed full path, that is, its parent's absolute
    // list joined with its own relative item.
    EXPECT_TRUE(SameItem(inner->absoluteList, expected));
}

TEST_F(FolderTreeTest, CollapsingAndExpandingReadsTheShellAgain)
{
    TempFolder folder;
    folder.AddFolder("one");
    FillRoot();
    HTREEITEM item = SelectFolder(folder.Path());
    ASSERT_EQ(ChildTexts(item), (std::vector<std::string>{"one"}));
    // Added after the first read, so the tree can show "two" only if it reads the shell again.
    folder.AddFolder("two");
    // The user's keys: the control tells the parent only of what the user does to an item that
    // was expanded before.
    host.tree.SendMessage(WM_KEYDOWN, VK_SUBTRACT, 0);
    EXPECT_FALSE(host.tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED);
    // Collapsing already reads the folder again, so "two" is present even before the next
    // expansion.
    EXPECT_EQ(ChildTexts(item), (std::vector<std::string>{"one", "two"}));
    folder.AddFolder("three");
    host.tree.SendMessage(WM_KEYDOWN, VK_ADD, 0);
    EXPECT_TRUE(host.tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED);
    // "three" comes between "one" and "two" because children are sorted, not kept in creation
    // order.
    EXPECT_EQ(ChildTexts(item), (std::vector<std::string>{"one", "three", "two"}));
}

TEST_F(FolderTreeTest, SelectPathOfADriveZPathAndOfItsUnixForm)
{
    // The temporary folder is made under Z:\tmp so that it also has a Unix path under /tmp.
    TempFolder folder("Z:\\tmp");
    folder.AddFolder("deep");
    FillRoot();
    HTREEITEM item = SelectFolder(folder.PathOf("deep"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Text(item), "deep");
    CItemIDList expected;
    ASSERT_EQ(ParsePath(folder.PathOf("deep").c_str(), expected), S_OK);
    EXPECT_TRUE(SameItem(host.tree.GetNode(item)->absoluteList, expected));
    // A selection made by the program.
    ASSERT_FALSE(host.selectionActions.empty());
    EXPECT_EQ(host.selectionActions.back(), static_cast<UINT>(TVC_UNKNOWN));

    // Selection is first moved to the first root item, so the next lookup really has to find the
    // item again rather than reuse the current selection.
    host.tree.SelectItem(host.tree.GetRootItem());
    HTREEITEM again = SelectFolder("/tmp/" + BaseName(folder.Path()) + "/deep");
    EXPECT_EQ(again, item);
}

TEST_F(FolderTreeTest, PathThatNoLongerExistsSelectsTheFirstRootItem)
{
    CItemIDList absolute;
    {
        TempFolder folder;
        folder.AddFolder("gone");
        // The list is parsed while the folder still exists and is kept after the TempFolder's
        // scope ends.
        ASSERT_EQ(ParsePath(folder.PathOf("gone").c_str(), absolute), S_OK);
    }
    FillRoot();
    host.tree.SelectPath(absolute);
    // A path that cannot be followed falls back to the first root item instead of leaving nothing
    // selected.
    EXPECT_EQ(host.tree.GetSelectedItem(), host.tree.GetRootItem());
}

TEST_F(FolderTreeTest, NodesLiveExactlyAsLongAsTheirItems)
{
    FakeShellFolder& folder = fake;
    auto insert = [&](HTREEITEM parent) {
        FolderNode* node = new FolderNode;
        // Each node keeps a counted reference to the fake, so refs rises by one for every inserted
        // item.
        node->spParentFolder = &folder;
        TVINSERTSTRUCTA insert = {};
        insert.hParent = parent;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<char*>("fake");
        insert.item.lParam = reinterpret_cast<LPARAM>(node);
        return host.tree.InsertItem(&insert);
    };
    HTREEITEM top = insert(TVI_ROOT);
    insert(top);
    insert(top);
    // The fake's own reference plus three held by nodes: 1 + 3 = 4.
    EXPECT_EQ(folder.refs, 4);
    // Deleting the top item also deletes its two children, so all three nodes let go: 4 - 3 = 1.
    host.tree.DeleteItem(top);
    EXPECT_EQ(folder.refs, 1);

    insert(TVI_ROOT);
    EXPECT_EQ(folder.refs, 2);
    // Destroying the window deletes the remaining item, which gives its reference back.
    host.DestroyWindow();
    EXPECT_EQ(folder.refs, 1);
}

TEST_F(FolderTreeTest, FailedComparisonsMatchNothingAndOrderNothing)
{
    FakeShellFolder& folder = fake;
    // A failure code whose low 16 bits are zero would read as "equal" if only the low bits were
    // looked at.
    folder.compareResult = static_cast<HRESULT>(0x80040000);  // low bits zero
    FolderNode* node = new FolderNode;
    node->spParentFolder = &folder;
    // Joining two nulls yields a list holding only a terminator, which gives the node a non-null
    // relative list to compare.
    node->relativeList.Attach(CItemIDList::Concat(nullptr, nullptr));
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>("fake");
    insert.item.lParam = reinterpret_cast<LPARAM>(node);
    ASSERT_TRUE(host.tree.InsertItem(&insert));

    // The item whose relative list is the very one searched for is still not found, because a
    // failed comparison counts as no match.
    EXPECT_EQ(host.tree.FindChildItem(node->relativeList, nullptr), nullptr);
    // The same failure makes the sort callback report the two as unordered rather than failing.
    EXPECT_EQ(CFolderTreeCtrl::CompareItems(reinterpret_cast<LPARAM>(node), reinterpret_cast<LPARAM>(node), 0), 0);
}

TEST_F(FolderTreeTest, FolderThatCannotBeBoundCannotBeExpanded)
{
    FakeShellFolder& folder = fake;
    FolderNode* node = new FolderNode;
    node->spParentFolder = &folder;
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = const_cast<char*>("unbound");
    // cChildren = 1 shows an expand button, so the expansion request really reaches the tree's
    // handler.
    insert.item.cChildren = 1;
    insert.item.lParam = reinterpret_cast<LPARAM>(node);
    HTREEITEM item = host.tree.InsertItem(&insert);
    ASSERT_TRUE(item);
    host.tree.Expand(item, TVE_EXPAND);
    EXPECT_FALSE(host.tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED);
    // No children are inserted when binding fails, and the item stays collapsed.
    EXPECT_EQ(host.tree.GetChildItem(item), nullptr);
}

}  // namespace
