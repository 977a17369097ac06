/*
 * Exercises the CTavLibrary front object. Its constructor runs the registry builders for the File,
 * Exif, Iptc and Xmp groups, and the object answers names, titles, descriptions, types, flags and
 * display texts by tag id. Ids pack group, container and tag number: /Exif is 2, /Exif/Photo is
 * 0x0202 and /Exif/Photo/FocalLength is 0x0202920A. Tags the registry lacks fall back to Exiv2's
 * names, descriptions and printers, or to "Unknown tag [...]" texts. Further tests check the
 * instance pointers set while a front object lives, their clearing when a builder throws, repeated
 * builds, and the claim on the creating thread.
 */
#include "metadata/registry/converters.h"
#include "metadata/registry/exiv2_dictionary.h"
#include "metadata/registry/registry_builders.h"
#include "metadata/registry/tav_library.h"
#include "metadata/registry/xmp_schema_maps.h"
#include "value_builders.h"

#include "support/gtest.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace TAVLib;

namespace {

// The dependency translates its texts after the locale; the expectations are its English ones.
class EnglishDependencyTexts : public testing::Environment {
public:
    // Runs once before the first test. The final 1 overwrites any LANGUAGE value already set in
    // the environment.
    void SetUp() override { setenv("LANGUAGE", "en", 1); }
};
// gtest takes ownership of the environment. Assigning the result to a namespace-scope constant
// registers it during static initialisation, before the tests run.
testing::Environment* const kEnglish =
    testing::AddGlobalTestEnvironment(new EnglishDependencyTexts);

// Packs each element with PutULong and builds a CTavVarLong whose element count equals the number
// of elements given.
CTavVarPtr Longs(std::initializer_list<DWORD> elements)
{
    std::vector<BYTE> bytes;
    for (DWORD e : elements)
        PutULong(bytes, e);
    return ValueFromBytes<CTavVarLong>(bytes, static_cast<int>(elements.size()));
}

// Appends a terminating zero and counts it as an element, so Ascii("S") holds two bytes.
CTavVarPtr Ascii(const char* text)
{
    std::string s(text);
    std::vector<BYTE> bytes(s.begin(), s.end());
    bytes.push_back(0);
    return ValueFromBytes<CTavVarAscii>(bytes, static_cast<int>(bytes.size()));
}

typedef std::pair<long long, long long> R;

// A tag's value and the text the library shows for it.
struct DisplayCase {
    UINT32 id;
    CTavVarPtr value;
    const char* text;
};

// Each TEST_F gets its own fresh CTavLibrary, so changes such as a SetTitle call do not carry into
// other tests.
class Library : public testing::Test {
protected:
    // Returns 0 when the path does not resolve, which the IdsOfPaths cases rely on.
    UINT32 Id(const char* path) const { return library.GetRegistry().GetTagIdFromPath(path); }

    // Taking the array by reference lets N be deduced. Each failure message shows the id in hex.
    template <size_t N>
    void ExpectDisplayTexts(const DisplayCase (&cases)[N]) const
    {
        for (const DisplayCase& c : cases)
            EXPECT_STREQ(c.text, library.FormatTagValue(c.id, c.value)) << std::hex << c.id;
    }

