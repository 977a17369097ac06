/*
 * Checks how CreateValueForTag picks a value class and a starting element count for a tag id,
 * against the registry that BuildFixtureRegistry fills for each fixture test. A path is first
 * turned into an id through the fixture's server, and the made value is then checked for its exact
 * runtime class, count and reference count. Further tests cover zero-filled starting elements, ids
 * with no tag definition, special classes bound to whole ids, the absence of any registry
 * instance, and a datum's own type code overriding the definition's. The last test fills made
 * values from little-endian bytes, as the image reader does.
 */
#include "metadata/registry/tag_value_factory.h"
#include "metadata/registry/tags_registry_server.h"
#include "registry_fixture.h"
#include "value_builders.h"

#include "support/gtest.h"

using namespace TAVLib;

namespace {

// Each test gets its own fixture object, so the containers and tags one test adds to the server
// are not seen by the others.
class TagValueFactory : public testing::Test {
protected:
    // SetUp runs before each test body, so every id that Id resolves comes from a fully built
    // fixture registry.
    void SetUp() override { BuildFixtureRegistry(server); }

    UINT32 Id(const char* path) { return server.GetTagIdFromPath(path); }

    CTagsRegistryServer server;
};

// One expected result of the factory for a tag named by its path.
struct FactoryCase {
    const char* path;
    const CTavRuntimeClass* cls;
    // The element count the new value reports before any data is read; 0 means the value starts
    // empty.
    int count;
};

TEST_F(TagValueFactory, ClassByDefinition)
{
    const FactoryCase cases[] = {
        {"/Exif/Image/DateTime", TAV_RUNTIME_CLASS(CTavVarExifDateTime), 19},
        {"/Exif/Photo/DateTimeOriginal", TAV_RUNTIME_CLASS(CTavVarExifDateTime), 19},
        {"/Exif/Photo/DateTimeDigitized", TAV_RUNTIME_CLASS(CTavVarExifDateTime), 19},
        {"/Exif/Image/Make", TAV_RUNTIME_CLASS(CTavVarAscii), 0},
        {"/Exif/Gps/Latitude", TAV_RUNTIME_CLASS(CTavVarExifGpsCoord), 0},
        {"/Exif/Gps/Longitude", TAV_RUNTIME_CLASS(CTavVarExifGpsCoord), 0},
        {"/Exif/Gps/DestLatitude", TAV_RUNTIME_CLASS(CTavVarExifGpsCoord), 0},
        {"/Exif/Gps/DestLongitude", TAV_RUNTIME_CLASS(CTavVarExifGpsCoord), 0},
        {"/Exif/Gps/TimeStamp", TAV_RUNTIME_CLASS(CTavVarRational), 3},
        {"/Exif/Photo/FNumber", TAV_RUNTIME_CLASS(CTavVarRational), 0},
        {"/Exif/Photo/ShutterSpeed", TAV_RUNTIME_CLASS(CTavVarSRational), 0},
        {"/Exif/Photo/UserComment", TAV_RUNTIME_CLASS(CTavVarExifComment), 8},
        {"/Exif/Photo/ExifVersion", TAV_RUNTIME_CLASS(CTavVarUndefined), 4},
        {"/Exif/Gps/VersionID", TAV_RUNTIME_CLASS(CTavVarByte), 4},
        {"/Exif/Image/RowsPerStrip", TAV_RUNTIME_CLASS(CTavVarLong), 8},
        {"/Exif/Image/Orientation", TAV_RUNTIME_CLASS(CTavVarShort), 0},
        {"/Exif/Nikon3/FlashExposureComp", TAV_RUNTIME_CLASS(CTavVarLong), 0},
        {"/File/Main/FileSize", TAV_RUNTIME_CLASS(CTavVarLong), 1},
        {"/File/Main/FileDateTime", TAV_RUNTIME_CLASS(CTavVarSysDateTime), 1},
        {"/Iptc/Application/DateCreated", TAV_RUNTIME_CLASS(CTavVarIptcDate), 1},
        {"/Iptc/Application/TimeCreated", TAV_RUNTIME_CLASS(CTavVarIptcTime), 1},
        {"/Xmp/Dublin Core Schema/Contributor", TAV_RUNTIME_CLASS(CTavVarXmpArray), 0},
        {"/Xmp/Dublin Core Schema/Coverage", TAV_RUNTIME_CLASS(CTavVarXmpText), 0},
    };
    // The cases cover tags whose definition names a special class, such as Exif date-times, GPS
    // coordinates and comments, next to tags that get the plain class of their type code.
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.path);
        CTavVarPtr value = CreateValueForTag(Id(c.path));
        // ASSERT ends the test on a null value, because the two checks after it dereference the
        // value.
        ASSERT_TRUE(value.IsNotNull());
        // IsExactClass rejects subclasses, so a plain CTavVarAscii for a date-time tag fails here
        // even if a special class derives from it.
        EXPECT_TRUE(value->IsExactClass(c.cls)) << value->GetRuntimeClass()->m_className;
        EXPECT_EQ(c.count, value->GetCount());
        // A reference count of 1 means the returned pointer holds the only reference to the new
        // value.
        EXPECT_EQ(1, value->GetRefCount());
    }
}

