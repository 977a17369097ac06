/*
 * Checks the static EXIF registry tables reached through kExifGroupDef, and the functions that map
 * directory numbers to group names and back, against fixed expectations. The helpers in the
 * anonymous namespace find a container by number and a tag by name with linear scans. Every test
 * reaches the tables through these helpers or by walking containers and tags by index. Counts,
 * order, flags, converters, descriptions and labels are all hard-coded, so any change to the
 * tables must be matched here. One test compares the maker-note labels with a tab-separated data
 * file and skips itself when that file is absent.
 */
#include "metadata/registry/defs/exif_directories.h"
#include "metadata/registry/defs/tag_defs.h"
#include "support/gtest.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace TAVLib;

namespace {

// Scans the group's containers in registration order and returns the first one with a matching
// number, or null when none matches. Callers that dereference the result directly rely on the
// number being registered.
const ContainerDef* ExifContainer(int number)
{
    for (size_t i = 0; i < kExifGroupDef.containerCount; ++i)
        if (kExifGroupDef.containers[i].number == number)
            return &kExifGroupDef.containers[i];
    return nullptr;
}

// Returns the position of the first tag whose name matches exactly (case-sensitive strcmp), or -1.
// The position is the registration index, not the tag number, and tests compare these positions
// directly. The name must not be null.
int IndexOfTag(const ContainerDef& container, const char* name)
{
    for (size_t i = 0; i < container.tagCount; ++i)
        if (std::strcmp(container.tags[i].name, name) == 0)
            return static_cast<int>(i);
    return -1;
}

// Chains the two lookups and yields null when either the container or the name is missing, so
// tests can ASSERT_NE before dereferencing.
const TagDef* ExifTag(int container, const char* name)
{
    const ContainerDef* c = ExifContainer(container);
    if (!c)
        return nullptr;
    int i = IndexOfTag(*c, name);
    return i < 0 ? nullptr : &c->tags[i];
}

// Maker-note sub-directories take the contiguous range 12 to 50 inclusive. MakerNote itself (11)
// and the standard directories 1 to 10 fall outside this range, so the "maker" totals below
// exclude them.
bool IsMakerDirectory(int number)
{
    return number >= 12 && number <= 50;
}

// Directory numbers as the tables use them.
enum : int {
    // Only the numbers the tests name are listed here; other directories (such as 33, 36, 46 and
    // 50) appear as literals in the cases.
    kImage = 1, kPhoto = 2, kGps = 3, kIop = 4, kThumbnail = 5, kMakerNote = 11,
    kCanonMN = 12, kCanonCS = 13, kMinoltaMN = 19, kMinoltaNewCS = 23, kNikon3MN = 26,
    kPentaxMN = 48,
};

}  // namespace

