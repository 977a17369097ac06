/*
 * Tests the node tree of the tags registry: child lookup by name and number, copied names and
 * descriptions, tag fields, runtime class checks, child positions, and the pre-order iterator
 * filtered by runtime class. Each fixture test builds the registry in SetUp and reaches nodes
 * through the server's FindNodeByPath or the Container helper, which also checks that the node is
 * exactly a container. Walk drives an iterator by calling IsValid, GetNode and Next in that order.
 * The last test shows that a node held by pointer outlives the server: it keeps its own children
 * while its parent link is cleared.
 */
#include "metadata/registry/tags_registry_server.h"
#include "registry_fixture.h"

#include "support/gtest.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace TAVLib;

namespace {

class RegistryNodes : public testing::Test {
protected:
    void SetUp() override { BuildFixtureRegistry(server); }

    // Uses IsExactClass rather than IsKindOf, so a tag or enum at the path fails the check; the
    // pointer is cast and returned either way.
    CTagsRegNodeContainer* Container(const char* path)
    {
        CTagsRegNode* node = server.FindNodeByPath(path);
        EXPECT_TRUE(node && node->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeContainer))) << path;
        return static_cast<CTagsRegNodeContainer*>(node);
    }

    // The names the iterator stands on, in order, until Next reports the end.
    static std::vector<std::string> Walk(CTagsRegNodeIterator& it)
    {
        std::vector<std::string> names;
        // The loop must test IsValid and not Next's result, because Next after the end starts the
        // walk over instead of staying at the end.
        for (; it.IsValid(); it.Next())
            names.push_back(it.GetNode()->GetName());
        return names;
    }

    CTagsRegistryServer server;
};

TEST_F(RegistryNodes, ChildrenByNameAndNumber)
{
    CTagsRegNodeContainer* exif = Container("/Exif");
    CTagsRegNode* photo = exif->GetChildByName("Photo");
    ASSERT_NE(nullptr, photo);
    // Photo's id is 2, and the same number finds it through GetChildById.
    EXPECT_EQ(2, photo->GetId());
    EXPECT_EQ(photo, exif->GetChildById(2));
    // "." and ".." resolve to the container itself and to its parent, and the root has no parent,
    // so ".." gives null there. Names match case-sensitively, and the empty name matches nothing.
    EXPECT_EQ(exif, exif->GetChildByName("."));
    EXPECT_EQ(server.GetRoot(), exif->GetChildByName(".."));
    EXPECT_EQ(nullptr, server.GetRoot()->GetChildByName(".."));
    EXPECT_EQ(nullptr, exif->GetChildByName("photo"));
    EXPECT_EQ(nullptr, exif->GetChildByName(""));
    EXPECT_EQ(nullptr, exif->GetChildById(99));
    EXPECT_EQ(exif, photo->GetParent());
}

TEST_F(RegistryNodes, NamesAndDescriptionsAreCopies)
{
    // The fixture hands every name out of one reused buffer.
    EXPECT_STREQ("FNumber", server.FindNodeByPath("/Exif/Photo/FNumber")->GetName());
    // A path segment of 1 is read as a number and finds the schema with that id, whose name
    // contains spaces.
    EXPECT_STREQ("Dublin Core Schema", server.FindNodeByPath("/Xmp/1")->GetName());

    char name[] = "Scratch";
    char description[] = "First words";
    server.PushContainer(Container("/Exif/Iop"));
    CTagsRegNodeTag* tag = server.AddTag(0x0001, name, 2, 0, 0, 0, description);
    server.PopContainer();
    // Changing the caller's arrays after AddTag leaves the tag's name and description as they
    // were, and lookup goes by the stored name only.
    name[0] = 'X';
    description[0] = 'X';
    EXPECT_STREQ("Scratch", tag->GetName());
    EXPECT_EQ(CString("First words"), tag->GetDescription());
    EXPECT_EQ(tag, Container("/Exif/Iop")->GetChildByName("Scratch"));
    EXPECT_EQ(nullptr, Container("/Exif/Iop")->GetChildByName("Xcratch"));
}

TEST_F(RegistryNodes, TitleAndDescription)
{
    CTagsRegNode* fnumber = server.FindNodeByPath("/Exif/Photo/FNumber");
    // A node's title starts empty, and a group has no description; setting an empty description
    // clears it.
    EXPECT_TRUE(fnumber->GetTitle().IsEmpty());
    EXPECT_EQ(CString("The F number."), fnumber->GetDescription());
    EXPECT_TRUE(server.FindNodeByPath("/Exif")->GetDescription().IsEmpty());
    fnumber->SetTitle("Aperture number");
    fnumber->SetDescription("");
    EXPECT_EQ(CString("Aperture number"), fnumber->GetTitle());
    EXPECT_TRUE(fnumber->GetDescription().IsEmpty());
}

