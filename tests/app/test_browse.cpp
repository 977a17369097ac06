// The folder road through the real main frame: the remembered folder restored and listed with
// the default columns, the user choosing other folders while one is being read (also twice
// within one stop), collapsing the branch of the listed folder, closing during a read, and the
// reader's messages acted on only when they come from the reader.
#include "mainframe_fixture.h"

#include "support/samples.h"
#include "support/window_test.h"
#include "views/shell_fixtures.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace korvi_test;

namespace {

class BrowseTest : public MainFrameTest {
protected:
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int row = 0; row < List().GetItemCount(); ++row)
            names.push_back(NameOf(row));
        std::sort(names.begin(), names.end());
        return names;
    }
    // A sub-folder of many copies of one sample, so that its read lasts.
    static void FillBig(const TempFolder& parent, const std::string& name, int count)
    {
        parent.AddFolder(name);
        for (int i = 0; i < count; ++i)
            parent.CopyFile(SamplePath(kCanonSample), name + "\\big" + std::to_string(i) + ".jpg");
    }
    void PostKey(UINT vk) { ::PostMessageA(Tree(), WM_KEYDOWN, vk, 1); }
};

TEST_F(BrowseTest, DefaultColumnsAreTheFiveOfAFirstStart)
{
    ASSERT_EQ(m_frame->m_columns.size(), 5u);
    const char* titles[] = {"FileName", "FocalLength", "ExposureTime", "Aperture", "Flash"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NE(m_frame->m_columns[i].tagId, 0u);
        EXPECT_EQ(m_frame->m_columns[i].width, 100);
        EXPECT_EQ(m_frame->m_library.GetTagName(m_frame->m_columns[i].tagId), titles[i]);
    }
    EXPECT_EQ(List().GetHeader().GetItemCount(), 5);
}

// The remembered folder, deep below forty others in a tree that shows far fewer rows and less
// than its depth across: the tree shows its name when the start has restored it.
TEST_F(BrowseTest, TheRememberedFolderIsScrolledIntoView)
{
    TempFolder folder;
    for (int i = 0; i < 40; ++i)
        folder.AddFolder("a" + std::to_string(100 + i));
    std::string path;
    for (const char* name : {"z", "deeper-folder-one", "deeper-folder-two", "deeper-folder-three"}) {
        path += path.empty() ? name : std::string("\\") + name;
        folder.AddFolder(path);
    }
    ASSERT_TRUE(ListFolder(folder.Path() + "\\" + path));
    const HTREEITEM selected = Tree().GetSelectedItem();
    ASSERT_NE(nullptr, selected);
    CString name;
    Tree().GetItemText(selected, name);
    EXPECT_EQ("deeper-folder-three", name.str());
    RECT label = {}, client = {};
    ASSERT_TRUE(Tree().GetItemRect(selected, &label, TRUE));
    Tree().GetClientRect(&client);
    // The name as the tree writes it, from the left of its label.
    HDC dc = ::GetDC(Tree());
    HGDIOBJ font = ::SelectObject(dc, Tree().GetFont());
    SIZE text = {};
    ::GetTextExtentPoint32A(dc, name, name.GetLength(), &text);
    ::SelectObject(dc, font);
    ::ReleaseDC(Tree(), dc);
    EXPECT_GE(label.top, client.top);
    EXPECT_LE(label.bottom, client.bottom);
    EXPECT_GE(label.left, client.left);
    EXPECT_LE(label.left + text.cx, client.right) << "label " << label << ", client " << client;
}