// The containers array follows registration order, not number order: Iop (4) comes before Gps (3),
// and MakerNote (11) and Image2 to SubImage4 (6 to 10) come last.
TEST(ExifDefs, GroupHoldsItsFiftyContainersInRegistrationOrder)
{
    struct Expected {
        int number;
        const char* name;
        size_t tags;
    };
    // Each entry pins number, name and tag count at its array position. The zero-count entries are
    // directories registered without a tag table.
    const Expected expected[] = {
        {1, "Image", 108}, {2, "Photo", 57}, {4, "Iop", 5}, {3, "Gps", 31},
        {5, "Thumbnail", 38}, {12, "CanonMN", 23}, {13, "CanonCS", 27}, {14, "CanonSI", 2},
        {15, "CanonCF", 15}, {16, "CanonPI", 6}, {17, "CanonPaI", 2}, {18, "FujifilmMN", 30},
        {19, "MinoltaMN", 18}, {20, "Minolta5DCS", 23}, {21, "Minolta7DCS", 24},
        {22, "MinoltaOldCS", 0}, {23, "MinoltaNewCS", 38}, {24, "Nikon1MN", 10},
        {25, "Nikon2MN", 8}, {26, "Nikon3MN", 68}, {27, "Nikon Preview", 0},
        {28, "OlympusMN", 60}, {29, "Olympus2MN", 0}, {30, "OlympusCsMN", 39},
        {31, "OlympusEqMN", 22}, {32, "OlympusRdMN", 13}, {33, "OlympusRd2MN", 22},
        {34, "OlympusIpMN", 47}, {35, "OlympusFiMN", 18}, {36, "OlympusFe1MN", 1},
        {37, "OlympusFe2MN", 0}, {38, "OlympusFe3MN", 0}, {39, "OlympusFe4MN", 0},
        {40, "OlympusFe5MN", 0}, {41, "OlympusFe6MN", 0}, {42, "OlympusFe7MN", 0},
        {43, "OlympusFe8MN", 0}, {44, "OlympusFe9MN", 0}, {45, "OlympusRiMN", 36},
        {46, "PanasonicMN", 41}, {47, "PanasonicRawMN", 22}, {48, "PentaxMN", 39},
        {49, "SigmaMN", 12}, {50, "SonyMN", 9}, {11, "MakerNote", 2}, {6, "Image2", 0},
        {7, "SubImage1", 0}, {8, "SubImage2", 0}, {9, "SubImage3", 0}, {10, "SubImage4", 0},
    };
    EXPECT_EQ(kExifGroupDef.number, 2);
    EXPECT_STREQ(kExifGroupDef.name, "Exif");
    EXPECT_STREQ(kExifGroupDef.description, "EXIF metadata");
    // ASSERT rather than EXPECT, so the indexed loop below cannot read past the containers array
    // when the count differs.
    ASSERT_EQ(kExifGroupDef.containerCount, std::size(expected));

    size_t total = 0, makerTotal = 0;
    for (size_t i = 0; i < std::size(expected); ++i) {
        const ContainerDef& c = kExifGroupDef.containers[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(c.number, expected[i].number);
        EXPECT_STREQ(c.name, expected[i].name);
        // A container description may be absent or empty, but never non-empty.
        EXPECT_TRUE(c.description == nullptr || *c.description == '\0');
        EXPECT_EQ(c.tagCount, expected[i].tags);
        // The pairing holds both ways: an empty table has a null pointer and a non-empty table a
        // non-null one.
        EXPECT_EQ(c.tags == nullptr, c.tagCount == 0);
        total += c.tagCount;
        if (IsMakerDirectory(c.number))
            makerTotal += c.tagCount;
    }
    // Worked check: 916 in all minus 675 in maker directories leaves 241 for the rest, which is
    // Image 108 + Photo 57 + Iop 5 + Gps 31 + Thumbnail 38 + MakerNote 2.
    EXPECT_EQ(total, 916u);
    EXPECT_EQ(makerTotal, 675u);
}

// Lookups by name and number both need these unique within a container; the value factory
// needs a type code it has a class for.
TEST(ExifDefs, NumbersAndNamesAreUniqueAndTypesKnown)
{
    // The only type codes a tag entry may carry; any other code fails the count check below.
    const std::set<int> types = {1, 2, 3, 4, 5, 7, 9, 10};
    for (size_t i = 0; i < kExifGroupDef.containerCount; ++i) {
        const ContainerDef& c = kExifGroupDef.containers[i];
        // The sets are rebuilt for each container, so a number or name may repeat across
        // containers (Thumbnail repeats Image) but not within one.
        std::set<int> numbers;
        std::set<std::string> names;
        for (size_t t = 0; t < c.tagCount; ++t) {
            const TagDef& tag = c.tags[t];
            SCOPED_TRACE(std::string(c.name) + "/" + tag.name);
            // insert().second is false for a duplicate, so the second occurrence of a number or
            // name is the one reported.
            EXPECT_TRUE(numbers.insert(tag.number).second);
            EXPECT_TRUE(names.insert(tag.name).second);
            EXPECT_EQ(types.count(tag.type), 1u);
            // Label lists follow the same null/zero pairing as tag tables.
            EXPECT_EQ(tag.labels == nullptr, tag.labelCount == 0);
        }
    }
}

// Only the name-to-number direction is checked. Names are matched exactly as written, including
// hex-looking names such as "0x000a" and names with spaces.
TEST(ExifDefs, IdsNameTheirTags)
{
    struct Case {
        int container;
        uint16_t number;
        const char* name;
    };
    const Case cases[] = {
        {kPhoto, 0x920A, "FocalLength"},
        {kPhoto, 0x9204, "ExposureBias"},
        {kGps, 0x0000, "VersionID"},
        {kIop, 0x0001, "InteroperabilityIndex"},
        {kThumbnail, 0x0103, "Compression"},
        {kCanonCS, 0x0001, "Macro"},
        {46, 0x8001, "SceneMode"},
        {33, 0x0112, "Gradation"},
        {kNikon3MN, 0x008A, "AutoBracketRelease"},
        {kNikon3MN, 0x000A, "0x000a"},
        {50, 0x9001, "0x9001"},
        {36, 0x0100, "BodyFirmwareVersion"},
        {kPentaxMN, 0x0029, "Frame number"},
        {kPentaxMN, 0x0019, "WhiteBallance"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TagDef* tag = ExifTag(k.container, k.name);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->number, k.number);
    }
    // A longer name that merely starts with a registered name must not match; lookup is exact, not
    // by prefix.
    EXPECT_EQ(ExifTag(kPhoto, "ExposureBiasValue"), nullptr);
}

TEST(ExifDefs, RegistrationOrderIsNotAlwaysAscending)
{
    // Each check compares adjacent registration indexes: the second name must come right after the
    // first. Pinning the first and last entries also catches insertions at either end of the Image
    // table.
    const ContainerDef& image = *ExifContainer(kImage);
    EXPECT_EQ(IndexOfTag(image, "HostComputer") + 1, IndexOfTag(image, "Artist"));
    EXPECT_EQ(IndexOfTag(image, "CameraCalibration2") + 1,
              IndexOfTag(image, "CameraCalibration1"));
    EXPECT_EQ(IndexOfTag(image, "GpsIFD") + 1, IndexOfTag(image, "PrintIM"));
    EXPECT_EQ(IndexOfTag(image, "PrintIM") + 1, IndexOfTag(image, "TIFFEPStandardID"));
    EXPECT_STREQ(image.tags[0].name, "ProcessingSoftware");
    EXPECT_STREQ(image.tags[image.tagCount - 1].name, "CurrentPreProfileMatrix");
}

// Every standard-directory tag not listed here has flags 0 and counts 0 and 0; every
// maker-note tag has them all.
TEST(ExifDefs, FlagsAndCountsAreExactlyTheListedOnes)
{
    struct Rule {
        std::vector<int> containers;
        std::vector<const char*> names;
        uint8_t flags;
        uint32_t minCount, maxCount;
    };
    // Each rule applies its flags and counts to every listed name in every listed container, so
    // the Image/Thumbnail rules cover two entries per name.
    const Rule rules[] = {
        {{kImage, kThumbnail},
         {"StripOffsets", "StripByteCounts", "SubIFD", "JPEGInterchangeFormat",
          "JPEGInterchangeFormatLength", "ExifIFD", "GpsIFD", "PrintIM"},
         8, 0, 0},
        {{kImage, kThumbnail}, {"SamplesPerPixel"}, 4, 0, 0},
        {{kImage, kThumbnail}, {"RowsPerStrip"}, 0, 8, 0},
        {{kPhoto}, {"MakerNote", "IopIFD"}, 8, 0, 0},
        {{kPhoto},
         {"CustomRendered", "ExposureMode", "WhiteBalance", "DigitalZoomRatio",
          "FocalLengthIn35mmFilm", "SceneCaptureType", "GainControl", "Contrast", "Saturation",
          "Sharpness"},
         0, 1, 1},
        {{kGps}, {"VersionID"}, 0, 4, 4},
        {{kGps}, {"LatitudeRef", "LongitudeRef"}, 0, 2, 2},
        {{kGps}, {"Latitude", "Longitude", "TimeStamp", "DestLatitude", "DestLongitude"}, 0, 3, 3},
        {{kGps}, {"AltitudeRef", "Altitude", "Differential"}, 0, 1, 1},
        {{kGps}, {"DateStamp"}, 0, 11, 11},
        {{kMakerNote}, {"Offset", "ByteOrder"}, 4, 0, 0},
    };
    // Tags are collected by address, so the second pass can skip exactly the entries the rules
    // already checked.
    std::set<const TagDef*> listed;
    for (const Rule& rule : rules)
        for (int container : rule.containers)
            for (const char* name : rule.names) {
                SCOPED_TRACE(std::to_string(container) + "/" + name);
                const TagDef* tag = ExifTag(container, name);
                ASSERT_NE(tag, nullptr);
                EXPECT_EQ(tag->flags, rule.flags);
                EXPECT_EQ(tag->minCount, rule.minCount);
                EXPECT_EQ(tag->maxCount, rule.maxCount);
                listed.insert(tag);
            }
    // Worked count: 8×2 + 1×2 + 1×2 for Image/Thumbnail, plus 2 + 10 for Photo, 1 + 2 + 5 + 3 + 1
    // for Gps and 2 for MakerNote, gives 46. A rule naming the same tag twice would leave the set
    // smaller.
    EXPECT_EQ(listed.size(), 46u);

    // Second pass over every container, maker notes included: any tag not matched by a rule must
    // have flags and both counts at zero, so a flag or count added anywhere else fails here.
    for (size_t i = 0; i < kExifGroupDef.containerCount; ++i) {
        const ContainerDef& c = kExifGroupDef.containers[i];
        for (size_t t = 0; t < c.tagCount; ++t) {
            if (listed.count(&c.tags[t]))
                continue;
            SCOPED_TRACE(std::string(c.name) + "/" + c.tags[t].name);
            EXPECT_EQ(c.tags[t].flags, 0);
            EXPECT_EQ(c.tags[t].minCount, 0u);
            EXPECT_EQ(c.tags[t].maxCount, 0u);
        }
    }
}

TEST(ExifDefs, FourteenTagsHaveConverters)
{
    struct Case {
        int container;
        const char* name;
        TagConverter converter;
        bool asValueToText;
    };
    // asValueToText is the converterAsValueToText flag each converted tag must carry. VersionText
    // and ApertureApex each serve more than one tag, so a converter kind does not identify a
    // single tag.
    const Case cases[] = {
        {kPhoto, "ExposureTime", TagConverter::ExposureTime, false},
        {kPhoto, "FNumber", TagConverter::FNumber, false},
        {kPhoto, "ExifVersion", TagConverter::VersionText, true},
        {kPhoto, "ComponentsConfiguration", TagConverter::ComponentsConfiguration, false},
        {kPhoto, "ShutterSpeed", TagConverter::ShutterSpeedApex, false},
        {kPhoto, "Aperture", TagConverter::ApertureApex, false},
        {kPhoto, "ExposureBias", TagConverter::ExposureBias, false},
        {kPhoto, "MaxAperture", TagConverter::ApertureApex, false},
        {kPhoto, "FocalLength", TagConverter::FocalLength, false},
        {kPhoto, "FlashpixVersion", TagConverter::VersionText, true},
        {kIop, "InteroperabilityVersion", TagConverter::VersionText, true},
        {kGps, "VersionID", TagConverter::GpsVersion, true},
        {kGps, "Altitude", TagConverter::GpsAltitude, true},
        {kGps, "TimeStamp", TagConverter::GpsTimeStamp, true},
    };
    // Only these 14 tags may have a converter; every other tag must have TagConverter::None and
    // the flag cleared. A converted tag must also have no label list.
    std::set<const TagDef*> converted;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TagDef* tag = ExifTag(k.container, k.name);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->converter, k.converter);
        EXPECT_EQ(tag->converterAsValueToText, k.asValueToText);
        EXPECT_EQ(tag->labels, nullptr);
        converted.insert(tag);
    }
    for (size_t i = 0; i < kExifGroupDef.containerCount; ++i) {
        const ContainerDef& c = kExifGroupDef.containers[i];
        for (size_t t = 0; t < c.tagCount; ++t) {
            if (converted.count(&c.tags[t]))
                continue;
            SCOPED_TRACE(std::string(c.name) + "/" + c.tags[t].name);
            EXPECT_EQ(c.tags[t].converter, TagConverter::None);
            EXPECT_FALSE(c.tags[t].converterAsValueToText);
        }
    }
}