TEST_F(RegistryNodes, TagFields)
{
    auto* rows = static_cast<CTagsRegNodeTag*>(server.FindNodeByPath("/Exif/Image/RowsPerStrip"));
    // The getters return the fields the tag was added with; this tag's minimum and maximum counts
    // are both 8.
    EXPECT_EQ(4, rows->GetType());
    EXPECT_EQ(0, rows->GetFlags());
    EXPECT_EQ(8, rows->GetMinCount());
    EXPECT_EQ(8, rows->GetMaxCount());
    auto* keywords = static_cast<CTagsRegNodeTag*>(server.FindNodeByPath("/Iptc/Application/Keywords"));
    EXPECT_EQ(2, keywords->GetFlags());
    // A tag with no converter set reports a null display converter.
    EXPECT_EQ(nullptr, keywords->GetDisplayConverter());
}

TEST_F(RegistryNodes, KindsOfNodes)
{
    CTagsRegNode* orientation = server.FindNodeByPath("/Exif/Image/Orientation");
    // IsKindOf follows the class chain up to the reference-counted base, while IsExactClass
    // matches only the most derived class, whose m_className includes the namespace.
    EXPECT_TRUE(orientation->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeEnum)));
    EXPECT_TRUE(orientation->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeTag)));
    EXPECT_TRUE(orientation->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNode)));
    EXPECT_TRUE(orientation->IsKindOf(TAV_RUNTIME_CLASS(CTavRefCounted)));
    EXPECT_FALSE(orientation->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeContainer)));
    EXPECT_TRUE(orientation->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeEnum)));
    EXPECT_FALSE(orientation->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeTag)));
    EXPECT_STREQ("TAVLib::CTagsRegNodeEnum", orientation->GetRuntimeClass()->m_className);
    EXPECT_STREQ("TAVLib::CTagsRegNodeContainer", server.GetRoot()->GetRuntimeClass()->m_className);
}

TEST_F(RegistryNodes, ChildPositions)
{
    CTagsRegNodeContainer* gps = Container("/Exif/Gps");
    std::vector<std::string> names;
    // GetNextChildPosition moves pos in place and leaves it at zero after the last child, which
    // ends the loop; children come in the order they were added.
    for (TavPosition pos = gps->GetFirstChildPosition(); pos; gps->GetNextChildPosition(pos))
        names.push_back(gps->GetChildAt(pos)->GetName());
    EXPECT_EQ((std::vector<std::string>{"VersionID", "Latitude", "Longitude", "TimeStamp",
                                        "DestLatitude", "DestLongitude"}),
              names);

    CTagsRegNodeContainer* iop = Container("/Exif/Iop");
    // An empty container's first position is 0. GetChildAt throws CTavException with E_FAIL for
    // position 0 on any container, empty or not, and for an out-of-range position such as 99.
    EXPECT_EQ(0u, iop->GetFirstChildPosition());
    EXPECT_THROW(iop->GetChildAt(0), CTavException);
    try {
        gps->GetChildAt(0);
        FAIL() << "no exception";
    } catch (const CTavException& e) {
        EXPECT_EQ(E_FAIL, e.GetCode());
    }
    EXPECT_THROW(gps->GetChildAt(99), CTavException);
}

TEST_F(RegistryNodes, RepeatedKeysIndexTheLaterChild)
{
    CTagsRegNodeContainer* iop = Container("/Exif/Iop");
    server.PushContainer(iop);
    // Three tags in order: the second repeats the first one's name, and the third repeats its
    // number.
    CTagsRegNodeTag* first = server.AddTag(1, "Index", 2, 0, 0, 0);
    CTagsRegNodeTag* sameName = server.AddTag(2, "Index", 2, 0, 0, 0);
    CTagsRegNodeTag* sameNumber = server.AddTag(1, "Other", 2, 0, 0, 0);
    server.PopContainer();
    // Name and number lookups each return the latest child with that key, yet all three stay
    // children, and position order still begins with the first.
    EXPECT_EQ(sameName, iop->GetChildByName("Index"));
    EXPECT_EQ(sameNumber, iop->GetChildById(1));
    int count = 0;
    for (TavPosition pos = iop->GetFirstChildPosition(); pos; iop->GetNextChildPosition(pos))
        ++count;
    EXPECT_EQ(3, count);
    EXPECT_EQ(first, iop->GetChildAt(iop->GetFirstChildPosition()));
}

TEST_F(RegistryNodes, IteratorTagsInRegistrationOrder)
{
    // Only tags below /Exif are reported, in pre-order: containers are passed over, but their
    // children are still visited.
    CTagsRegNodeIterator it(server.FindNodeByPath("/Exif"), TAV_RUNTIME_CLASS(CTagsRegNodeTag));
    EXPECT_EQ((std::vector<std::string>{
                  "NewSubfileType", "ImageWidth", "Make", "Orientation", "RowsPerStrip", "DateTime",
                  "ExposureTime", "FNumber", "ExifVersion", "DateTimeOriginal",
                  "DateTimeDigitized", "ShutterSpeed", "UserComment", "PixelXDimension",
                  "VersionID", "Latitude", "Longitude", "TimeStamp", "DestLatitude",
                  "DestLongitude", "0x0002", "0x000a", "FlashExposureComp", "0x2000"}),
              Walk(it));
}