TEST_F(BrowseTest, RememberedFolderIsListedWithItsImageFilesOnly)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder folder;
    folder.CopyFile(SamplePath(kCanonSample), "canon.jpg");
    folder.CopyFile(SamplePath(kNikonSample), "nikon.JPG");
    folder.CopyFile(SamplePath(kUnreadableSample), "big.tif");
    folder.CopyFile(SamplePath(kCanonSample), "copy.jpg.bak");
    folder.AddFile("notes.txt");
    folder.AddFolder("sub.jpg");

    ASSERT_TRUE(RestoreFolder(folder.Path()));
    EXPECT_TRUE(m_frame->m_firstSelectionDone);
    ASSERT_TRUE(WaitUntilListed());

    EXPECT_EQ(Names(), (std::vector<std::string>{"canon.jpg", "nikon.JPG"}));
    EXPECT_EQ(Lower(m_frame->m_currentFolder), Lower(folder.Path()));
    EXPECT_EQ(StatusText(m_frame->m_hWndStatusBar), "Ready");
    EXPECT_FALSE(m_frame->m_waitCursor.IsShown());
    // The first row is focused; every column shows the file's values.
    EXPECT_EQ(List().GetNextItem(-1, LVNI_FOCUSED), 0);
    for (int column = 1; column < 5; ++column) {
        CString text;
        List().GetItemText(0, column, text);
        const FileListItem& record = m_frame->m_fileList.GetItem(List().GetItemData(0));
        TAVLib::CTavVarPtr value = record.arrValues[column];
        EXPECT_EQ(text, value ? m_frame->m_library.FormatTagValue(m_frame->m_columns[column].tagId, value) : CString())
            << column;
    }
}

TEST_F(BrowseTest, ChoosingAnotherFolderDuringAReadStopsItAndListsTheNewOne)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder parent;
    FillBig(parent, "a", 60);
    parent.AddFolder("b");
    parent.CopyFile(SamplePath(kNikonSample), "b\\only.jpg");

    ASSERT_TRUE(RestoreFolder(parent.PathOf("a")));
    ASSERT_TRUE(PumpThroughFilters([this] { return List().GetItemCount() >= 2; }));
    ASSERT_TRUE(ReaderRunning());
    PostKey(VK_DOWN);  // the user moves to the next folder
    ASSERT_TRUE(PumpThroughFilters([&] { return Lower(m_frame->m_currentFolder) == Lower(parent.PathOf("b")); }));
    ASSERT_TRUE(WaitUntilListed());
    EXPECT_EQ(Names(), (std::vector<std::string>{"only.jpg"}));
    EXPECT_EQ(StatusText(m_frame->m_hWndStatusBar), "Ready");
}

TEST_F(BrowseTest, TwoChoicesWithinOneStopReadOnlyTheLastOne)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder parent;
    FillBig(parent, "a", 60);
    parent.AddFolder("b");
    parent.CopyFile(SamplePath(kCanonSample), "b\\from-b.jpg");
    parent.AddFolder("c");
    parent.CopyFile(SamplePath(kNikonSample), "c\\from-c.jpg");

    ASSERT_TRUE(RestoreFolder(parent.PathOf("a")));
    ASSERT_TRUE(PumpThroughFilters([this] { return List().GetItemCount() >= 2; }));
    ASSERT_TRUE(ReaderRunning());
    // The second key is dispatched while the first choice stops the reader of a.
    PostKey(VK_DOWN);
    PostKey(VK_DOWN);
    ASSERT_TRUE(PumpThroughFilters([&] { return Lower(m_frame->m_currentFolder) == Lower(parent.PathOf("c")); }));
    ASSERT_TRUE(WaitUntilListed());
    EXPECT_EQ(Names(), (std::vector<std::string>{"from-c.jpg"}));
    // Nothing is left running, and a stop now returns at once.
    EXPECT_FALSE(ReaderRunning());
    EXPECT_TRUE(m_frame->m_folderReader.StopAndPumpMessages());
    EXPECT_EQ(m_frame->m_folderReader.GetHandle(), nullptr);
}