    CTavLibrary library;
};

TEST_F(Library, CountsOfGroupsContainersAndTags)
{
    // Every container in registration order with its number of tags.
    const std::pair<const char*, size_t> containers[] = {
        {"/File/Main", 9},
        {"/Exif/Image", 108}, {"/Exif/Photo", 57}, {"/Exif/Iop", 5}, {"/Exif/Gps", 31},
        {"/Exif/Thumbnail", 38}, {"/Exif/CanonMN", 23}, {"/Exif/CanonCS", 27},
        {"/Exif/CanonSI", 2}, {"/Exif/CanonCF", 15}, {"/Exif/CanonPI", 6}, {"/Exif/CanonPaI", 2},
        {"/Exif/FujifilmMN", 30}, {"/Exif/MinoltaMN", 18}, {"/Exif/Minolta5DCS", 23},
        {"/Exif/Minolta7DCS", 24}, {"/Exif/MinoltaOldCS", 0}, {"/Exif/MinoltaNewCS", 38},
        {"/Exif/Nikon1MN", 10}, {"/Exif/Nikon2MN", 8}, {"/Exif/Nikon3MN", 68},
        {"/Exif/Nikon Preview", 0}, {"/Exif/OlympusMN", 60}, {"/Exif/Olympus2MN", 0},
        {"/Exif/OlympusCsMN", 39}, {"/Exif/OlympusEqMN", 22}, {"/Exif/OlympusRdMN", 13},
        {"/Exif/OlympusRd2MN", 22}, {"/Exif/OlympusIpMN", 47}, {"/Exif/OlympusFiMN", 18},
        {"/Exif/OlympusFe1MN", 1}, {"/Exif/OlympusFe2MN", 0}, {"/Exif/OlympusFe3MN", 0},
        {"/Exif/OlympusFe4MN", 0}, {"/Exif/OlympusFe5MN", 0}, {"/Exif/OlympusFe6MN", 0},
        {"/Exif/OlympusFe7MN", 0}, {"/Exif/OlympusFe8MN", 0}, {"/Exif/OlympusFe9MN", 0},
        {"/Exif/OlympusRiMN", 36}, {"/Exif/PanasonicMN", 41}, {"/Exif/PanasonicRawMN", 22},
        {"/Exif/PentaxMN", 39}, {"/Exif/SigmaMN", 12}, {"/Exif/SonyMN", 9},
        {"/Exif/MakerNote", 2}, {"/Exif/Image2", 0}, {"/Exif/SubImage1", 0},
        {"/Exif/SubImage2", 0}, {"/Exif/SubImage3", 0}, {"/Exif/SubImage4", 0},
        {"/Iptc/Envelope", 15}, {"/Iptc/Application", 57},
        {"/Xmp/Dublin Core Schema", 15}, {"/Xmp/Xmp", 10}, {"/Xmp/Rights Management", 5},
        {"/Xmp/Media Management", 16}, {"/Xmp/Job Information", 1}, {"/Xmp/Text Appearing", 5},
        {"/Xmp/Adobe Dynamic Media Group", 57}, {"/Xmp/Adobe PDF documents", 3},
        {"/Xmp/Adobe Photoshop", 14}, {"/Xmp/Camera Raw Schema", 41}, {"/Xmp/Tiff", 25},
        {"/Xmp/Exif", 78}, {"/Xmp/Additional Exif Properties", 2}, {"/Xmp/Iptc", 14},
        {"/Xmp/DigiKam Photo Management", 1}, {"/Xmp/Microsoft Photo", 9},
    };

    std::vector<std::string> groups;
    std::vector<std::pair<std::string, size_t>> found;
    size_t tags = 0;
    CTagsRegistryServer& registry = library.GetRegistry();
    // The iterator walks every node below the root in tree order, so each container comes just
    // before its own tags. Each tag is therefore counted against the last container seen.
    for (CTagsRegNodeIterator it(registry.GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNode));
         it.IsValid(); it.Next()) {
        CTagsRegNode* node = it.GetNode();
        // The id alone decides whether a node is a group, a container or a tag.
        UINT32 id = CTagsRegistryServer::GetNodeTagId(node);
        if (IsGroupId(id)) {
            groups.push_back(node->GetName());
        } else if (IsContainerId(id)) {
            found.emplace_back(registry.GetNodePath(node).str(), 0);
        } else {
            ASSERT_TRUE(node->IsKindOf(TAV_RUNTIME_CLASS(CTagsRegNodeTag)));
            // A tag met before any container would mean the walk order broke. ASSERT stops the
            // test before back() is called on an empty vector.
            ASSERT_FALSE(found.empty());
            ++found.back().second;
            ++tags;
        }
    }
    EXPECT_EQ((std::vector<std::string>{"File", "Exif", "Iptc", "Xmp"}), groups);
    // The sizes must match before containers[i] is indexed by the positions in found.
    ASSERT_EQ(std::size(containers), found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(containers[i].first, found[i].first);
        EXPECT_EQ(containers[i].second, found[i].second) << found[i].first;
    }
    // The table lists 69 containers, and its counts add up to 1293 tags.
    EXPECT_EQ(69u, found.size());
    EXPECT_EQ(1293u, tags);
    // The builders leave the root as the only current container.
    EXPECT_EQ(registry.GetRoot(), registry.GetCurrentContainer());
}

