// The built-in tag definitions as plain data tables; the group builders walk them and feed
// the registry through its builder operations, in table order (which is registration order).
#pragma once

#include "metadata/registry/tag_id.h"

#include <cstddef>
#include <cstdint>

namespace TAVLib {

// The bits of a tag's flags (TagDef::flags, CTagsRegNodeTag::GetFlags, CTavLibrary::GetTagFlags).
constexpr uint8_t kTagMandatory = 1;
constexpr uint8_t kTagRepeatable = 2;
constexpr uint8_t kTagReadOnly = 4;
// Structure rather than content (offsets, sub-directories): the property view hides it unless
// asked to show system tags.
constexpr uint8_t kTagSystem = 8;

// The display converters a definition can name; the builders map them to the functions.
enum class TagConverter : uint8_t {
    None,
    ExposureTime,
    FNumber,
    VersionText,
    ComponentsConfiguration,
    ShutterSpeedApex,
    ApertureApex,
    ExposureBias,
    FocalLength,
    GpsVersion,
    GpsAltitude,
    GpsTimeStamp,
};

struct TagLabelDef {
    int32_t value;
    const char* label;
};

// Where a definition's description comes from: its own text when `description` is not null
// (an empty text means "no description"), otherwise the metadata dependency's dictionary,
// looked up once while the registry is built.
struct TagDef {
    uint16_t number;
    const char* name;
    uint8_t type;            // type code: 1-5, 7, 9-13, 15, 16
    uint8_t flags;           // kTagMandatory, kTagRepeatable, kTagReadOnly, kTagSystem
    uint32_t minCount;
    uint32_t maxCount;
    const char* description;
    const TagLabelDef* labels;  // not null: an enumerated tag with these labels, in order
    uint16_t labelCount;
    TagConverter converter;     // display converter
    bool converterAsValueToText;  // the same function is also the value-to-text converter
};

struct ContainerDef {
    uint8_t number;
    const char* name;
    const char* description;  // null or empty: none
    const TagDef* tags;
    size_t tagCount;
};

struct GroupDef {
    uint8_t number;
    const char* name;
    const char* description;  // null or empty: none
    const ContainerDef* containers;
    size_t containerCount;
};

// File (1), Exif (2) and Iptc (3), in registration order within each.
extern const GroupDef kFileGroupDef;
extern const GroupDef kExifGroupDef;
extern const GroupDef kIptcGroupDef;

// XMP: one schema per container; a property's tag number is its index in the schema's
// name list, which also holds names without a definition (such as "Thumbnails").
struct XmpPropertyDef {
    const char* xmpName;   // the property name as it appears in files ("BaseURL")
    const char* nodeName;  // the display name ("Base URL"); null: a name-map entry only
    uint8_t type;          // 15 XMP text, 16 XMP array
    const char* description;  // null: the dependency's XMP dictionary text
};

struct XmpSchemaDef {
    uint8_t number;
    const char* containerName;
    const char* prefix;    // the namespace prefix files use ("dc")
    const XmpPropertyDef* properties;  // in index order
    size_t propertyCount;
};

extern const XmpSchemaDef kXmpSchemaDefs[16];

// What the tables' sources write their rows with.
namespace tagrows {

// A plain tag; a null description is the dependency's dictionary text.
constexpr TagDef Tag(uint16_t number, const char* name, uint8_t type, uint8_t flags = 0, uint32_t minCount = 0,
                     uint32_t maxCount = 0, const char* description = nullptr)
{
    return TagDef{number, name, type, flags, minCount, maxCount, description, nullptr, 0, TagConverter::None, false};
}

}  // namespace tagrows

}  // namespace TAVLib
