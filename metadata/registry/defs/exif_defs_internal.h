// Shared by the sources of the "Exif" group tables: the row helpers and the camera makers'
// directory tables, which live in the makernote_*_defs.cpp sources.
#pragma once

#include "metadata/registry/defs/tag_defs.h"

#include <cstddef>
#include <cstdint>

namespace TAVLib {
namespace exifdefs {

using tagrows::Tag;

// An empty text of the table's own: the tag shows no description and the dictionary is not
// asked (a null description would ask it).
constexpr const char* kNoDescription = "";

constexpr bool kAlsoValueToText = true;

// The labels of the makers' many on/off switches.
inline constexpr TagLabelDef kOffOnLabels[] = {
    {0, "Off"},
    {1, "On"},
};

// An enumerated tag; its labels are added in array order, so a value listed twice shows the
// label listed last.
template <size_t N>
constexpr TagDef EnumTag(uint16_t number, const char* name, uint8_t type,
                         const TagLabelDef (&labels)[N], uint8_t flags = 0,
                         uint32_t minCount = 0, uint32_t maxCount = 0)
{
    static_assert(N <= UINT16_MAX, "too many labels for one tag");
    return TagDef{number, name, type, flags, minCount, maxCount, nullptr,
                  labels, static_cast<uint16_t>(N), TagConverter::None, false};
}

constexpr TagDef Described(TagDef def, const char* description)
{
    def.description = description;
    return def;
}

constexpr TagDef Converted(TagDef def, TagConverter converter, bool asValueToText = false)
{
    def.converter = converter;
    def.converterAsValueToText = asValueToText;
    return def;
}

// An unsigned long label value above 0x7FFFFFFF, kept as its 32-bit pattern: an enumeration
// compares the value's first element as an int.
constexpr int32_t ULong(uint32_t value)
{
    return static_cast<int32_t>(value);
}

// The camera makers' directories 12-50 that hold tags; each bound is the directory's tag count.
// Their enumeration labels are the value tables of the dependency's 0.18 series, in its order
// with its duplicates, bit-mask tables flattened to one value per bit.
extern const TagDef kCanonTags[23];  // 12 "CanonMN"
extern const TagDef kCanonCsTags[27];  // 13 "CanonCS"
extern const TagDef kCanonSiTags[2];  // 14 "CanonSI"
extern const TagDef kCanonCfTags[15];  // 15 "CanonCF"
extern const TagDef kCanonPiTags[6];  // 16 "CanonPI"
extern const TagDef kCanonPaTags[2];  // 17 "CanonPaI"
extern const TagDef kFujifilmTags[30];  // 18 "FujifilmMN"
extern const TagDef kMinoltaTags[18];  // 19 "MinoltaMN"
extern const TagDef kMinoltaCs5DTags[23];  // 20 "Minolta5DCS"
extern const TagDef kMinoltaCs7DTags[24];  // 21 "Minolta7DCS"
extern const TagDef kMinoltaCsNewTags[38];  // 23 "MinoltaNewCS"
extern const TagDef kNikon1Tags[10];  // 24 "Nikon1MN"
extern const TagDef kNikon2Tags[8];  // 25 "Nikon2MN"
extern const TagDef kNikon3Tags[68];  // 26 "Nikon3MN"
extern const TagDef kOlympusTags[60];  // 28 "OlympusMN"
extern const TagDef kOlympusCsTags[39];  // 30 "OlympusCsMN"
extern const TagDef kOlympusEqTags[22];  // 31 "OlympusEqMN"
extern const TagDef kOlympusRdTags[13];  // 32 "OlympusRdMN"
extern const TagDef kOlympusRd2Tags[22];  // 33 "OlympusRd2MN"
extern const TagDef kOlympusIpTags[47];  // 34 "OlympusIpMN"
extern const TagDef kOlympusFiTags[18];  // 35 "OlympusFiMN"
extern const TagDef kOlympusFe1Tags[1];  // 36 "OlympusFe1MN"
extern const TagDef kOlympusRiTags[36];  // 45 "OlympusRiMN"
extern const TagDef kPanasonicTags[41];  // 46 "PanasonicMN"
extern const TagDef kPanasonicRawTags[22];  // 47 "PanasonicRawMN"
extern const TagDef kPentaxTags[39];  // 48 "PentaxMN"
extern const TagDef kSigmaTags[12];  // 49 "SigmaMN"
extern const TagDef kSonyTags[9];  // 50 "SonyMN"

}  // namespace exifdefs
}  // namespace TAVLib
