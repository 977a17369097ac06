// Item-id lists: sizes, copies, joins (an empty first list too), single items, display names of
// every answer kind, comparisons that fail, and paths parsed from the desktop.
#include "app/views/item_id_list.h"
#include "fake_shell_folder.h"
#include "shell_fixtures.h"
#include "support/gtest.h"

#include <initializer_list>
#include <string>

using namespace korvi_test;

namespace {

// A list made of items whose payloads are the given texts.
LPITEMIDLIST MakeList(std::initializer_list<std::string> items)
{
    // Size is the 2-byte terminator plus, for each item, its 2-byte cb and its payload; {"ab",
    // "cde"} gives 2 + 4 + 5 = 11.
    UINT size = sizeof(USHORT);
    for (const std::string& item : items)
        size += static_cast<UINT>(sizeof(USHORT) + item.size());
    IMalloc* malloc = nullptr;
    ::SHGetMalloc(&malloc);
    BYTE* bytes = static_cast<BYTE*>(malloc->Alloc(size));
    malloc->Release();
    BYTE* p = bytes;
    for (const std::string& item : items) {
        USHORT cb = static_cast<USHORT>(sizeof(USHORT) + item.size());
        // memcpy is used because items of odd length leave p unaligned: "ab" (cb 4) then "cde" (cb
        // 5) puts the next item at offset 9.
        std::memcpy(p, &cb, sizeof(cb));
        std::memcpy(p + sizeof(cb), item.data(), item.size());
        p += cb;
    }
    // A zero cb ends the list.
    std::memset(p, 0, sizeof(USHORT));
    return reinterpret_cast<LPITEMIDLIST>(bytes);
}

// The list's bytes, terminator included.
std::string Bytes(LPCITEMIDLIST pidl)
{
    // A null list yields an empty string, while an empty list still yields its two terminator
    // bytes.
    return pidl ? std::string(reinterpret_cast<const char*>(pidl), CItemIDList::GetSize(pidl)) : std::string();
}

// Attach takes ownership of the pointer without copying it, so the list is freed when the returned
// object goes away.
CItemIDList Owned(LPITEMIDLIST pidl)
{
    CItemIDList list;
    list.Attach(pidl);
    return list;
}

TEST(ItemIDList, CountsAndSizes)
{
    CItemIDList two = Owned(MakeList({"ab", "cde"}));
    EXPECT_EQ(CItemIDList::GetCount(two), 2u);
    EXPECT_EQ(CItemIDList::GetSize(two), 4u + 5u + 2u);
    EXPECT_EQ(CItemIDList::GetCount(nullptr), 0u);
    EXPECT_EQ(CItemIDList::GetSize(nullptr), 0u);
    // A terminator-only list counts 0 items but takes 2 bytes, unlike null, which takes 0.
    CItemIDList none = Owned(MakeList({}));
    EXPECT_EQ(CItemIDList::GetCount(none), 0u);
    EXPECT_EQ(CItemIDList::GetSize(none), 2u);
}

TEST(ItemIDList, CopiesAreDeep)
{
    CItemIDList original = Owned(MakeList({"ab", "cde"}));
    CItemIDList copy(original);
    // A deep copy is a new allocation with identical bytes.
    EXPECT_NE(copy.Get(), original.Get());
    EXPECT_EQ(Bytes(copy), Bytes(original));
    CItemIDList assigned;
    assigned = original;
    EXPECT_EQ(Bytes(assigned), Bytes(original));
    assigned.Assign(nullptr);
    EXPECT_TRUE(assigned.IsEmpty());
    EXPECT_EQ(CItemIDList::Copy(nullptr), nullptr);
    EXPECT_TRUE(CItemIDList(static_cast<LPCITEMIDLIST>(nullptr)).IsEmpty());
}

TEST(ItemIDList, ConcatJoinsAndAnEmptyFirstListStillGetsItsTerminator)
{
    CItemIDList ab = Owned(MakeList({"ab"}));
    CItemIDList cde = Owned(MakeList({"cde", "f"}));
    CItemIDList empty = Owned(MakeList({}));
    struct Case {
        const char* what;
        LPCITEMIDLIST first;
        LPCITEMIDLIST second;
        CItemIDList expected;
    } cases[] = {
        {"both", ab, cde, Owned(MakeList({"ab", "cde", "f"}))},
        {"null first", nullptr, cde, Owned(MakeList({"cde", "f"}))},
        {"empty first", empty, cde, Owned(MakeList({"cde", "f"}))},
        {"null second", ab, nullptr, Owned(MakeList({"ab"}))},
        {"both null", nullptr, nullptr, Owned(MakeList({}))},
        {"null and empty", nullptr, empty, Owned(MakeList({}))},
    };
    for (Case& c : cases) {
        CItemIDList joined = Owned(CItemIDList::Concat(c.first, c.second));
        // Every case, both-null included, must yield a real list rather than null.
        ASSERT_FALSE(joined.IsEmpty()) << c.what;
        EXPECT_EQ(Bytes(joined), Bytes(c.expected)) << c.what;
    }
}

TEST(ItemIDList, GetItemTakesOneItemWithATerminator)
{
    CItemIDList list = Owned(MakeList({"ab", "cde", "f"}));
    // Each item is returned as a list of its own with a fresh terminator; an index past the end,
    // or any index into an empty list, returns an empty list.
    EXPECT_EQ(Bytes(list.GetItem(0)), Bytes(Owned(MakeList({"ab"}))));
    EXPECT_EQ(Bytes(list.GetItem(1)), Bytes(Owned(MakeList({"cde"}))));
    EXPECT_EQ(Bytes(list.GetItem(2)), Bytes(Owned(MakeList({"f"}))));
    EXPECT_TRUE(list.GetItem(3).IsEmpty());
    EXPECT_TRUE(CItemIDList().GetItem(0).IsEmpty());
}

TEST(ItemIDList, FailedComparisonIsNoResult)
{
    struct Case {
        HRESULT hr;
        bool ok;
        int order;
    } cases[] = {
        {S_OK, true, 0},
        {static_cast<HRESULT>(0x0000FFFF), true, -1},
        {static_cast<HRESULT>(0x00000001), true, 1},
        {E_FAIL, false, 0},
        // A failure whose low bits are zero must not read as "equal".
        {static_cast<HRESULT>(0x80040000), false, 0},
    };
    for (const Case& c : cases) {
        // Preset to a value no case expects, so a success that fails to write the order is
        // noticed; the order is checked only for successes.
        int order = 12345;
        EXPECT_EQ(CompareIDsResult(c.hr, order), c.ok) << std::hex << c.hr;
        if (c.ok) {
            EXPECT_EQ(order, c.order) << std::hex << c.hr;
        }
    }
}

TEST(ChildDisplayName, EveryAnswerKindIsTakenAndCutToFit)
{
    std::string longName(400, 'n');
    CItemIDList item = Owned(MakeList({"xyz.jpg"}));
    struct Case {
        FakeShellFolder::NameKind kind;
        std::string name;
        std::string expected;
    } cases[] = {
        {FakeShellFolder::WideName, "wide.jpg", "wide.jpg"},
        {FakeShellFolder::WideName, longName, longName.substr(0, kPathBufferSize - 1)},
        {FakeShellFolder::SingleByteName, "single.tif", "single.tif"},
        {FakeShellFolder::OffsetName, "", "xyz.jpg"},
    };
    for (const Case& c : cases) {
        FakeShellFolder folder;
        folder.nameKind = c.kind;
        folder.name = c.name;
        char out[kPathBufferSize + 8];
        // The eight bytes past kPathBufferSize are filled with '#' and serve as a guard that must
        // stay untouched.
        std::memset(out, '#', sizeof(out));
        ASSERT_TRUE(GetChildDisplayName(&folder, item, SHGDN_NORMAL, out)) << c.name;
        EXPECT_EQ(std::string(out), c.expected);
        EXPECT_EQ(out[kPathBufferSize], '#') << "wrote past the buffer";
    }
    FakeShellFolder failing;
    failing.nameKind = FakeShellFolder::NoName;
    // On failure the buffer keeps its old contents.
    char untouched[kPathBufferSize] = "before";
    EXPECT_FALSE(GetChildDisplayName(&failing, item, SHGDN_NORMAL, untouched));
    EXPECT_STREQ(untouched, "before");
}

TEST(ShellPaths, UnixPathsAreParsedInTheirDosForm)
{
    TempFolder folder("Z:\\tmp");
    char dosPath[kPathBufferSize];
    std::string unixPath = "/tmp/" + BaseName(folder.Path());
    // The Unix path comes back in its drive form, compared without regard to case, while a path
    // already in drive form passes through unchanged.
    ASSERT_TRUE(ToFileSystemPath(unixPath.c_str(), dosPath));
    EXPECT_STRCASEEQ(dosPath, folder.Path().c_str());
    ASSERT_TRUE(ToFileSystemPath("C:\\x\\y.jpg", dosPath));
    EXPECT_STREQ(dosPath, "C:\\x\\y.jpg");

    CItemIDList fromUnix, fromDos;
    ASSERT_EQ(ParsePath(unixPath.c_str(), fromUnix), S_OK);
    ASSERT_EQ(ParsePath(folder.Path().c_str(), fromDos), S_OK);
    EXPECT_TRUE(SameItem(fromUnix, fromDos));
    CItemIDList missing;
    // A missing folder fails to parse and leaves the output list empty.
    EXPECT_TRUE(FAILED(ParsePath((folder.Path() + "\\no such folder").c_str(), missing)));
    EXPECT_TRUE(missing.IsEmpty());
}

TEST(ShellPaths, AbsoluteListOfAFoldersItem)
{
    TempFolder folder;
    folder.AddFile("a.jpg");
    FolderNode node = MakeFolderNode(folder.PathOf("a.jpg"));
    ASSERT_TRUE(node.spParentFolder);
    CItemIDList absolute;
    // The absolute list rebuilt from the parent folder and the relative item must match the one
    // the node already holds.
    absolute.Attach(GetAbsoluteItemIDList(node.spParentFolder, node.relativeList));
    ASSERT_FALSE(absolute.IsEmpty());
    EXPECT_TRUE(SameItem(absolute, node.absoluteList));
    // A non-negative index shows the item has an icon in the system image list.
    EXPECT_GE(absolute.GetIconIndex(SHGFI_SYSICONINDEX | SHGFI_SMALLICON), 0);

    FakeShellFolder nameless;
    nameless.nameKind = FakeShellFolder::NoName;
    // When the parent folder gives no name for the item, no absolute list can be built and the
    // result is nullptr.
    EXPECT_EQ(GetAbsoluteItemIDList(&nameless, node.relativeList), nullptr);
}

}  // namespace
