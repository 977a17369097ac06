/*
 * Tests the tags registry server: turning nodes into paths and paths into nodes, numeric ids
 * packed from path numbers, lookups by lists of ids and by single ids, the container stack used
 * while building, and the static accessor to the current server. Absolute paths start at the root
 * and relative ones at the top of the container stack, so relative results depend on PushContainer
 * and PopContainer. The builder calls add to the top of the stack without pushing. Once the stack
 * is empty, the adds, PopContainer, GetCurrentContainer and ResetCurrent throw CTavException with
 * E_FAIL. Most tests use the fixture registry, while the builder and accessor tests start from a
 * bare server.
 */
#include "metadata/registry/tags_registry_server.h"
#include "registry_fixture.h"

#include "support/gtest.h"

#include <string>
#include <vector>

using namespace TAVLib;

namespace {

class RegistryServer : public testing::Test {
protected:
    void SetUp() override { BuildFixtureRegistry(server); }

    CTagsRegNode* Node(const char* path) { return server.FindNodeByPath(path); }

    CTagsRegistryServer server;
};

TEST_F(RegistryServer, NodePaths)
{
    // GetNodePath joins node names from the group down to the node; the root alone is named
    // /dbroot, and null gives an empty path.
    EXPECT_EQ(CString("/Exif/Photo/FNumber"), server.GetNodePath(Node("/Exif/Photo/FNumber")));
    EXPECT_EQ(CString("/Exif/Photo"), server.GetNodePath(Node("/Exif/Photo")));
    EXPECT_EQ(CString("/Exif"), server.GetNodePath(Node("/Exif")));
    EXPECT_EQ(CString("/dbroot"), server.GetNodePath(server.GetRoot()));
    EXPECT_EQ(CString("/Xmp/Dublin Core Schema/Contributor"),
              server.GetNodePath(Node("/Xmp/Dublin Core Schema/Contributor")));
    EXPECT_TRUE(server.GetNodePath(nullptr).IsEmpty());

    // A "/" in a name makes a path that does not lead back to the node.
    CTagsRegNode* province = server.FindNodeByIds(3, 4, 14, 4);
    ASSERT_NE(nullptr, province);
    CString path = server.GetNodePath(province);
    EXPECT_EQ(CString("/Xmp/Iptc/Contact Info-State/Province"), path);
    EXPECT_EQ(nullptr, server.FindNodeByPath(path));
    EXPECT_EQ(0u, server.GetTagIdFromPath(path));
    EXPECT_EQ(0x040E0004u, CTagsRegistryServer::GetNodeTagId(province));
}

struct PathCase {
    const char* path;
    const char* node;  // the path of the node expected, or null
};

TEST_F(RegistryServer, PathsResolve)
{
    // Separators may repeat or trail. A segment matches a name case-sensitively, or a number
    // written in decimal or in hex with either case of digits, while . and .. stay in place or go
    // up. Numbers that do not fit in 32 bits, a step above the root, and empty or null paths give
    // null.
    const PathCase cases[] = {
        {"/Exif/Photo/FNumber", "/Exif/Photo/FNumber"},
        {"//Exif//Photo/FNumber/", "/Exif/Photo/FNumber"},
        {"Exif/Photo/FNumber", "/Exif/Photo/FNumber"},  // relative to the root as current
        {"/2/2/33437", "/Exif/Photo/FNumber"},
        {"/Exif/Photo/0x829d", "/Exif/Photo/FNumber"},
        {"/Exif/Photo/0x829D", "/Exif/Photo/FNumber"},
        {"/0x2/0x2/0x829d", "/Exif/Photo/FNumber"},
        {"/Exif/./Photo/../Photo/FNumber", "/Exif/Photo/FNumber"},
        {"/Exif/Photo/FNumber/x", "/Exif/Photo/FNumber"},  // a tag passes over what follows
        {"/Exif/Photo/..", "/Exif"},
        {"/Exif/Photo/../..", "/dbroot"},
        {"/", "/dbroot"},
        {"/.", "/dbroot"},
        {"/Exif/Nikon3/0x2000", "/Exif/Nikon3/0x2000"},
        {"/Exif/Nikon3/0x000a", "/Exif/Nikon3/0x000a"},
        {"/Exif/Nikon3/10", "/Exif/Nikon3/0x000a"},
        {"/Xmp/Dublin Core Schema/Contributor", "/Xmp/Dublin Core Schema/Contributor"},
        {"/Exif/Photo/017", nullptr},  // octal 15: no such tag
        {"/..", nullptr},
        {"/Exif/Photo/NoSuchTag", nullptr},
        {"/exif/photo/fnumber", nullptr},
        {"/Exif/Photo/4294967296", nullptr},
        {"/Exif/Photo/0x10000829d", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
        // A "/" inside a name is a separator.
        {"/Xmp/Iptc/Contact Info-State/Province", nullptr},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "(null)");
        CTagsRegNode* node = server.FindNodeByPath(c.path);
        // The root cannot be found by the path /dbroot, so that expectation is compared with
        // GetRoot.
        if (c.node && std::string(c.node) == "/dbroot")
            EXPECT_EQ(server.GetRoot(), node);
        else if (c.node)
            EXPECT_EQ(Node(c.node), node);
        else
            EXPECT_EQ(nullptr, node);
    }
}

TEST_F(RegistryServer, LongPathsAreCutAt259Bytes)
{
    // 300 bytes whose first 259 name FNumber; what follows would name nothing.
    std::string path = "/Exif/Photo/FNumber" + std::string(259 - 19, '/');
    path += std::string(300 - path.size(), 'x');
    EXPECT_EQ(Node("/Exif/Photo/FNumber"), server.FindNodeByPath(path.c_str()));

    // The 259th byte is the last one read.
    std::string fits = std::string(255, '/') + "Exif";
    EXPECT_EQ(Node("/Exif"), server.FindNodeByPath(fits.c_str()));
    std::string cut = std::string(256, '/') + "Exif";
    EXPECT_EQ(nullptr, server.FindNodeByPath(cut.c_str()));  // "Exi" is what remains
    // With 258 slashes only the 2 of 22 is read, and 2 names Exif by its number.
    std::string cutNumber = std::string(258, '/') + "22";
    EXPECT_EQ(Node("/Exif"), server.FindNodeByPath(cutNumber.c_str()));  // group 2, not 22
}

TEST_F(RegistryServer, WalkedNumbers)
{
    std::vector<int> walked;
    // The walked list starts with -1 for the root, then one number for each segment taken. A
    // segment past a tag repeats the tag's number, .. records the container reached, and a segment
    // that fails records nothing.
    ASSERT_NE(nullptr, server.FindNodeByPath("/Exif/Photo/FNumber", &walked));
    EXPECT_EQ((std::vector<int>{-1, 2, 2, 0x829D}), walked);

    walked.clear();
    server.FindNodeByPath("/Exif/Photo/FNumber/x", &walked);
    EXPECT_EQ((std::vector<int>{-1, 2, 2, 0x829D, 0x829D}), walked);

    walked.clear();
    server.FindNodeByPath("/Exif/Photo/..", &walked);
    EXPECT_EQ((std::vector<int>{-1, 2, 2, 2}), walked);

    walked.clear();
    EXPECT_EQ(nullptr, server.FindNodeByPath("/Exif/Nope/FNumber", &walked));
    EXPECT_EQ((std::vector<int>{-1, 2}), walked);
}

struct IdFromPathCase {
    const char* path;
    UINT32 id;
};

TEST_F(RegistryServer, TagIdsFromPaths)
{
    // An id packs one to three levels: a group is its number, a container is group<<8 | sub, and a
    // tag is group<<24 | sub<<16 | number. The root gives 0xFFFFFFFF and a failed lookup gives 0;
    // for example, Photo is 2<<8 | 2 = 0x0202.
    const IdFromPathCase cases[] = {
        {"/Exif/Photo/FNumber", 0x0202829D},
        {"/Exif/Photo", 0x0202},
        {"/Exif", 2},
        {"/", 0xFFFFFFFF},
        {"/File/Main/FileName", 0x01010001},
        {"/Xmp/Dublin Core Schema/Coverage", 0x04010001},
        {"/Exif/Gps/VersionID", 0x02030000},
        {"/Exif/Nikon3/0x2000", 0x021A2000},
        {"/Exif/Photo/NoSuchTag", 0},
        {"", 0},
        {"/Xmp/Iptc/Contact Info-State/Province", 0},
        // Paths that are not canonical give the id of the node they reach.
        {"/Exif/Photo/FNumber/x", 0x0202829D},
        {"/Exif/Photo/FNumber/x/y/z", 0x0202829D},
        {"/Exif/Photo/..", 2},
        {"/Exif/./Photo", 0x0202},
        {"/Exif/Photo/../Image/./Make", 0x0201010F},
        {"/Iptc/Application/../../Exif/Gps/..", 2},
        {"Exif/Photo/FNumber", 0x0202829D},
    };
    for (const IdFromPathCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(c.id, server.GetTagIdFromPath(c.path));
    }
}

TEST_F(RegistryServer, EveryNodesPathGivesItsId)
{
    // Each node's own path must give back its id, and that id must lead back to the node through
    // both FindNodeByIds and FindNodeById. The node whose name holds a slash is skipped, which
    // leaves 46 checks.
    CTagsRegNodeIterator it(server.GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNode));
    int checked = 0;
    for (; it.IsValid(); it.Next()) {
        CTagsRegNode* node = it.GetNode();
        CString path = server.GetNodePath(node);
        if (path == "/Xmp/Iptc/Contact Info-State/Province")
            continue;
        SCOPED_TRACE(path.GetString());
        UINT32 id = server.GetTagIdFromPath(path);
        EXPECT_EQ(CTagsRegistryServer::GetNodeTagId(node), id);
        // The shape of the id tells its level, which chooses how many parts go to FindNodeByIds.
        if (IsTagId(id))
            EXPECT_EQ(node, server.FindNodeByIds(3, PropertyGroupOfId(id), PropertySubOfId(id),
                                                 PropertyNumberOfId(id)));
        else if (IsContainerId(id))
            EXPECT_EQ(node, server.FindNodeByIds(2, PropertyGroupOfId(id), PropertySubOfId(id)));
        else
            EXPECT_EQ(node, server.FindNodeByIds(1, PropertyGroupOfId(id)));
        EXPECT_EQ(node, server.FindNodeById(id));
        ++checked;
    }
    EXPECT_EQ(46, checked);
}