TEST(ExifDefs, ThumbnailRepeatsImageEntriesWithoutDescriptions)
{
    // The expected Thumbnail tag numbers in registration order, 38 of them, matching the count
    // pinned in the first test.
    const uint16_t numbers[] = {
        0x00FE, 0x0100, 0x0101, 0x0102, 0x0103, 0x0106, 0x010E, 0x010F, 0x0110, 0x0111,
        0x0112, 0x0115, 0x0116, 0x0117, 0x011A, 0x011B, 0x011C, 0x0128, 0x012D, 0x0131,
        0x0132, 0x013B, 0x013E, 0x013F, 0x014A, 0x0201, 0x0202, 0x0211, 0x0212, 0x0213,
        0x0214, 0x8298, 0x83BB, 0x8649, 0x8769, 0x8773, 0x8825, 0xC4A5,
    };
    const ContainerDef& image = *ExifContainer(kImage);
    const ContainerDef& thumbnail = *ExifContainer(kThumbnail);
    ASSERT_EQ(thumbnail.tagCount, std::size(numbers));
    size_t enumerated = 0;
    for (size_t i = 0; i < thumbnail.tagCount; ++i) {
        const TagDef& t = thumbnail.tags[i];
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.number, numbers[i]);
        // Looks up the Image tag with the same number. The loop keeps the last match, which is the
        // only match because numbers are unique within a container.
        const TagDef* source = nullptr;
        for (size_t k = 0; k < image.tagCount; ++k)
            if (image.tags[k].number == t.number)
                source = &image.tags[k];
        ASSERT_NE(source, nullptr);
        EXPECT_STREQ(t.name, source->name);
        EXPECT_EQ(t.type, source->type);
        EXPECT_EQ(t.flags, source->flags);
        EXPECT_EQ(t.minCount, source->minCount);
        EXPECT_EQ(t.maxCount, source->maxCount);
        // Pointers are compared, so Thumbnail must point at the very label arrays Image uses, not
        // at equal copies.
        EXPECT_EQ(t.labels, source->labels);
        EXPECT_EQ(t.labelCount, source->labelCount);
        ASSERT_NE(t.description, nullptr);  // its own empty text: no dictionary lookup
        EXPECT_STREQ(t.description, "");
        if (t.labels)
            ++enumerated;
    }
    // Seven of the 38 repeated entries carry label lists.
    EXPECT_EQ(enumerated, 7u);
}

