// Maker-note directories of Nikon cameras.
#include "metadata/registry/defs/exif_defs_internal.h"

namespace TAVLib {
namespace exifdefs {
namespace {

// Labels for Quality (0x0003) in kNikon2Tags, keyed 1 to 6. The Quality tag of kNikon1Tags
// (0x0004) is declared with type code 2 and has no label table, so these names apply only to the
// second Nikon directory.
const TagLabelDef kNikon2QualityLabels[] = {
    {1, "VGA Basic"},
    {2, "VGA Normal"},
    {3, "VGA Fine"},
    {4, "SXGA Basic"},
    {5, "SXGA Normal"},
    {6, "SXGA Fine"},
};

// Labels for ColorMode (0x0004) of kNikon2Tags. Only 1 and 2 are named, so 0 or any higher value
// finds no entry in this table.
const TagLabelDef kNikon2ColorModeLabels[] = {
    {1, "Color"},
    {2, "Monochrome"},
};

// Labels for ImageAdjustment (0x0005) of kNikon2Tags. Unlike the quality and color mode tables,
// keys start at 0, which names the unadjusted setting.
const TagLabelDef kNikon2ImageAdjustmentLabels[] = {
    {0, "Normal"},
    {1, "Bright+"},
    {2, "Bright-"},
    {3, "Contrast+"},
    {4, "Contrast-"},
};

// Labels for ISOSpeed (0x0006) of kNikon2Tags. Keys are not in ISO order: 5 is "100", below 4's
// "320". Keys 1 and 3 are absent, so the speed cannot be computed from the key and has to come
// from this list.
const TagLabelDef kNikon2ISOSpeedLabels[] = {
    {0, "80"},
    {2, "160"},
    {4, "320"},
    {5, "100"},
};

// Labels for WhiteBalance (0x0007) of kNikon2Tags, covering the contiguous keys 0 to 6.
const TagLabelDef kNikon2WhiteBalanceLabels[] = {
    {0, "Auto"},
    {1, "Preset"},
    {2, "Daylight"},
    {3, "Incandescent"},
    {4, "Fluorescent"},
    {5, "Cloudy"},
    {6, "Speedlight"},
};

// FlashComp and FlashBracketComp.
const TagLabelDef kNikon3FlashCompLabels[] = {
    {6, "+1.0 EV"},
    {4, "+0.7 EV"},
    {3, "+0.5 EV"},
    {2, "+0.3 EV"},
    {0, "0.0 EV"},
    {254, "-0.3 EV"},
    {253, "-0.5 EV"},
    {252, "-0.7 EV"},
    {250, "-1.0 EV"},
    {248, "-1.3 EV"},
    {247, "-1.5 EV"},
    {246, "-1.7 EV"},
    {244, "-2.0 EV"},
    {242, "-2.3 EV"},
    {241, "-2.5 EV"},
    {240, "-2.7 EV"},
    {238, "-3.0 EV"},
};

// Labels for ColorSpace (0x001E) of kNikon3Tags. Keys start at 1, whereas kOlympusColorSpaceLabels
// uses 0 for sRGB, so the two tables cannot be swapped for each other.
const TagLabelDef kNikon3ColorSpaceLabels[] = {
    {1, "sRGB"},
    {2, "Adobe RGB"},
};

// Labels for ActiveDLighting (0x0022) of kNikon3Tags, with keys 2 and 4 absent. The keys and names
// match kNikon3VignetteControlLabels, but the arrays are separate, so editing one leaves the other
// unchanged.
const TagLabelDef kNikon3ActiveDLightingLabels[] = {
    {0, "Off"},
    {1, "Low"},
    {3, "Normal"},
    {5, "High"},
};

// Labels for VignetteControl (0x002A) of kNikon3Tags, the entry also wrapped in Described. The
// content is identical to the ActiveDLighting table.
const TagLabelDef kNikon3VignetteControlLabels[] = {
    {0, "Off"},
    {1, "Low"},
    {3, "Normal"},
    {5, "High"},
};

// Labels for FlashMode (0x0087) of kNikon3Tags, which is declared with type code 1 rather than the
// 3 used by most enum tags here. Keys 2 to 6 have no name.
const TagLabelDef kNikon3FlashModeLabels[] = {
    {0, "Did not fire"},
    {1, "Fire, manual"},
    {7, "Fire, external"},
    {8, "Fire, commander mode"},
    {9, "Fire, TTL mode"},
};

// Labels for AutoBracketRelease (0x008A) of kNikon3Tags, with keys 0 to 2.
const TagLabelDef kNikon3AutoBracketReleaseLabels[] = {
    {0, "None"},
    {1, "Auto release"},
    {2, "Manual release"},
};

// Labels for NEFCompression (0x0093) of kNikon3Tags. Keys 1 and 4 name two different lossy
// variants, and uncompressed and lossless sit between them at 2 and 3.
const TagLabelDef kNikon3NEFCompressionLabels[] = {
    {1, "Lossy (type 1)"},
    {2, "Uncompressed"},
    {3, "Lossless"},
    {4, "Lossy (type 2)"},
};

// Labels for HighISONoiseReduction (0x00B1) of kNikon3Tags. Keys run 0, 1, 2, 4, 6, so the values
// 3 and 5 match no entry.
const TagLabelDef kNikon3HighISONoiseReductionLabels[] = {
    {0, "Off"},
    {1, "Minimal"},
    {2, "Low"},
    {4, "Normal"},
    {6, "High"},
};

}  // namespace

// 24 "Nikon1MN"
const TagDef kNikon1Tags[] = {
    Tag(0x0001, "Version", 7),
    Tag(0x0003, "ColorMode", 2),
    Tag(0x0004, "Quality", 2),
    Tag(0x0005, "WhiteBalance", 2),
    Tag(0x0006, "Sharpening", 2),
    Tag(0x0008, "FlashSetting", 2),
    Tag(0x000F, "ISOSelection", 2),
    Tag(0x0010, "DataDump", 7),
    Described(Tag(0x0080, "ImageAdjustment", 2), "Image adjustment"),
    Tag(0x0082, "AuxiliaryLens", 2),
};

// 25 "Nikon2MN"
const TagDef kNikon2Tags[] = {
    Tag(0x0002, "0x0002", 2),
    EnumTag(0x0003, "Quality", 3, kNikon2QualityLabels),
    EnumTag(0x0004, "ColorMode", 3, kNikon2ColorModeLabels),
    EnumTag(0x0005, "ImageAdjustment", 3, kNikon2ImageAdjustmentLabels),
    EnumTag(0x0006, "ISOSpeed", 3, kNikon2ISOSpeedLabels),
    EnumTag(0x0007, "WhiteBalance", 3, kNikon2WhiteBalanceLabels),
    Tag(0x0008, "Focus", 5),
    Tag(0x000B, "AuxiliaryLens", 3),
};

// 26 "Nikon3MN"
const TagDef kNikon3Tags[] = {
    Tag(0x0003, "ColorMode", 2),
    Described(Tag(0x0004, "Quality", 2), "image quality setting"),
    Tag(0x0005, "WhiteBalance", 2),
    Tag(0x0006, "Sharpening", 2),
    Tag(0x0008, "FlashSetting", 2),
    Tag(0x0009, "FlashDevice", 2),
    Tag(0x000A, "0x000a", 5),
    Tag(0x000B, "WhiteBalanceBias", 9),
    Tag(0x000C, "ColorBalance1", 5),
    Tag(0x000D, "ProgramShift", 7),
    Tag(0x000E, "ExposureDiff", 7),
    Tag(0x000F, "ISOSelection", 2),
    Tag(0x0010, "DataDump", 7),
    Tag(0x0011, "Preview", 7),
    EnumTag(0x0012, "FlashComp", 7, kNikon3FlashCompLabels),
    Tag(0x0016, "ImageBoundary", 3),
    Described(EnumTag(0x0018, "FlashBracketComp", 7, kNikon3FlashCompLabels),
              "Flash bracket comp"),
    Tag(0x0019, "ExposureBracketComp", 10),
    Tag(0x001A, "ImageProcessing", 2),
    Tag(0x001B, "CropHiSpeed", 3),
    Described(Tag(0x001D, "SerialNumber", 2), "Serial number"),
    EnumTag(0x001E, "ColorSpace", 3, kNikon3ColorSpaceLabels),
    Tag(0x001F, "VRInfo", 7),
    EnumTag(0x0020, "ImageAuthentication", 1, kOffOnLabels),
    EnumTag(0x0022, "ActiveDLighting", 3, kNikon3ActiveDLightingLabels),
    Tag(0x0023, "PictureControl", 7),
    Tag(0x0024, "WorldTime", 7),
    Tag(0x0025, "ISOInfo", 7),
    Described(EnumTag(0x002A, "VignetteControl", 3, kNikon3VignetteControlLabels),
              "Vignette Control"),
    Tag(0x0080, "ImageAdjustment", 2),
    Tag(0x0081, "ToneComp", 2),
    Tag(0x0082, "AuxiliaryLens", 2),
    EnumTag(0x0087, "FlashMode", 1, kNikon3FlashModeLabels),
    EnumTag(0x008A, "AutoBracketRelease", 3, kNikon3AutoBracketReleaseLabels),
    Tag(0x008C, "ToneCurve", 7),
    Tag(0x008F, "SceneMode", 2),
    Tag(0x0090, "LightSource", 2),
    Tag(0x0091, "ShotInfo", 7),
    Tag(0x0092, "HueAdjustment", 3),
    EnumTag(0x0093, "NEFCompression", 3, kNikon3NEFCompressionLabels),
    Tag(0x0094, "Saturation", 3),
    Tag(0x0095, "NoiseReduction", 2),
    Tag(0x0096, "CompressionCurve", 7),
    Tag(0x0097, "ColorBalance2", 7),
    Tag(0x0099, "RawImageCenter", 3),
    Tag(0x009C, "SceneAssist", 2),
    Tag(0x00A0, "SerialNO", 2),
    Tag(0x00A2, "ImageDataSize", 4),
    Tag(0x00A5, "ImageCount", 4),
    Tag(0x00A6, "DeleteImageCount", 4),
    Tag(0x00A7, "ShutterCount", 4),
    Tag(0x00A8, "FlashInfo", 7),
    Tag(0x00A9, "ImageOptimization", 2),
    Tag(0x00AB, "VariProgram", 2),
    Tag(0x00AC, "ImageStabilization", 2),
    Tag(0x00AD, "AFResponse", 2),
    Tag(0x00B0, "MultiExposure", 7),
    Described(EnumTag(0x00B1, "HighISONoiseReduction", 3, kNikon3HighISONoiseReductionLabels),
              "High ISO noise reduction"),
    Tag(0x00B3, "ToningEffect", 2),
    Tag(0x00B7, "AFInfo", 7),
    Tag(0x00B8, "FileInfo", 7),
    Tag(0x0E00, "PrintIM", 7),
    Tag(0x0E01, "CaptureData", 7),
    Tag(0x0E09, "CaptureVersion", 2),
    Tag(0x0E0E, "CaptureOffsets", 7),
    Tag(0x0E10, "ScanIFD", 7),
    Described(Tag(0x0E1D, "CCProfile", 7), "CC Profile"),
    Tag(0x0E1E, "CaptureOutput", 7),
};

}  // namespace exifdefs
}  // namespace TAVLib