TEST_F(RegistryServer, RelativePathFromAnotherContainerGivesTheNodesId)
{
    // With Photo on top of the stack, relative paths start there, yet GetTagIdFromPath still
    // returns the full id of the node reached.
    server.PushContainer(Node("/Exif/Photo"));
    EXPECT_EQ(Node("/Exif/Photo/FNumber"), server.FindNodeByPath("FNumber"));
    EXPECT_EQ(0x0202829Du, server.GetTagIdFromPath("FNumber"));
    EXPECT_EQ(0x0201u, server.GetTagIdFromPath("../Image"));
    EXPECT_EQ(0x0202829Du, server.GetTagIdFromPath("/Exif/Photo/FNumber"));
    server.PopContainer();
}

TEST_F(RegistryServer, FindByIds)
{
    // The first argument counts the ids that follow; a count of 0 gives the root, and group 0
    // names nothing.
    EXPECT_EQ(Node("/Exif"), server.FindNodeByIds(1, 2));
    EXPECT_EQ(Node("/Exif/Photo"), server.FindNodeByIds(2, 2, 2));
    EXPECT_EQ(Node("/Exif/Photo/FNumber"), server.FindNodeByIds(3, 2, 2, 0x829D));
    EXPECT_EQ(nullptr, server.FindNodeByIds(3, 2, 99, 1));
    EXPECT_EQ(nullptr, server.FindNodeByIds(1, 0));
    EXPECT_EQ(server.GetRoot(), server.FindNodeByIds(0));
    // A tag ends the walk: further ids are not looked at.
    EXPECT_EQ(Node("/Exif/Photo/FNumber"), server.FindNodeByIds(3, 2, 2, 0x829D, 7));
    // FindNodeByIdsV takes the same count with the ids in an array: group 3, sub 2, number 55.
    const int ids[] = {3, 2, 55};
    EXPECT_EQ(Node("/Iptc/Application/DateCreated"), server.FindNodeByIdsV(3, ids));
    UINT32 id = 0x0202829D;
    // Shifts and masks split a packed tag id back into the three ids.
    EXPECT_EQ(Node("/Exif/Photo/FNumber"),
              server.FindNodeByIds(3, id >> 24, (id >> 16) & 0xFF, id & 0xFFFF));
    // By one id of any level: ids that name no node.
    for (UINT32 none : {0u, 0x63u, 0x0263u, 0x02630001u, 0x0202FFFFu, 0xFFFFFFFFu})
        EXPECT_EQ(nullptr, server.FindNodeById(none)) << std::hex << none;
}