// Standard directories take every description from the dictionary; maker-note tags do too,
// except for the texts of their own (some of them empty).
TEST(ExifDefs, DescriptionsComeFromTheDictionaryUnlessGiven)
{
    // A null description here is what defers to the dictionary; an empty string would count as the
    // tag's own text and fail.
    for (int number : {kImage, kPhoto, kIop, kGps, kMakerNote}) {
        const ContainerDef& c = *ExifContainer(number);
        for (size_t t = 0; t < c.tagCount; ++t)
            EXPECT_EQ(c.tags[t].description, nullptr) << c.name << "/" << c.tags[t].name;
    }

    struct Case {
        int container;
        const char* name;
        const char* description;  // null: the dictionary's
    };
    // Null and "" are kept apart: CanonColorInfoD30 must hold a non-null empty text, while
    // CameraSettings must hold a null pointer.
    const Case cases[] = {
        {kCanonMN, "FlashInfo", "Flash information"},
        {kCanonMN, "CanonColorInfoD30", ""},
        {kCanonMN, "WhiteBalanceTable", ""},
        {kCanonMN, "CameraSettings", nullptr},
        {kCanonMN, "CustomFunctions10D", nullptr},
        {15, "ExposureLevelIncrements", "Exposure Level Increments"},
        {kNikon3MN, "Quality", "image quality setting"},
        {kNikon3MN, "CCProfile", "CC Profile"},
        {28, "FocusMode", "FocusMode"},
        {46, "PrintIM", "PrintIM information"},
        {kPentaxMN, "ColorTemperature", "Color temperature"},
        {kPentaxMN, "Frame number", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const TagDef* tag = ExifTag(k.container, k.name);
        ASSERT_NE(tag, nullptr);
        // A null expectation is checked by pointer equality, so an empty own text cannot pass as
        // "no own text".
        if (k.description)
            EXPECT_STREQ(tag->description, k.description);
        else
            EXPECT_EQ(tag->description, nullptr);
    }

    // own counts maker-note tags with any non-null description; empty counts the subset whose text
    // is "". With 39 and 10, the remaining 29 own texts are non-empty.
    size_t own = 0, empty = 0;
    for (size_t i = 0; i < kExifGroupDef.containerCount; ++i) {
        const ContainerDef& c = kExifGroupDef.containers[i];
        if (!IsMakerDirectory(c.number))
            continue;
        for (size_t t = 0; t < c.tagCount; ++t)
            if (c.tags[t].description) {
                ++own;
                if (!*c.tags[t].description)
                    ++empty;
            }
    }
    EXPECT_EQ(own, 39u);
    EXPECT_EQ(empty, 10u);
}

// A value listed twice shows the label listed last, so that is the one checked.
TEST(ExifDefs, EnumerationLabelsSpotChecks)
{
    struct Case {
        int container;
        const char* tag;
        int32_t value;
        const char* label;  // null: no label for the value
        int occurrences;
    };
    // value is int32_t, and the GPS refs use character codes, so 'S' and 83 are the same value and
    // must find the same label. The EOS-1D ModelID has its top bit set, so it is cast to fit as a
    // negative int32_t.
    const Case cases[] = {
        {kImage, "Orientation", 6, "Rotate 90 CW", 1},
        {kThumbnail, "Orientation", 6, "Rotate 90 CW", 1},
        {kImage, "Compression", 34713, "Nikon NEF Compressed", 1},
        {kImage, "YCbCrSubSampling", 514, "YCbCr4:2:0", 1},
        {kPhoto, "Flash", 2, nullptr, 0},
        {kPhoto, "Flash", 95, "Auto, Fired, Red-eye reduction, Return detected", 1},
        {kPhoto, "ColorSpace", 65535, "Uncalibrated", 1},
        {kPhoto, "FocalPlaneResolutionUnit", 5, "um", 1},
        {kGps, "LatitudeRef", 'S', "South latitude", 1},
        {kGps, "LatitudeRef", 83, "South latitude", 1},
        {kGps, "DestDistanceRef", 'K', "Kilometers", 1},
        {kGps, "SpeedRef", 'K', "Kilometers per hour", 1},
        {kGps, "MeasureMode", '3', "3-dimensional measurement", 1},
        {kGps, "Status", 'V', "Measurement Interoperability", 1},
        {kGps, "AltitudeRef", 1, "Below sea level", 1},
        {kCanonCS, "FlashDetails", 8, "E-TTL", 1},
        {kCanonCS, "FlashDetails", 0x4008, nullptr, 0},
        {kCanonCS, "Macro", 1, "On", 1},
        {kCanonMN, "ModelID", 0x01010000, "PowerShot A30", 1},
        {kCanonMN, "ModelID", static_cast<int32_t>(0x80000001u), "EOS-1D", 1},
        {kMinoltaNewCS, "WideFocusZone", 1, "Left zone", 3},
        {kMinoltaMN, "LensID", 128, "TAMRON 18-200, 28-300 | 80-300mm F3.5-6.3", 1},
        {kPentaxMN, "ModelID", 77020, "Optio S10", 2},
        {kPentaxMN, "ModelID", 77040, "Optio V10", 2},
        {kPentaxMN, "ISO", 268, "200", 1},
    };
    for (const Case& k : cases) {
        // The loop remembers the last matching label and counts every match. For example,
        // WideFocusZone 1 appears three times, and the check uses the last of the three.
        SCOPED_TRACE(std::string(k.tag) + " " + std::to_string(k.value));
        const TagDef* tag = ExifTag(k.container, k.tag);
        ASSERT_NE(tag, nullptr);
        // Every case's tag must have a label list, even when the value itself is expected to have
        // no label.
        ASSERT_NE(tag->labels, nullptr);
        const char* last = nullptr;
        int occurrences = 0;
        for (size_t i = 0; i < tag->labelCount; ++i)
            if (tag->labels[i].value == k.value) {
                last = tag->labels[i].label;
                ++occurrences;
            }
        EXPECT_EQ(occurrences, k.occurrences);
        if (k.label)
            EXPECT_STREQ(last, k.label);
        else
            EXPECT_EQ(last, nullptr);
    }
}

TEST(MakerNoteDefs, EnumerationTotals)
{
    // Counts maker-note tags that have label lists and adds up their label counts; tags with a
    // null list contribute nothing.
    size_t enumerated = 0, labels = 0;
    for (size_t i = 0; i < kExifGroupDef.containerCount; ++i) {
        const ContainerDef& c = kExifGroupDef.containers[i];
        if (!IsMakerDirectory(c.number))
            continue;
        for (size_t t = 0; t < c.tagCount; ++t)
            if (c.tags[t].labels) {
                ++enumerated;
                labels += c.tags[t].labelCount;
            }
    }
    EXPECT_EQ(enumerated, 221u);
    EXPECT_EQ(labels, 1609u);
}

// The label data the tables were taken from, when this machine has it: every maker-note label
// in order (container, tag number, tag name, value, label).
TEST(MakerNoteDefs, LabelsEqualTheLabelData)
{
    // The path is built by string-literal concatenation with the samples macro, so it is fixed at
    // build time; a missing file skips the test rather than failing it.
    std::ifstream in(KORVI_SAMPLES_DIR "/../data/makernote-labels.tsv");
    if (!in)
        GTEST_SKIP() << "makernote-labels.tsv not found beside the samples folder";

    // Rebuilds each maker-note label as one tab-separated line, in the file's column order and in
    // table order, so that line i of each side can be compared directly.
    std::vector<std::string> fromTables;
    for (size_t i = 0; i < kExifGroupDef.containerCount; ++i) {
        const ContainerDef& c = kExifGroupDef.containers[i];
        if (!IsMakerDirectory(c.number))
            continue;
        for (size_t t = 0; t < c.tagCount; ++t) {
            const TagDef& tag = c.tags[t];
            for (size_t l = 0; l < tag.labelCount; ++l) {
                // Eight bytes hold "0x", four hex digits and the terminator; snprintf truncates
                // rather than overruns if a number needs more digits.
                char number[8];
                std::snprintf(number, sizeof number, "0x%04X", tag.number);
                fromTables.push_back(std::string(c.name) + "\t" + number + "\t" + tag.name + "\t" +
                                     std::to_string(static_cast<uint32_t>(tag.labels[l].value)) +
                                     "\t" + tag.labels[l].label);
            }
        }
    }

    std::vector<std::string> fromData;
    std::string line;
    // The header line is discarded, and blank lines after it are skipped, so a trailing newline
    // adds no entry.
    std::getline(in, line);  // header
    while (std::getline(in, line))
        if (!line.empty())
            fromData.push_back(line);

    // Sizes are checked first so the indexed loop cannot run past either vector. The ASSERT inside
    // the loop stops at the first differing label and reports its index.
    ASSERT_EQ(fromTables.size(), fromData.size());
    for (size_t i = 0; i < fromData.size(); ++i)
        ASSERT_EQ(fromTables[i], fromData[i]) << "label " << i;
}

TEST(ExifDirectoryDefs, EveryContainerNumberMapsToAGroupAndBack)
{
    // Round trip for each registered container: its number must have a group name, and that name
    // must map back to the same number.
    for (size_t i = 0; i < kExifGroupDef.containerCount; ++i) {
        int number = kExifGroupDef.containers[i].number;
        const char* group = Exiv2GroupOfDirectory(number);
        ASSERT_NE(group, nullptr) << number;
        EXPECT_EQ(DirectoryOfExiv2Group(group), number) << group;
    }
    EXPECT_EQ(kLastExifDirectory, 50);
}

TEST(ExifDirectoryDefs, KnownNamesAndAliases)
{
    struct Case {
        int number;
        const char* group;
    };
    // Group names differ from container names: 3 is "GPSInfo" rather than "Gps", and 12 is "Canon"
    // rather than "CanonMN".
    const Case primaries[] = {
        {1, "Image"}, {2, "Photo"}, {3, "GPSInfo"}, {4, "Iop"}, {5, "Thumbnail"}, {6, "Image2"},
        {10, "SubImage4"}, {11, "MakerNote"}, {12, "Canon"}, {13, "CanonCs"}, {17, "CanonPa"},
        {22, "MinoltaCsOld"}, {27, "NikonPreview"}, {36, "OlympusFe1"}, {44, "OlympusFe9"},
        {45, "OlympusRi"}, {47, "PanasonicRaw"}, {48, "Pentax"}, {49, "Sigma"}, {50, "Sony1"},
    };
    for (const Case& k : primaries)
        EXPECT_STREQ(Exiv2GroupOfDirectory(k.number), k.group) << k.number;

    // Aliases work in one direction only: each maps to a number whose primary name (checked above)
    // is a different string.
    EXPECT_EQ(DirectoryOfExiv2Group("PentaxDng"), 48);
    EXPECT_EQ(DirectoryOfExiv2Group("Sony2"), 50);

    // Matching is exact and case-sensitive: a container name, the group name, a lower-case variant
    // and the empty string all give 0, and a null pointer gives 0 too.
    for (const char* unknown : {"Gps", "Exif", "image", "", "CanonMN"})
        EXPECT_EQ(DirectoryOfExiv2Group(unknown), 0) << unknown;
    EXPECT_EQ(DirectoryOfExiv2Group(nullptr), 0);
    // Zero, negative numbers and numbers past the last extra directory have no group name.
    for (int number : {0, -1, kLastExtraExifDirectory + 1, 255})
        EXPECT_EQ(Exiv2GroupOfDirectory(number), nullptr) << number;
}

// The release's directories without a 0.18 number get their own numbers above 50, one each.
TEST(ExifDirectoryDefs, FurtherDirectoriesAboveTheOldNumbering)
{
    // The first extra number belongs to "Image3". Each listed group must map into the extra range
    // and back to itself.
    EXPECT_STREQ(Exiv2GroupOfDirectory(kFirstExtraExifDirectory), "Image3");
    for (const char* group : {"Image3", "SubImage5", "CanonFi", "NikonVr", "NikonLd2", "Casio",
                              "Sony1Cs", "Sony2010e"}) {
        int number = DirectoryOfExiv2Group(group);
        EXPECT_GE(number, kFirstExtraExifDirectory) << group;
        EXPECT_LE(number, kLastExtraExifDirectory) << group;
        EXPECT_STREQ(Exiv2GroupOfDirectory(number), group);
    }
    // Every number in the extra range must have a group, so the range has no gaps, and each must
    // round-trip.
    for (int number = kFirstExtraExifDirectory; number <= kLastExtraExifDirectory; ++number) {
        const char* group = Exiv2GroupOfDirectory(number);
        ASSERT_NE(group, nullptr) << number;
        EXPECT_EQ(DirectoryOfExiv2Group(group), number) << group;
    }
}