TEST_F(TagValueFactory, ElementsStartAtZero)
{
    // RowsPerStrip starts with 8 elements, as ClassByDefinition checks; each must read back as 0.
    CTavVarPtr rows = CreateValueForTag(Id("/Exif/Image/RowsPerStrip"));
    for (int i = 0; i < 8; ++i) {
        int element = -1;
        EXPECT_TRUE(rows->GetElement(element, i));
        EXPECT_EQ(0, element);
    }
    CTavVarPtr stamp = CreateValueForTag(Id("/Exif/Gps/TimeStamp"));
    // The static_cast relies on ClassByDefinition having shown that this tag's value is exactly
    // CTavVarRational.
    auto* rationals = static_cast<CTavVarRational*>(stamp.Get());
    for (int i = 0; i < 3; ++i) {
        // Each of the 3 starting rationals is 0/1, not 0/0.
        EXPECT_EQ(0u, rationals->GetRational(i).m_numerator);
        EXPECT_EQ(1u, rationals->GetRational(i).m_denominator);
    }
}

TEST_F(TagValueFactory, NothingForIdsWithoutADefinition)
{
    // Container and group ids carry no tag definition, so the factory gives a null pointer for
    // them.
    EXPECT_FALSE(CreateValueForTag(0x0202).IsNotNull());       // a container
    EXPECT_FALSE(CreateValueForTag(2).IsNotNull());            // a group
    EXPECT_FALSE(CreateValueForTag(0).IsNotNull());
    EXPECT_FALSE(CreateValueForTag(0x0202FFFF).IsNotNull());   // not defined
    EXPECT_FALSE(CreateValueForTag(0xFFFFFFFF).IsNotNull());
    // A datum type code does not make up for a missing definition: the factory still gives
    // nothing.
    EXPECT_FALSE(CreateValueForTag(0x0202FFFF, CTavVarType(tavUShort)).IsNotNull());
    EXPECT_FALSE(CreateValueForTag(0x0202, CTavVarType(tavUShort)).IsNotNull());
}

TEST_F(TagValueFactory, SpecialClassesGoByTheWholeId)
{
    // Each PushContainer is matched by a PopContainer below, so the tags are added into the new
    // container 6 under /Exif and their ids read 0x0206xxxx.
    server.PushContainer(server.FindNodeByPath("/Exif"));
    server.PushContainer(server.AddContainer(6, "Image2"));
    // These tag numbers repeat those of DateTime, Latitude and UserComment elsewhere in the
    // registry; with type codes 2, 5 and 7 they get the plain classes, so special classes follow
    // the whole id and not the tag number alone.
    server.AddTag(0x0132, "DateTime", 2, 0, 0, 20);
    server.AddTag(0x0002, "Latitude", 5, 0, 0, 3);
    server.AddTag(0x9286, "UserComment", 7, 0, 0, 0);
    server.AddTag(0x0006, "Odd", 6, 0, 0, 0);
    server.PopContainer();
    server.PopContainer();
    EXPECT_TRUE(CreateValueForTag(0x02060132)->IsExactClass(TAV_RUNTIME_CLASS(CTavVarAscii)));
    EXPECT_TRUE(CreateValueForTag(0x02060002)->IsExactClass(TAV_RUNTIME_CLASS(CTavVarRational)));
    EXPECT_TRUE(CreateValueForTag(0x02069286)->IsExactClass(TAV_RUNTIME_CLASS(CTavVarUndefined)));
    // A type code without a class gives nothing.
    EXPECT_FALSE(CreateValueForTag(0x02060006).IsNotNull());
}

TEST(TagValueFactoryWithoutRegistry, GivesNothing)
{
    // This test has no fixture, so no server exists and GetInstance returns null; the factory then
    // returns null with or without a datum type.
    ASSERT_EQ(nullptr, CTagsRegistryServer::GetInstance());
    EXPECT_FALSE(CreateValueForTag(0x0202829D).IsNotNull());
    EXPECT_FALSE(CreateValueForTag(0x0202829D, CTavVarType(tavURational)).IsNotNull());
}

// fileType is the type code of the datum as found in the file, passed to the factory as a
// CTavVarType.
struct FileTypeCase {
    const char* path;
    WORD fileType;
    const CTavRuntimeClass* cls;
    int count;
};