TEST_F(RegistryServer, StackAfterBuilding)
{
    // After building, only the root is left on the stack, and the iterator over it starts at the
    // File group.
    EXPECT_EQ(server.GetRoot(), server.GetCurrentContainer());
    EXPECT_EQ(server.GetRoot(), server.FindNodeByPath("/"));
    CTagsRegNodeIterator groups(server.GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNode));
    EXPECT_STREQ("File", groups.GetNode()->GetName());
}

TEST(RegistryBuilder, PushAddPop)
{
    CTagsRegistryServer server;
    // AddContainer adds under the current container but leaves the stack as it was, so a container
    // must be pushed before children go into it.
    CTagsRegNodeContainer* group = server.AddContainer(2, "Exif");
    EXPECT_EQ(server.GetRoot(), server.GetCurrentContainer());  // adding does not push
    server.PushContainer(group);
    CTagsRegNodeContainer* photo = server.AddContainer(2, "Photo", "Exif sub-IFD");
    server.PushContainer(photo);
    CTagsRegNodeTag* a = server.AddTag(0x829A, "ExposureTime", 5, 0, 0, 1);
    CTagsRegNodeTag* b = server.AddTag(0x829D, "FNumber", 5, 0, 0, 1);
    CTagsRegNodeEnum* c = server.AddEnumTag(0x8822, "ExposureProgram", 3, 0, 0, 1);
    // PopContainer returns the container it removes, and the one below becomes current.
    EXPECT_EQ(photo, server.PopContainer());
    EXPECT_EQ(group, server.GetCurrentContainer());
    EXPECT_EQ(group, server.PopContainer());
    EXPECT_EQ(server.GetRoot(), server.GetCurrentContainer());

    std::vector<CTagsRegNode*> children;
    for (TavPosition pos = photo->GetFirstChildPosition(); pos; photo->GetNextChildPosition(pos))
        children.push_back(photo->GetChildAt(pos));
    // Children come back in the order added, each with the container as parent, and AddEnumTag
    // makes a node of exactly the enum class.
    EXPECT_EQ((std::vector<CTagsRegNode*>{a, b, c}), children);
    EXPECT_EQ(photo, a->GetParent());
    EXPECT_EQ(CString("Exif sub-IFD"), photo->GetDescription());
    EXPECT_TRUE(c->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeEnum)));
}