TEST_F(BrowseTest, CollapsingTheBranchOfTheListedFolderListsTheCollapsedFolder)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder top;
    top.CopyFile(SamplePath(kCanonSample), "top.jpg");
    top.AddFolder("inner");
    top.CopyFile(SamplePath(kNikonSample), "inner\\inner.jpg");
    ASSERT_TRUE(ListFolder(top.PathOf("inner")));
    ASSERT_EQ(Names(), (std::vector<std::string>{"inner.jpg"}));

    // A click on the collapse button of the branch.
    HTREEITEM branch = Tree().GetParentItem(Tree().GetSelectedItem());
    ASSERT_TRUE(branch);
    RECT rect = {};
    ASSERT_TRUE(TreeView_GetItemRect(Tree(), branch, &rect, TRUE));
    TVHITTESTINFO hit = {};
    hit.pt.y = (rect.top + rect.bottom) / 2;
    for (hit.pt.x = rect.left; hit.pt.x >= 0; --hit.pt.x) {
        Tree().SendMessage(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.flags & TVHT_ONITEMBUTTON)
            break;
    }
    ASSERT_TRUE(hit.flags & TVHT_ONITEMBUTTON);
    SendClick(Tree(), hit.pt);
    EXPECT_FALSE(Tree().GetItemState(branch, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(Tree().GetSelectedItem(), branch);
    ASSERT_TRUE(WaitUntilListed());
    EXPECT_EQ(Names(), (std::vector<std::string>{"top.jpg"}));
    EXPECT_EQ(Lower(m_frame->m_currentFolder), Lower(top.Path()));
}

TEST_F(BrowseTest, ClosingDuringAReadStopsTheReaderFirst)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder parent;
    FillBig(parent, "a", 60);
    ASSERT_TRUE(RestoreFolder(parent.PathOf("a")));
    ASSERT_TRUE(PumpThroughFilters([this] { return List().GetItemCount() >= 2; }));
    HANDLE thread = m_frame->m_folderReader.GetHandle();
    ASSERT_TRUE(thread);
    // A second close request arrives while the first one stops the reader.
    m_frame->PostMessage(WM_CLOSE);
    m_frame->PostMessage(WM_CLOSE);
    PumpThroughFilters([this] { return !m_frame->IsWindow(); });
    EXPECT_FALSE(m_frame->IsWindow());
    EXPECT_EQ(m_frame->m_folderReader.GetHandle(), nullptr);
    EXPECT_EQ(TakeQuitMessage(), 1);
}

TEST_F(BrowseTest, CloseRequestedWhileAFolderChangeStopsTheReaderFollowsIt)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder parent;
    FillBig(parent, "a", 60);
    parent.AddFolder("b");
    parent.CopyFile(SamplePath(kNikonSample), "b\\only.jpg");
    ASSERT_TRUE(RestoreFolder(parent.PathOf("a")));
    ASSERT_TRUE(PumpThroughFilters([this] { return List().GetItemCount() >= 2; }));
    PostKey(VK_DOWN);
    m_frame->PostMessage(WM_CLOSE);
    PumpThroughFilters([this] { return !m_frame->IsWindow(); });
    EXPECT_FALSE(m_frame->IsWindow());
    // The folder change gave way to the close: no reader was started for b.
    EXPECT_EQ(m_frame->m_folderReader.GetHandle(), nullptr);
    EXPECT_EQ(TakeQuitMessage(), 1);
}

TEST_F(BrowseTest, ReaderMessagesFromElsewhereAreIgnored)
{
    KORVI_REQUIRE_SAMPLES();
    TempFolder folder;
    folder.CopyFile(SamplePath(kCanonSample), "a.jpg");
    FolderNode node = MakeFolderNode(folder.PathOf("a.jpg"));
    m_frame->SendMessage(WM_FOLDERREAD_BEGIN);
    m_frame->SendMessage(WM_FOLDERREAD_ITEM, reinterpret_cast<WPARAM>(node.spParentFolder.p),
                         reinterpret_cast<LPARAM>(node.relativeList.Get()));
    m_frame->PostMessage(WM_FOLDERREAD_ITEM, 0x1234, 0x5678);
    PumpWaitingThroughFilters();
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_FALSE(m_frame->m_waitCursor.IsShown());
}

}  // namespace
