/*
 * Checks the File and IPTC group tables and the XMP schema tables against fixed expectations. Two
 * exact-name helpers scan containers and tags linearly for the spot checks. Other tests walk the
 * tables by index to enforce per-entry rules such as ordering, field ranges and null/empty
 * descriptions. XMP schemas are reached by array position in kXmpSchemaDefs, and a property's
 * position in its list is its tag number, so the order of the lists is pinned as well as their
 * content.
 */
#include "metadata/registry/defs/tag_defs.h"
#include "support/gtest.h"

#include <cstring>
#include <set>
#include <string>

using namespace TAVLib;

namespace {

// Returns the first container in the group with exactly this name (case-sensitive), or null.
const ContainerDef* FindContainer(const GroupDef& group, const char* name) {
    for (size_t i = 0; i < group.containerCount; ++i)
        if (std::strcmp(group.containers[i].name, name) == 0) return &group.containers[i];
    return nullptr;
}

// The same exact-name scan over a container's tags; the first match wins.
const TagDef* FindTag(const ContainerDef& container, const char* name) {
    for (size_t i = 0; i < container.tagCount; ++i)
        if (std::strcmp(container.tags[i].name, name) == 0) return &container.tags[i];
    return nullptr;
}

// Treats null and "" alike, for descriptions the tables may leave in either form.
bool IsEmptyText(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace

TEST(FileIptcDefs, GroupsAndContainersHaveTheirNumbersNamesAndCounts) {
    EXPECT_EQ(kFileGroupDef.number, 1);
    EXPECT_STREQ(kFileGroupDef.name, "File");
    EXPECT_STREQ(kFileGroupDef.description, "File");
    // ASSERT before indexing containers[0], so an empty group stops the test instead of reading
    // out of bounds.
    ASSERT_EQ(kFileGroupDef.containerCount, 1u);
    const ContainerDef& main = kFileGroupDef.containers[0];
    EXPECT_EQ(main.number, 1);
    EXPECT_STREQ(main.name, "Main");
    EXPECT_STREQ(main.description, "File main info");
    EXPECT_EQ(main.tagCount, 9u);

    EXPECT_EQ(kIptcGroupDef.number, 3);
    EXPECT_STREQ(kIptcGroupDef.name, "Iptc");
    EXPECT_TRUE(IsEmptyText(kIptcGroupDef.description));
    ASSERT_EQ(kIptcGroupDef.containerCount, 2u);
    const ContainerDef& envelope = kIptcGroupDef.containers[0];
    const ContainerDef& application = kIptcGroupDef.containers[1];
    EXPECT_EQ(envelope.number, 1);
    EXPECT_STREQ(envelope.name, "Envelope");
    EXPECT_TRUE(IsEmptyText(envelope.description));
    EXPECT_EQ(envelope.tagCount, 15u);
    EXPECT_EQ(application.number, 2);
    EXPECT_STREQ(application.name, "Application");
    EXPECT_TRUE(IsEmptyText(application.description));
    EXPECT_EQ(application.tagCount, 57u);
}

TEST(FileIptcDefs, FileTagsAreNumberedInOrderReadOnlyAndWithoutDescription) {
    const ContainerDef& main = kFileGroupDef.containers[0];
    for (size_t i = 0; i < main.tagCount; ++i) {
        const TagDef& tag = main.tags[i];
        SCOPED_TRACE(tag.name);
        // Numbers run 1 to 9 in position order, so inserting or moving an entry shifts every later
        // number and fails here.
        EXPECT_EQ(tag.number, i + 1);
        EXPECT_EQ(tag.flags, 4);
        EXPECT_EQ(tag.minCount, 0u);
        EXPECT_EQ(tag.maxCount, 0u);
        // ASSERT first, because STREQ on the next line expects a real, empty string rather than a
        // null pointer.
        ASSERT_NE(tag.description, nullptr);  // its own empty text, no dictionary lookup
        EXPECT_STREQ(tag.description, "");
        EXPECT_EQ(tag.labels, nullptr);
        EXPECT_EQ(tag.converter, TagConverter::None);
    }
}

// "FileName" leads the envelope; every real dataset follows in ascending dataset order,
// with its description left to the dependency's dictionary.
TEST(FileIptcDefs, IptcDatasetsAreInDatasetOrderWithSaneFields) {
    const ContainerDef& envelope = kIptcGroupDef.containers[0];
    // Entry 0 of the envelope is FileName with number 1 and an own empty description; the dataset
    // rules below start after it.
    EXPECT_STREQ(envelope.tags[0].name, "FileName");
    EXPECT_EQ(envelope.tags[0].number, 1);
    EXPECT_STREQ(envelope.tags[0].description, "");
    EXPECT_STREQ(envelope.tags[1].name, "ModelVersion");

    const std::set<int> datasetTypes = {2, 3, 7, 11, 12};
    for (size_t c = 0; c < kIptcGroupDef.containerCount; ++c) {
        const ContainerDef& record = kIptcGroupDef.containers[c];
        // Only the first container (the envelope) skips its leading entry; the application record
        // is checked from index 0.
        size_t first = c == 0 ? 1 : 0;
        for (size_t i = first; i < record.tagCount; ++i) {
            const TagDef& tag = record.tags[i];
            SCOPED_TRACE(std::string(record.name) + "/" + tag.name);
            // Each entry after the starting one must have a strictly larger number than its
            // predecessor, so duplicates fail as well as reordering.
            if (i > first) {
                EXPECT_LT(record.tags[i - 1].number, tag.number);
            }
            EXPECT_EQ(tag.description, nullptr);
            EXPECT_EQ(datasetTypes.count(tag.type), 1u);
            // Only the two lowest flag bits may be set on a dataset.
            EXPECT_EQ(tag.flags & ~3, 0);
            // minCount may equal maxCount (a fixed size) but must not exceed it.
            EXPECT_LE(tag.minCount, tag.maxCount);
            EXPECT_EQ(tag.labels, nullptr);
            EXPECT_EQ(tag.converter, TagConverter::None);
        }
    }
}

TEST(FileIptcDefs, SpotChecksOfTypesFlagsAndCounts) {
    struct Case {
        const GroupDef* group;
        const char* container;
        const char* tag;
        int number, type, flags;
        uint32_t minCount, maxCount;
    };
    // Fields follow the struct: number, type, flags, minCount, maxCount. FileName exists both in
    // File/Main (number 2) and in the IPTC envelope (number 1); lookup is per container, so these
    // are separate entries.
    const Case cases[] = {
        {&kFileGroupDef, "Main", "FileName", 2, 2, 4, 0, 0},
        {&kFileGroupDef, "Main", "FileSize", 5, 4, 4, 0, 0},
        {&kFileGroupDef, "Main", "DateLastWrite", 8, 13, 4, 0, 0},
        {&kFileGroupDef, "Main", "FileOSType", 9, 2, 4, 0, 0},
        {&kIptcGroupDef, "Envelope", "ModelVersion", 0, 3, 1, 2, 2},
        {&kIptcGroupDef, "Envelope", "Destination", 5, 2, 2, 0, 1024},
        {&kIptcGroupDef, "Envelope", "DateSent", 70, 11, 1, 8, 8},
        {&kIptcGroupDef, "Envelope", "TimeSent", 80, 12, 0, 11, 11},
        {&kIptcGroupDef, "Envelope", "CodedCharacterSet", 90, 7, 0, 0, 32},
        {&kIptcGroupDef, "Envelope", "UNO", 100, 2, 0, 14, 80},
        {&kIptcGroupDef, "Envelope", "ARMIdentifier", 120, 3, 0, 2, 2},
        {&kIptcGroupDef, "Application", "RecordVersion", 0, 3, 1, 2, 2},
        {&kIptcGroupDef, "Application", "Subject", 12, 2, 2, 13, 236},
        {&kIptcGroupDef, "Application", "Keywords", 25, 2, 2, 0, 64},
        {&kIptcGroupDef, "Application", "ReferenceDate", 47, 11, 2, 8, 8},
        {&kIptcGroupDef, "Application", "Byline", 80, 2, 2, 0, 32},
        {&kIptcGroupDef, "Application", "TransmissionRef", 103, 2, 0, 0, 32},
        {&kIptcGroupDef, "Application", "Caption", 120, 2, 0, 0, 2000},
        {&kIptcGroupDef, "Application", "RasterizedCaption", 125, 7, 0, 7360, 7360},
        {&kIptcGroupDef, "Application", "Language", 135, 2, 0, 2, 3},
        {&kIptcGroupDef, "Application", "PreviewData", 202, 7, 0, 0, 256000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.container) + "/" + c.tag);
        const ContainerDef* container = FindContainer(*c.group, c.container);
        ASSERT_NE(container, nullptr);
        const TagDef* tag = FindTag(*container, c.tag);
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->number, c.number);
        EXPECT_EQ(tag->type, c.type);
        EXPECT_EQ(tag->flags, c.flags);
        EXPECT_EQ(tag->minCount, c.minCount);
        EXPECT_EQ(tag->maxCount, c.maxCount);
    }
}