TEST(RegistryBuilder, ResetCurrentReplacesOnlyTheTop)
{
    CTagsRegistryServer server;
    CTagsRegNodeContainer* a = server.AddContainer(1, "A");
    CTagsRegNodeContainer* b = server.AddContainer(2, "B");
    CTagsRegNodeContainer* c = server.AddContainer(3, "C");
    server.PushContainer(a);
    server.PushContainer(b);
    // ResetCurrent swaps the top, b, for c without changing the depth, so the pops give c, then a,
    // then the root.
    server.ResetCurrent(c);
    EXPECT_EQ(c, server.PopContainer());
    EXPECT_EQ(a, server.PopContainer());
    EXPECT_EQ(server.GetRoot(), server.PopContainer());
}

TEST(RegistryBuilder, EmptyStackRaisesFailure)
{
    CTagsRegistryServer server;
    // The first pop takes the root and empties the stack, and each builder or stack call after it
    // throws.
    EXPECT_EQ(server.GetRoot(), server.PopContainer());
    EXPECT_THROW(server.AddTag(1, "Orphan", 2, 0, 0, 0), CTavException);
    EXPECT_THROW(server.AddContainer(1, "Orphan"), CTavException);
    EXPECT_THROW(server.AddEnumTag(1, "Orphan", 3, 0, 0, 0), CTavException);
    EXPECT_THROW(server.PopContainer(), CTavException);
    EXPECT_THROW(server.GetCurrentContainer(), CTavException);
    EXPECT_THROW(server.ResetCurrent(server.GetRoot()), CTavException);
    try {
        server.PopContainer();
    } catch (const CTavException& e) {
        EXPECT_EQ(E_FAIL, e.GetCode());
    }
    // Lookups do not raise: a relative path has no container to start from.
    EXPECT_EQ(nullptr, server.FindNodeByPath("Exif"));
    EXPECT_EQ(server.GetRoot(), server.FindNodeByPath("/"));
    // Pushing the root again lets adding work again.
    server.PushContainer(server.GetRoot());
    EXPECT_NE(nullptr, server.AddTag(1, "Fine", 2, 0, 0, 0));
}