TEST_F(Library, IdsOfPaths)
{
    // A path resolves only when it matches node names exactly. The trailing tab after "Audio
    // Channel Type" is part of the path, and "/Exif/Photo/0x9204" resolves where ExposureBiasValue
    // gives 0. Group and container paths resolve to their short ids.
    const std::pair<const char*, UINT32> cases[] = {
        {"/File/Main/FileName", 0x01010002},
        {"/Iptc/Envelope/FileName", 0x03010001},
        {"/Iptc/Envelope/ModelVersion", 0x03010000},
        {"/Iptc/Application/Keywords", 0x03020019},
        {"/Exif/Photo/FocalLength", 0x0202920A},
        {"/Exif/Gps/VersionID", 0x02030000},
        {"/Exif/Iop/InteroperabilityIndex", 0x02040001},
        {"/Exif/Thumbnail/Compression", 0x02050103},
        {"/Exif/Photo/ExposureBiasValue", 0},
        {"/Exif/Photo/0x9204", 0x02029204},
        {"/Exif/CanonCS/Macro", 0x020D0001},
        {"/Exif/PanasonicMN/SceneMode", 0x022E8001},
        {"/Exif/OlympusRd2MN/Gradation", 0x02210112},
        {"/Exif/SonyMN/0x9001", 0x02329001},
        {"/Exif/Nikon3MN/AutoBracketRelease", 0x021A008A},
        {"/Exif/OlympusFe1MN/BodyFirmwareVersion", 0x02240100},
        {"/Xmp/Xmp/Label", 0x04020005},
        {"/Xmp/Dublin Core Schema/Contributor", 0x04010000},
        {"/Xmp/Dublin Core Schema/Identifier", 0x04010006},
        {"/Xmp/Rights Management/Web Statement", 0x04030004},
        {"/Xmp/Exif/GPS Destination Distance Refefrence", 0x040C0023},
        {"/Xmp/Adobe Dynamic Media Group/Audio Channel Type\t", 0x04070005},
        {"/Xmp/Microsoft Photo/Rating Percent", 0x04100008},
        {"/Xmp/Adobe Dynamic Media Group/Alternative Time code", 0x04070003},
        {"/Xmp/Adobe Dynamic Media Group/introTime", 0x04070013},
        {"/Xmp/Exif/ISOSpeedRatings", 0x040C0037},
        {"/Xmp/DigiKam Photo Management/TagsList", 0x040F0000},
        {"/Xmp/Iptc/IPTC SubjectCode", 0x040E000D},
        // A "/" in the name: the path does not resolve.
        {"/Xmp/Iptc/Contact Info-State/Province", 0},
        {"/Exif", 0x00000002},
        {"/Exif/Photo", 0x00000202},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, Id(c.first)) << c.first;

    // An id lookup reaches the node whose name contains "/", which the path lookup above could
    // not.
    CTagsRegNode* province = library.FindNodeById(0x040E0004);
    ASSERT_NE(nullptr, province);
    EXPECT_STREQ("Contact Info-State/Province", province->GetName());
    EXPECT_EQ(0x040E0004u, CTagsRegistryServer::GetNodeTagId(province));

    // The name comes back exactly as stored, hexadecimal text included.
    EXPECT_STREQ("0x9001", library.GetTagName(0x02329001));
}

TEST_F(Library, XmpSchemaNameMaps)
{
    // Seeded with 0xFFFF so that a successful lookup visibly overwrites it.
    WORD number = 0xFFFF;
    EXPECT_TRUE(FindXmpPropertyNumber(2, "Thumbnails", number));
    EXPECT_EQ(10, number);
    // Property 10 of schema 2 is in the map but has no registry node.
    EXPECT_EQ(nullptr, library.FindNodeById(0x0402000A));
    EXPECT_TRUE(FindXmpPropertyNumber(1, "contributor", number));
    EXPECT_EQ(0, number);
    // Lookups are case sensitive: "contributor" is found and "Contributor" is not. Schemas 0 and
    // 17 have no map.
    EXPECT_FALSE(FindXmpPropertyNumber(1, "Contributor", number));
    EXPECT_TRUE(FindXmpPropertyNumber(12, "ApertureValue", number));
    EXPECT_EQ(0, number);
    EXPECT_TRUE(FindXmpPropertyNumber(12, "WhiteBalance", number));
    EXPECT_EQ(77, number);
    EXPECT_TRUE(FindXmpPropertyNumber(14, "CiAdrRegion", number));
    EXPECT_EQ(4, number);
    EXPECT_FALSE(FindXmpPropertyNumber(0, "contributor", number));
    EXPECT_FALSE(FindXmpPropertyNumber(17, "contributor", number));

    // A lookup of a missing name leaves the map as it was.
    const CXmpSchemaNameMap* map = GetXmpSchemaNameMap(2);
    ASSERT_NE(nullptr, map);
    // The map size is read before and after a lookup that misses, to catch a lookup that inserts
    // the missing name.
    EXPECT_EQ(11u, map->size());
    EXPECT_FALSE(FindXmpPropertyNumber(2, "NoSuchProperty", number));
    EXPECT_EQ(11u, map->size());

    EXPECT_EQ(1, XmpSchemaOfPrefix("dc"));
    EXPECT_EQ(16, XmpSchemaOfPrefix("MicrosoftPhoto_1_"));
    // Prefix matching is case sensitive too, and an unknown prefix gives schema 0.
    EXPECT_EQ(0, XmpSchemaOfPrefix("DC"));

    // Every map entry with a definition names it, with the type of its list.
    EXPECT_EQ(16, library.GetTagType(0x04010000));
    EXPECT_EQ(15, library.GetTagType(0x04010006));
}