TEST(XmpDefs, SchemasHaveTheirNamesPrefixesAndPropertyCounts) {
    struct Schema {
        const char* containerName;
        const char* prefix;
        size_t defined;
        size_t arrays;  // of type 16
    };
    // Sixteen rows in the order of kXmpSchemaDefs. Each schema's number must equal its position
    // plus one, and arrays counts the defined properties of type 16.
    const Schema schemas[16] = {
        {"Dublin Core Schema", "dc", 15, 12},
        {"Xmp", "xmp", 10, 2},
        {"Rights Management", "xmpRights", 5, 2},
        {"Media Management", "xmpMM", 16, 0},
        {"Job Information", "xmpBJ", 1, 0},
        {"Text Appearing", "xmpTPg", 5, 1},
        {"Adobe Dynamic Media Group", "xmpDM", 57, 0},
        {"Adobe PDF documents", "pdf", 3, 0},
        {"Adobe Photoshop", "photoshop", 14, 0},
        {"Camera Raw Schema", "crs", 41, 0},
        {"Tiff", "tiff", 25, 8},
        {"Exif", "exif", 78, 5},
        {"Additional Exif Properties", "aux", 2, 0},
        {"Iptc", "iptc", 14, 0},
        {"DigiKam Photo Management", "digiKam", 1, 1},
        {"Microsoft Photo", "MicrosoftPhoto_1_", 9, 2},
    };
    size_t total = 0;
    for (size_t s = 0; s < 16; ++s) {
        const XmpSchemaDef& schema = kXmpSchemaDefs[s];
        SCOPED_TRACE(schemas[s].containerName);
        EXPECT_EQ(schema.number, s + 1);
        EXPECT_STREQ(schema.containerName, schemas[s].containerName);
        EXPECT_STREQ(schema.prefix, schemas[s].prefix);
        size_t defined = 0, arrays = 0;
        for (size_t i = 0; i < schema.propertyCount; ++i) {
            // Entries with a null nodeName are name-map-only and count neither as defined nor as
            // arrays.
            if (schema.properties[i].nodeName == nullptr) continue;
            ++defined;
            if (schema.properties[i].type == 16) ++arrays;
        }
        EXPECT_EQ(defined, schemas[s].defined);
        EXPECT_EQ(arrays, schemas[s].arrays);
        total += defined;
    }
    // Worked total: 15+10+5+16+1+5+57+3+14+41+25+78+2+14+1+9 = 296 defined properties.
    EXPECT_EQ(total, 296u);
}