TEST(RegistryBuilder, OnlyContainersGoOnTheStack)
{
    CTagsRegistryServer server;
    // Added under the root, which starts on the stack.
    CTagsRegNodeTag* tag = server.AddTag(1, "Tag", 2, 0, 0, 0);
    // A tag or null cannot be pushed or set as current; each try throws and leaves the root
    // current.
    EXPECT_THROW(server.PushContainer(tag), CTavException);
    EXPECT_THROW(server.PushContainer(nullptr), CTavException);
    EXPECT_THROW(server.ResetCurrent(tag), CTavException);
    EXPECT_EQ(server.GetRoot(), server.GetCurrentContainer());
}

TEST(RegistryAccessor, SetByConstructionClearedByDestruction)
{
    // GetInstance is null while no server exists; constructing a server sets it and destroying
    // that server clears it.
    EXPECT_EQ(nullptr, CTagsRegistryServer::GetInstance());
    {
        CTagsRegistryServer server;
        EXPECT_EQ(&server, CTagsRegistryServer::GetInstance());
    }
    EXPECT_EQ(nullptr, CTagsRegistryServer::GetInstance());
}

TEST(RegistryAccessor, ClearedOnlyByTheServerThatSetIt)
{
    // The server constructed last holds the accessor; deleting an earlier one does not clear it.
    auto* first = new CTagsRegistryServer;
    {
        CTagsRegistryServer second;
        EXPECT_EQ(&second, CTagsRegistryServer::GetInstance());
        // The server the accessor no longer names leaves it alone.
        delete first;
        EXPECT_EQ(&second, CTagsRegistryServer::GetInstance());
    }
    // Once the second server is gone the accessor is null, though the first was created before it.
    EXPECT_EQ(nullptr, CTagsRegistryServer::GetInstance());
}

}  // namespace