TEST_F(Library, NamesNodesOfEveryLevel)
{
    // GetTagName works for a group id, a container id and a full tag id alike.
    EXPECT_STREQ("Exif", library.GetTagName(2));
    EXPECT_STREQ("Photo", library.GetTagName(0x0202));
    EXPECT_STREQ("FNumber", library.GetTagName(0x0202829D));
    // The title equals the name until SetTitle changes it. The change touches only the title, and
    // the name stays "FNumber".
    EXPECT_STREQ("FNumber", library.GetTagTitle(0x0202829D));
    library.FindNodeById(0x0202829D)->SetTitle("Aperture number");
    EXPECT_STREQ("Aperture number", library.GetTagTitle(0x0202829D));
    EXPECT_STREQ("FNumber", library.GetTagName(0x0202829D));
    EXPECT_STREQ("Byline", library.GetTagTitle(0x03020050));

    EXPECT_EQ(5, library.GetTagType(0x0202829D));
    EXPECT_EQ(0, library.GetTagFlags(0x0202829D));
    EXPECT_EQ(2, library.GetTagType(0x01010002));
    EXPECT_EQ(4, library.GetTagFlags(0x01010002));
    EXPECT_EQ(2, library.GetTagFlags(0x03020019));
    EXPECT_EQ(8, library.GetTagFlags(0x02010111));
    // Not tag ids.
    EXPECT_EQ(0, library.GetTagType(0x0202));
    EXPECT_EQ(0, library.GetTagFlags(0x0202));
    EXPECT_EQ(0, library.GetTagType(2));
    EXPECT_EQ(0, library.GetTagType(0x02029999));
}