// The index in the list is the tag number and the key of the name map: names must be unique,
// and a name-map-only entry must not sit between definitions.
TEST(XmpDefs, PropertyListsAreUsableAsNameMaps) {
    for (const XmpSchemaDef& schema : kXmpSchemaDefs) {
        SCOPED_TRACE(schema.containerName);
        std::set<std::string> xmpNames, nodeNames;
        // Once a map-only entry appears, any later defined entry fails, so map-only entries may
        // only come after the last definition.
        bool mapOnlySeen = false;
        for (size_t i = 0; i < schema.propertyCount; ++i) {
            const XmpPropertyDef& property = schema.properties[i];
            SCOPED_TRACE(property.xmpName);
            // xmpName must be unique across all entries, map-only ones included; nodeName only
            // among defined entries.
            EXPECT_TRUE(xmpNames.insert(property.xmpName).second);
            if (property.nodeName == nullptr) {
                mapOnlySeen = true;
                continue;
            }
            EXPECT_FALSE(mapOnlySeen);
            EXPECT_TRUE(nodeNames.insert(property.nodeName).second);
            // A defined property has type 15 or 16, and no own description.
            EXPECT_TRUE(property.type == 15 || property.type == 16);
            EXPECT_EQ(property.description, nullptr);
        }
    }
}