TEST_F(RegistryNodes, IteratorEveryNodeInPreOrder)
{
    CTagsRegNodeIterator it(server.GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNode));
    std::vector<std::string> names = Walk(it);
    // The 47 nodes below the root, with the root itself not included; each container comes before
    // its children.
    ASSERT_EQ(47u, names.size());
    EXPECT_EQ((std::vector<std::string>{"File", "Main", "FileName", "FileSize", "FileDateTime",
                                        "Exif", "Image", "NewSubfileType"}),
              std::vector<std::string>(names.begin(), names.begin() + 8));
    // The empty Iop container is met, then the walk goes on with its next sibling.
    auto iop = std::find(names.begin(), names.end(), "Iop");
    ASSERT_NE(names.end(), iop);
    EXPECT_EQ("Nikon3", *(iop + 1));
    // The walk ends with the Xmp group, its Dublin Core schema and that schema's tags, then a
    // second Iptc container under Xmp, whose tags close the list.
    EXPECT_EQ((std::vector<std::string>{"Xmp", "Dublin Core Schema", "Contributor", "Coverage",
                                        "Iptc", "Contact Info-Postal Code",
                                        "Contact Info-State/Province"}),
              std::vector<std::string>(names.end() - 7, names.end()));
}

TEST_F(RegistryNodes, IteratorContainersOnly)
{
    CTagsRegNodeIterator it(server.GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNodeContainer));
    // Iptc appears twice, once as a top-level group and once under Xmp.
    EXPECT_EQ((std::vector<std::string>{"File", "Main", "Exif", "Image", "Photo", "Gps", "Iop",
                                        "Nikon3", "Iptc", "Application", "Xmp",
                                        "Dublin Core Schema", "Iptc"}),
              Walk(it));
    CTagsRegNodeIterator enums(server.GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNodeEnum));
    // Orientation is the only enum node reached from the root.
    EXPECT_EQ((std::vector<std::string>{"Orientation"}), Walk(enums));
}

TEST_F(RegistryNodes, IteratorStartsAgainAfterTheEnd)
{
    CTagsRegNodeIterator it(server.FindNodeByPath("/Iptc"), TAV_RUNTIME_CLASS(CTagsRegNodeTag));
    ASSERT_TRUE(it.IsValid());
    EXPECT_STREQ("Keywords", it.GetNode()->GetName());
    // Next returns the new current node. After the last tag it returns null, the iterator turns
    // invalid and GetNode throws, and one more Next starts again from the first match.
    EXPECT_STREQ("DateCreated", it.Next()->GetName());
    EXPECT_STREQ("TimeCreated", it.Next()->GetName());
    EXPECT_EQ(nullptr, it.Next());
    EXPECT_FALSE(it.IsValid());
    EXPECT_THROW(it.GetNode(), CTavException);
    EXPECT_STREQ("Keywords", it.Next()->GetName());
    EXPECT_TRUE(it.IsValid());
}

TEST_F(RegistryNodes, IteratorWithoutAContainerStandsOnNothing)
{
    // An empty container, a null start node and a tag as start node each give an iterator that is
    // invalid from the start, and Next returns null instead of starting over.
    CTagsRegNodeIterator empty(server.FindNodeByPath("/Exif/Iop"), TAV_RUNTIME_CLASS(CTagsRegNode));
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(nullptr, empty.Next());

    CTagsRegNodeIterator none(nullptr, TAV_RUNTIME_CLASS(CTagsRegNode));
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(nullptr, none.Next());
    EXPECT_THROW(none.GetNode(), CTavException);

    CTagsRegNodeIterator tag(server.FindNodeByPath("/Exif/Photo/FNumber"),
                             TAV_RUNTIME_CLASS(CTagsRegNode));
    EXPECT_FALSE(tag.IsValid());
    EXPECT_EQ(nullptr, tag.Next());
    EXPECT_FALSE(tag.IsValid());
    EXPECT_THROW(tag.GetNode(), CTavException);
}

TEST(RegistryNodeLifetime, TreeOutlivedByAHeldNode)
{
    // CTagsRegNodePtr holds a reference on the node, so Photo survives the server going out of
    // scope.
    CTagsRegNodePtr held;
    {
        CTagsRegistryServer server;
        BuildFixtureRegistry(server);
        held.Set(server.FindNodeByPath("/Exif/Photo"));
        EXPECT_NE(nullptr, held->GetParent());
    }
    // The Exif group is gone: the held container no longer points at it.
    EXPECT_EQ(nullptr, held->GetParent());
    auto* photo = static_cast<CTagsRegNodeContainer*>(held.Get());
    // The held container still owns its children, they still point back at it, and a new iterator
    // over it starts at its first child.
    EXPECT_STREQ("FNumber", photo->GetChildById(0x829D)->GetName());
    EXPECT_EQ(photo, photo->GetChildById(0x829D)->GetParent());
    CTagsRegNodeIterator it(photo, TAV_RUNTIME_CLASS(CTagsRegNode));
    EXPECT_STREQ("ExposureTime", it.GetNode()->GetName());
}

}  // namespace