TEST_F(Library, DescriptionsOwnOrFromTheDependency)
{
    // The registry's own description wins when it has one; otherwise the text comes from Exiv2.
    // Thumbnail tags, some maker-note tags, group 3 and the Photo container give "". Group ids
    // give their own texts, such as "EXIF metadata".
    const std::pair<UINT32, const char*> cases[] = {
        {0x02010112, "The image orientation viewed in terms of rows and columns."},
        {0x0202829D, "The F number."},
        {0x020F0004, "Exposure Level Increments"},
        {0x02300017, "Metering mode"},
        {0x0210FFFF, ""},
        {0x0205 << 16 | 0x0112, ""},  // Thumbnail tags have none
        {0x020C000A, ""},
        {0x01010002, ""},
        {0x0101, "File main info"},
        {1, "File"},
        {2, "EXIF metadata"},
        {3, ""},
        {0x0202, ""},
        {0x04100008, "Rating Percent."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.second, library.GetTagDescription(c.first)) << std::hex << c.first;

    // Only the start of these texts is checked, since the dependency's text goes on after it. find
    // returns 0 only for a match at position 0.
    std::string keywords = library.GetTagDescription(0x03020019).str();
    EXPECT_EQ(0u, keywords.find("Used to indicate specific information retrieval words.")) << keywords;
    std::string rating = library.GetTagDescription(0x04020009).str();
    EXPECT_EQ(0u, rating.find("A number that indicates a document's status")) << rating;
    // Only checked for being non-empty, since the text comes from the dependency.
    EXPECT_FALSE(library.GetTagDescription(0x021A008A).IsEmpty());
}

TEST_F(Library, EnumerationLabels)
{
    // Enumeration labels are looked up by the value's number, or by its text for ASCII values such
    // as "S". Value 6 shows the same label in the Image and Thumbnail containers. Numbers a tag
    // does not list, such as 2 and 0x4008, show "<undefined>".
    const DisplayCase cases[] = {
        {0x02010112, Shorts({6}), "Rotate 90 CW"},
        {0x02050112, Shorts({6}), "Rotate 90 CW"},
        {0x02029209, Shorts({2}), "<undefined>"},
        {0x02029209, Shorts({0x19}), "Auto, Fired"},
        {0x020D001D, Shorts({8}), "E-TTL"},
        {0x020D001D, Shorts({0x4008}), "<undefined>"},
        {0x020D0001, Shorts({2}), "Off"},
        {0x0217002F, Longs({1}), "Left zone"},
        {0x0213010C, Longs({128}), "TAMRON 18-200, 28-300 | 80-300mm F3.5-6.3"},
        {0x02030001, Ascii("S"), "South latitude"},
        {0x02030019, Ascii("K"), "Kilometers"},
    };
    ExpectDisplayTexts(cases);

    // The node is cast first, and IsExactClass confirms it is an enumeration node before
    // GetValueLabel is called.
    auto* pentaxModel = static_cast<CTagsRegNodeEnum*>(library.FindNodeById(0x02300005));
    ASSERT_TRUE(pentaxModel->IsExactClass(TAV_RUNTIME_CLASS(CTagsRegNodeEnum)));
    CString label;
    EXPECT_TRUE(pentaxModel->GetValueLabel(77030, label));
    EXPECT_STREQ("Optio A40", label);
}

TEST_F(Library, ConvertersOfTheTellingTags)
{
    // A converter that refuses a value gives "<undefined>". For example, ShutterSpeedValue holding
    // an unsigned rational is refused, while the signed 0/1 gives "1.0 s". The same numbers under
    // a maker-note container get no converter and show the value's own text, "28/10".
    const DisplayCase cases[] = {
        {0x0202829A, Rationals<CTavVarRational>({R{1, 250}}), "1/250 sec"},
        {0x0202829D, Rationals<CTavVarRational>({R{28, 10}}), "f/2.8"},
        {0x02029000, Bytes<CTavVarUndefined>({'0', '2', '2', '1'}), "0221"},
        {0x02029101, Bytes<CTavVarUndefined>({1, 2, 3, 0}), "YCbCr"},
        {0x02029201, Rationals<CTavVarSRational>({R{0, 1}}), "1.0 s"},
        {0x02029201, Rationals<CTavVarRational>({R{0, 1}}), "<undefined>"},
        {0x02029202, Rationals<CTavVarRational>({R{4, 1}}), "f/4.0"},
        {0x02029204, Rationals<CTavVarSRational>({R{-1, 3}}), "-0.3 EV"},
        {0x02029205, Rationals<CTavVarRational>({R{4, 1}}), "f/4.0"},
        {0x0202920A, Rationals<CTavVarRational>({R{50, 1}}), "50.00 mm"},
        {0x0202A000, Bytes<CTavVarUndefined>({'0', '1', 0, '0'}), "01"},
        {0x02040002, Bytes<CTavVarUndefined>({'0', '1', '0', '0'}), "0100"},
        {0x02030000, Bytes<CTavVarByte>({2, 2, 0, 0}), "2.2.0.0"},
        {0x02030000, Bytes<CTavVarByte>({2, 2, 0}), "<undefined>"},
        {0x02030006, Rationals<CTavVarRational>({R{1234, 10}}), "123.40 m"},
        {0x02030007, Rationals<CTavVarRational>({R{14, 1}, R{30, 1}, R{5, 1}}), "14:30:05"},
        // The same numbers in a maker-note directory get no converter.
        {0x020C829D, Rationals<CTavVarRational>({R{28, 10}}), "28/10"},
    };
    ExpectDisplayTexts(cases);

    // ExposureTime's node has no converter stored, yet the display above reads "1/250 sec". Its
    // display text therefore does not come from the node's converter field.
    auto tag = [&](UINT32 id) { return static_cast<CTagsRegNodeTag*>(library.FindNodeById(id)); };
    EXPECT_EQ(GetTagConverter(TagConverter::VersionText), tag(0x02029000)->GetValueToTextConverter());
    EXPECT_EQ(nullptr, tag(0x0202829A)->GetValueToTextConverter());
    EXPECT_EQ(nullptr, tag(0x0202829A)->GetTextToValueConverter());
}

TEST_F(Library, FallbacksForIdsWithoutANode)
{
    // An XMP property in a schema's map but without a definition.
    EXPECT_TRUE(library.IsKnownTag(0x0402000A));
    // A property in a schema's map without a node counts as known. Its title is the fixed text
    // "XMP_UNKOWN_TAG" and its name the unknown-tag text.
    EXPECT_STREQ("XMP_UNKOWN_TAG", library.GetTagTitle(0x0402000A));
    EXPECT_STREQ("Unknown tag [0402000a]", library.GetTagName(0x0402000A));
    EXPECT_STREQ("", library.GetTagDescription(0x0402000A));

    EXPECT_FALSE(library.IsKnownTag(0x0101000A));
    EXPECT_STREQ("Unknown tag [0101000a]", library.GetTagTitle(0x0101000A));
    EXPECT_STREQ("Unknown tag [0101000a]", library.GetTagName(0x0101000A));

    // An IPTC dataset neither knows: the dependency's "0x" name and placeholders.
    EXPECT_FALSE(library.IsKnownTag(0x03020009));
    // For an IPTC dataset that neither the registry nor the dependency knows, the texts are the
    // dependency's "0x" name and "Unknown dataset".
    EXPECT_STREQ("0x0009", library.GetTagName(0x03020009));
    EXPECT_STREQ("Unknown dataset", library.GetTagTitle(0x03020009));
    EXPECT_STREQ("Unknown dataset", library.GetTagDescription(0x03020009));
    EXPECT_FALSE(library.IsKnownTag(0x03090019));

    // An Exif tag only the dependency knows.
    EXPECT_TRUE(library.IsKnownTag(0x02010107));
    // For an Exif tag only the dependency knows, name, title and description all come from Exiv2.
    EXPECT_STREQ("Thresholding", library.GetTagName(0x02010107));
    EXPECT_STREQ("Thresholding", library.GetTagTitle(0x02010107));
    EXPECT_FALSE(library.GetTagDescription(0x02010107).IsEmpty());
    // Neither knows it; directory numbers the map names no group for.
    for (UINT32 id : {0x02029999u, 0x02C80001u, 0x02FF0001u}) {
        EXPECT_FALSE(library.IsKnownTag(id)) << std::hex << id;
        CString unknown;
        // %08x pads the id to eight lowercase hex digits, so 0x02C80001 becomes "02c80001".
        unknown.Format("Unknown tag [%08x]", id);
        EXPECT_EQ(unknown, library.GetTagName(id));
        EXPECT_EQ(unknown, library.GetTagTitle(id));
        EXPECT_STREQ("", library.GetTagDescription(id));
    }
    // Containers and groups without a node.
    EXPECT_FALSE(library.IsKnownTag(0x02C8));
    EXPECT_STREQ("Unknown tag [000002c8]", library.GetTagTitle(0x02C8));
    EXPECT_FALSE(library.IsKnownTag(0x0309));
    EXPECT_FALSE(library.IsKnownTag(9));
    EXPECT_TRUE(library.IsKnownTag(0x0411));
}

TEST_F(Library, FormatTagValueFallbacks)
{
    // A null value gives "<undefined>" for every kind of id, including 0 and a container id.
    for (UINT32 id : {0x0202829Du, 0x0402000Au, 0x02010107u, 0u, 0x0202u})
        EXPECT_STREQ("<undefined>", library.FormatTagValue(id, CTavVarPtr())) << std::hex << id;

    // The dependency's printer for an Exif tag the registry lacks.
    EXPECT_STREQ("No dithering or halftoning", library.FormatTagValue(0x02010107, Shorts({1})));
    // An empty value, a directory without a group, a type the dependency has no id for, and
    // other groups: the value's own text.
    CTavVarPtr empty(new CTavVarShort());
    CString own;
    // The expected text is taken from the value's own ToString, so the test does not rely on one
    // spelling of an empty value.
    empty->ToString(own, 0);
    EXPECT_EQ(own, library.FormatTagValue(0x02010107, empty));
    // These fallbacks print the value's own text, with elements separated by a space.
    EXPECT_STREQ("1", library.FormatTagValue(0x02C80001, Shorts({1})));
    EXPECT_STREQ("1 2", library.FormatTagValue(0x03020009, Shorts({1, 2})));
    EXPECT_STREQ("1 2", library.FormatTagValue(0x0402000A, Shorts({1, 2})));
    EXPECT_STREQ("1 2", library.FormatTagValue(0x0101000A, Shorts({1, 2})));
    // A defined tag never shows the value's own text when it cannot display it.
    EXPECT_STREQ("<undefined>", library.FormatTagValue(0x02010112, empty));
}

// The dependency's text printed while the file was read stands for Exif tags the registry
// lacks, even when it is empty; defined tags and other groups show their own texts.
TEST_F(Library, FormatTagValueShowsTheTextPrintedWithTheFile)
{
    // Sets the printed text and returns the same pointer, so the value can be built inline in the
    // table.
    auto printed = [](CTavVarPtr value, const char* text) {
        value->SetPrintedText(text);
        return value;
    };
    // The printed text is used for an Exif tag the registry lacks and for a directory with no
    // group, even when it is empty. Orientation keeps its enumeration label, IPTC keeps the
    // value's own text, and without a printed text the Exiv2 printer runs.
    const DisplayCase cases[] = {
        {0x02010107, printed(Shorts({1}), "Center"), "Center"},
        {0x02C80001, printed(Shorts({1}), "Center"), "Center"},
        {0x02010107, printed(Shorts({1}), ""), ""},
        {0x02010112, printed(Shorts({1}), "Center"), "Horizontal (normal)"},
        {0x03020009, printed(Shorts({1, 2}), "Center"), "1 2"},
        {0x02010107, Shorts({1}), "No dithering or halftoning"},
    };
    ExpectDisplayTexts(cases);
    CString text("kept");
    // Without a printed text, GetPrintedText returns FALSE and leaves its argument alone.
    EXPECT_FALSE(Shorts({1})->GetPrintedText(text));
    EXPECT_STREQ("kept", text);
    // Clone carries the printed text over to the copy.
    EXPECT_TRUE(printed(Shorts({1}), "Center")->Clone()->GetPrintedText(text));
    EXPECT_STREQ("Center", text);
}

// A value whose printing throws, as the dependency does on some damaged data.
class UnprintableShort : public Exiv2::ValueType<uint16_t> {
public:
    // Holds one unsigned short element. The flag picks which kind of exception write throws.
    explicit UnprintableShort(bool dependencyError) : Exiv2::ValueType<uint16_t>(1, Exiv2::unsignedShort),
                                                      m_dependencyError(dependencyError) {}
    // Throws either Exiv2::Error or a standard exception, so Exiv2PrintExifDatum must catch both
    // kinds.
    std::ostream& write(std::ostream&) const override
    {
        if (m_dependencyError)
            throw Exiv2::Error(Exiv2::kerValueNotSet);
        throw std::overflow_error("too many elements");
    }

private:
    // Exifdatum stores its own copy of the value made through clone_, so the copy must keep the
    // flag.
    UnprintableShort* clone_() const override { return new UnprintableShort(*this); }
    bool m_dependencyError;
};

TEST(LibraryDependency, APrinterThatThrowsIsAFailure)
{
    // An empty ExifData serves as the metadata the printer may consult.
    Exiv2::ExifData context;
    for (bool dependencyError : {true, false}) {
        UnprintableShort value(dependencyError);
        Exiv2::Exifdatum datum(Exiv2::ExifKey("Exif.Image.ImageWidth"), &value);
        CString text("kept");
        // Both exception kinds must give FALSE and leave the text as it was.
        EXPECT_FALSE(Exiv2PrintExifDatum(datum, context, text)) << dependencyError;
        EXPECT_STREQ("kept", text);
    }
    // A normal value under the same key shows that the printer itself works, printing "640".
    Exiv2::UShortValue width(640);
    Exiv2::Exifdatum datum(Exiv2::ExifKey("Exif.Image.ImageWidth"), &width);
    CString text;
    EXPECT_TRUE(Exiv2PrintExifDatum(datum, context, text));
    EXPECT_STREQ("640", text);
}

TEST(LibraryAccessors, SetWhileTheFrontObjectLives)
{
    // The instance pointers of the library and of the registry are set only while a front object
    // lives, and are cleared when it is destroyed.
    EXPECT_EQ(nullptr, CTavLibrary::GetInstance());
    {
        CTavLibrary library;
        EXPECT_EQ(&library, CTavLibrary::GetInstance());
        EXPECT_EQ(&library.GetRegistry(), CTagsRegistryServer::GetInstance());
    }
    EXPECT_EQ(nullptr, CTavLibrary::GetInstance());
    EXPECT_EQ(nullptr, CTagsRegistryServer::GetInstance());
}

// Reaches the registry through its instance pointer, so the constructor must set that pointer
// before it runs the builders. The function then leaves a container pushed and throws.
void FailingBuilder()
{
    // Half a group, as a builder that fails midway leaves it.
    CTagsRegistryServer* server = CTagsRegistryServer::GetInstance();
    server->ResetCurrent(server->FindNodeByPath("/"));
    server->PushContainer(server->AddContainer(9, "Broken"));
    TavThrow(E_OUTOFMEMORY);
}

TEST(LibraryAccessors, ClearedWhenABuilderFails)
{
    try {
        // The builders run inside the constructor, so the exception escapes from the construction
        // itself.
        CTavLibrary library({RegisterFileTags, FailingBuilder, RegisterXmpTags});
        FAIL() << "the constructor did not raise";
    } catch (const CTavException& e) {
        EXPECT_EQ(E_OUTOFMEMORY, e.GetCode());
    }
    // After a failed construction, neither instance pointer is left set.
    EXPECT_EQ(nullptr, CTavLibrary::GetInstance());
    EXPECT_EQ(nullptr, CTagsRegistryServer::GetInstance());

    // A later front object builds as if nothing had happened.
    CTavLibrary library;
    EXPECT_EQ(&library, CTavLibrary::GetInstance());
    // The later front object resolves a known path, so the failed build left no state that breaks
    // it.
    EXPECT_EQ(0x020D0001u, library.GetRegistry().GetTagIdFromPath("/Exif/CanonCS/Macro"));
}

// Front objects made one after another each build the whole registry afresh: nothing of an
// earlier build stays behind or goes missing.
TEST(LibraryBuild, EachFrontObjectBuildsTheSameRegistry)
{
    // Counts every node from the root, to compare builds.
    auto nodes = [](CTavLibrary& library) {
        size_t count = 0;
        for (CTagsRegNodeIterator it(library.GetRegistry().GetRoot(), TAV_RUNTIME_CLASS(CTagsRegNode)); it.IsValid();
             it.Next())
            ++count;
        return count;
    };
    size_t first = 0;
    for (int i = 0; i < 5; ++i) {
        // Each front object is destroyed at the end of its iteration, before the next one is made.
        std::unique_ptr<CTavLibrary> library(new CTavLibrary);
        size_t count = nodes(*library);
        if (i == 0)
            first = count;
        EXPECT_EQ(first, count) << "build " << i;
        EXPECT_EQ(0x020D0001u, library->GetRegistry().GetTagIdFromPath("/Exif/CanonCS/Macro"));
        // The instance pointer follows the newest front object.
        EXPECT_EQ(library.get(), CTavLibrary::GetInstance());
    }
}

// Writes the result of IsLibraryThread seen from the new thread through the pointer it was given.
DWORD WINAPI AskIsLibraryThread(LPVOID answer)
{
    *static_cast<bool*>(answer) = IsLibraryThread();
    return 0;
}

// The front object claims the library for the thread that made it; once it is gone, no thread
// is refused.
TEST(LibraryAccessors, TheFrontObjectClaimsItsThread)
{
    auto askAnotherThread = [] {
        // Starts as true, so a false answer can only come from the thread itself.
        // WaitForSingleObject makes sure the thread has written it before it is read.
        bool answer = true;
        HANDLE thread = CreateThread(nullptr, 0, AskIsLibraryThread, &answer, 0, nullptr);
        EXPECT_NE(thread, nullptr);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        return answer;
    };
    {
        CTavLibrary library;
        // The creating thread is accepted while another thread is refused.
        EXPECT_TRUE(IsLibraryThread());
        EXPECT_FALSE(askAnotherThread());
    }
    // Once the front object is gone, every thread is accepted.
    EXPECT_TRUE(IsLibraryThread());
    EXPECT_TRUE(askAnotherThread());
}

}  // namespace