TEST(XmpDefs, SpotChecksOfIndexesNodeNamesAndTypes) {
    struct Case {
        int schema;
        size_t index;
        const char* xmpName;
        const char* nodeName;  // null: in the name map only
        int type;
    };
    const Case cases[] = {
        {1, 0, "contributor", "Contributor", 16},
        {1, 6, "identifier", "Identifier", 15},
        {2, 1, "BaseURL", "Base URL", 15},
        {2, 4, "Identifier", "Identifier", 16},
        {2, 5, "Label", "Label", 15},
        {2, 10, "Thumbnails", nullptr, 0},
        {3, 4, "WebStatement", "Web Statement", 15},
        {6, 3, "NPages", "Number of Pages", 15},
        {7, 3, "altTimecode", "Alternative Time code", 15},
        {7, 5, "audioChannelType", "Audio Channel Type\t", 15},
        {7, 19, "introTime", "introTime", 15},
        {8, 1, "PDFVersion", "PDF Version", 15},
        {10, 12, "CropTop", "Crop Top", 15},
        {10, 13, "CropLeft", "Crop Left", 15},
        {11, 23, "YCbCrSubSampling", "YCbCr Sub Sampling", 16},
        {12, 0, "ApertureValue", "Aperture Value", 15},
        {12, 24, "FocalLengthIn35mmFilm", "Focal Length In 35mm Film", 15},
        {12, 31, "GPSDOP", "GPS DOP", 15},
        {12, 35, "GPSDestDistanceRef", "GPS Destination Distance Refefrence", 15},
        {12, 53, "GPSVersionID", "GPS Version ID", 15},
        {12, 55, "ISOSpeedRatings", "ISOSpeedRatings", 16},
        {12, 77, "WhiteBalance", "White Balance", 15},
        {14, 4, "CiAdrRegion", "Contact Info-State/Province", 15},
        {14, 13, "SubjectCode", "IPTC SubjectCode", 15},
        {15, 0, "TagsList", "TagsList", 16},
        {16, 8, "Rating", "Rating Percent", 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xmpName);
        // Schema numbers in the cases are 1-based, while the array is 0-based.
        const XmpSchemaDef& schema = kXmpSchemaDefs[c.schema - 1];
        // ASSERT keeps the index inside the property list before it is read.
        ASSERT_LT(c.index, schema.propertyCount);
        const XmpPropertyDef& property = schema.properties[c.index];
        EXPECT_STREQ(property.xmpName, c.xmpName);
        // For a map-only entry only the name and the null nodeName are checked; its type is not.
        if (c.nodeName == nullptr) {
            EXPECT_EQ(property.nodeName, nullptr);
            continue;
        }
        // Compared byte for byte, so the expected text includes the trailing tab in one node name.
        EXPECT_STREQ(property.nodeName, c.nodeName);
        EXPECT_EQ(property.type, c.type);
    }
    // The Xmp schema has 10 defined entries plus the map-only Thumbnails, giving 11. Exif has 78
    // defined entries and no map-only ones.
    EXPECT_EQ(kXmpSchemaDefs[1].propertyCount, 11u);   // "Thumbnails" is the last entry
    EXPECT_EQ(kXmpSchemaDefs[11].propertyCount, 78u);
}