TEST_F(TagValueFactory, DatumTypeDecidesWhenItDiffers)
{
    // Rows read as: the datum code equal to the definition's keeps the definition's class and
    // count; a different code with a class of its own gets that plain class and the definition's
    // minimum count, e.g. RowsPerStrip as tavUShort gives CTavVarShort with 8; codes 0, 6, 8 and
    // 14 have no class of their own here, so the definition's class is kept.
    const FileTypeCase cases[] = {
        // The same code: the definition's classes, special ones included.
        {"/Exif/Image/DateTime", tavAscii, TAV_RUNTIME_CLASS(CTavVarExifDateTime), 19},
        {"/Exif/Gps/Latitude", tavURational, TAV_RUNTIME_CLASS(CTavVarExifGpsCoord), 0},
        {"/Exif/Photo/UserComment", tavUndefined, TAV_RUNTIME_CLASS(CTavVarExifComment), 8},
        {"/Exif/Image/Orientation", tavUShort, TAV_RUNTIME_CLASS(CTavVarShort), 0},
        {"/Exif/Image/RowsPerStrip", tavULong, TAV_RUNTIME_CLASS(CTavVarLong), 8},
        {"/Iptc/Application/DateCreated", tavIptcDate, TAV_RUNTIME_CLASS(CTavVarIptcDate), 1},
        // Another code: the datum's plain class, with the definition's minimum count.
        {"/Exif/Image/ImageWidth", tavULong, TAV_RUNTIME_CLASS(CTavVarLong), 0},
        {"/Exif/Photo/PixelXDimension", tavULong, TAV_RUNTIME_CLASS(CTavVarLong), 0},
        {"/Exif/Image/RowsPerStrip", tavUShort, TAV_RUNTIME_CLASS(CTavVarShort), 8},
        {"/Exif/Nikon3/FlashExposureComp", tavSLong, TAV_RUNTIME_CLASS(CTavVarSLong), 0},
        {"/Exif/Image/DateTime", tavUndefined, TAV_RUNTIME_CLASS(CTavVarUndefined), 0},
        {"/Exif/Gps/Latitude", tavSRational, TAV_RUNTIME_CLASS(CTavVarSRational), 0},
        {"/Exif/Photo/UserComment", tavAscii, TAV_RUNTIME_CLASS(CTavVarAscii), 0},
        {"/Iptc/Application/DateCreated", tavAscii, TAV_RUNTIME_CLASS(CTavVarAscii), 8},
        {"/Exif/Gps/TimeStamp", tavSRational, TAV_RUNTIME_CLASS(CTavVarSRational), 3},
        // A datum code without a class of its own: the definition's class.
        {"/Exif/Image/ImageWidth", 8, TAV_RUNTIME_CLASS(CTavVarShort), 0},
        {"/Exif/Image/ImageWidth", 6, TAV_RUNTIME_CLASS(CTavVarShort), 0},
        {"/Exif/Image/ImageWidth", 0, TAV_RUNTIME_CLASS(CTavVarShort), 0},
        {"/Exif/Image/DateTime", 14, TAV_RUNTIME_CLASS(CTavVarExifDateTime), 19},
    };
    for (const FileTypeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << " as " << c.fileType);
        CTavVarPtr value = CreateValueForTag(Id(c.path), CTavVarType(c.fileType));
        ASSERT_TRUE(value.IsNotNull());
        EXPECT_TRUE(value->IsExactClass(c.cls)) << value->GetRuntimeClass()->m_className;
        EXPECT_EQ(c.count, value->GetCount());
    }
}

// What the file holds survives the reading: the value is made for the datum's type and then
// filled from the datum's bytes, as the image reader does.
TEST_F(TagValueFactory, DatumKeepsWhatTheFileHolds)
{
    // The lambda makes the value for the datum's type, then fills it from the bytes with the given
    // count in little-endian order, and returns it for the checks.
    auto read = [&](const char* path, WORD type, std::vector<BYTE> bytes, int count) {
        CTavVarPtr value = CreateValueForTag(Id(path), CTavVarType(type));
        EXPECT_TRUE(value->FromBytes(bytes.data(), bytes.size(), count, TavLittleEndian));
        return value;
    };
    int element = 0;

    // Bytes 00 2C 01 00 read little-endian give 0x00012C00 = 65536 + 11264 = 76800.
    CTavVarPtr width = read("/Exif/Image/ImageWidth", tavULong, {0x00, 0x2C, 0x01, 0x00}, 1);
    ASSERT_TRUE(width->GetElement(element, 0));
    EXPECT_EQ(76800, element);

    // Bytes 01 00 01 00 give 0x00010001; this holds only because the value was made for tavULong,
    // since a 16-bit class could not keep the upper half.
    CTavVarPtr subfile = read("/Exif/Image/NewSubfileType", tavULong, {0x01, 0x00, 0x01, 0x00}, 1);
    ASSERT_TRUE(subfile->GetElement(element, 0));
    EXPECT_EQ(0x00010001, element);

    // Bytes FA FF FF FF give 0xFFFFFFFA, which as a signed 32-bit value is -6.
    CTavVarPtr comp = read("/Exif/Nikon3/FlashExposureComp", tavSLong, {0xFA, 0xFF, 0xFF, 0xFF}, 1);
    CString text;
    ASSERT_TRUE(comp->ToString(text, 0));
    EXPECT_EQ(CString("-6"), text);
}

}  // namespace
