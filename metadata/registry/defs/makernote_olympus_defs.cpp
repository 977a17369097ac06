// Maker-note directories of Olympus cameras.
#include "metadata/registry/defs/exif_defs_internal.h"

namespace TAVLib {
namespace exifdefs {
namespace {

// Labels for Quality (0x0201) of the top-level kOlympusTags. Raw is keyed 6 here, while the camera
// settings Quality (0x0603) uses kOlympusCsQualityLabels with RAW at 4, so each tag needs its own
// table.
const TagLabelDef kOlympusQualityLabels[] = {
    {1, "Standard Quality (SQ)"},
    {2, "High Quality (HQ)"},
    {3, "Super High Quality (SHQ)"},
    {6, "Raw"},
};

// Labels for Macro (0x0201 of the main directory, 0x0202). The same keys appear in
// kOlympusCsMacroModeLabels, but that table capitalises "Super Macro", so the shown text depends
// on which directory the value came from.
const TagLabelDef kOlympusMacroLabels[] = {
    {0, "Off"},
    {1, "On"},
    {2, "Super macro"},
};

// Labels for OneTouchWB (0x0302) of kOlympusTags. Key 2 extends the plain off/on pair, which is
// why the shared kOffOnLabels is not used here.
const TagLabelDef kOlympusOneTouchWBLabels[] = {
    {0, "Off"},
    {1, "On"},
    {2, "On (preset)"},
};

// Labels for FlashDevice (0x1005) of kOlympusTags. The keys behave like bits: 5 is 1 | 4,
// "Internal" plus "External". Each combination still needs its own row, and 2 and 3 have none.
const TagLabelDef kOlympusFlashDeviceLabels[] = {
    {0, "None"},
    {1, "Internal"},
    {4, "External"},
    {5, "Internal + External"},
};

// Labels for FocusMode (0x100B) of kOlympusTags, which Described gives the description
// "FocusMode". Only auto and manual are named, unlike the five AF modes in
// kOlympusCsFocusModeLabels.
const TagLabelDef kOlympusFocusModeLabels[] = {
    {0, "Auto"},
    {1, "Manual"},
};

// Labels for SharpnessFactor (0x100F) of kOlympusTags. Key 0 is the middle setting, with 1 harder
// and 2 softer.
const TagLabelDef kOlympusSharpnessFactorLabels[] = {
    {0, "Normal"},
    {1, "Hard"},
    {2, "Soft"},
};

// Labels for Contrast (0x1029) of kOlympusTags. Here key 0 is "High" and 1 is "Normal", the
// reverse of the sharpness table where 0 is the normal setting, so the two cannot share a table.
const TagLabelDef kOlympusContrastLabels[] = {
    {0, "High"},
    {1, "Normal"},
    {2, "Low"},
};

// Labels for CCDScanMode (0x1039) of kOlympusTags, keys 0 and 1.
const TagLabelDef kOlympusCCDScanModeLabels[] = {
    {0, "Interlaced"},
    {1, "Progressive"},
};

// Labels for PreviewImageValid (0x0100) of kOlympusCsTags, declared with type code 4, unlike the
// other enum tags in that directory. It is a yes/no pair rather than kOffOnLabels.
const TagLabelDef kOlympusCsPreviewImageValidLabels[] = {
    {0, "No"},
    {1, "Yes"},
};

// Labels for ExposureMode (0x0200) of kOlympusCsTags. Keys start at 1, so 0 has no name.
const TagLabelDef kOlympusCsExposureModeLabels[] = {
    {1, "Manual"},
    {2, "Program"},
    {3, "Aperture-priority AE"},
    {4, "Shutter speed priority AE"},
    {5, "Program-shift"},
};

// Labels for MeteringMode (0x0202) of kOlympusCsTags. The large keys combine a high byte with a
// base mode: 515 is 0x203 and 1027 is 0x403, and both have low byte 3, the key of "Spot". Each
// combination is listed as its own key.
const TagLabelDef kOlympusCsMeteringModeLabels[] = {
    {2, "Center-weighted average"},
    {3, "Spot"},
    {5, "ESP"},
    {261, "Pattern+AF"},
    {515, "Spot+Highlight control"},
    {1027, "Spot+Shadow control"},
};

// Labels for MacroMode (0x0300) of kOlympusCsTags, with the same keys as the top-level macro
// table.
const TagLabelDef kOlympusCsMacroModeLabels[] = {
    {0, "Off"},
    {1, "On"},
    {2, "Super Macro"},
};

// Labels for FocusMode (0x0301) of kOlympusCsTags. Keys 0 to 3 are AF modes, and manual focus
// jumps to 10, leaving 4 to 9 unnamed.
const TagLabelDef kOlympusCsFocusModeLabels[] = {
    {0, "Single AF"},
    {1, "Sequential shooting AF"},
    {2, "Continuous AF"},
    {3, "Multi AF"},
    {10, "MF"},
};

// Labels for FocusProcess (0x0302) of kOlympusCsTags, keys 0 and 1.
const TagLabelDef kOlympusCsFocusProcessLabels[] = {
    {0, "AF Not Used"},
    {1, "AF Used"},
};

// Labels for AFSearch (0x0303) of kOlympusCsTags, keys 0 and 1.
const TagLabelDef kOlympusCsAFSearchLabels[] = {
    {0, "Not Ready"},
    {1, "Ready"},
};

// Labels for FlashMode (0x0400) of kOlympusCsTags. Apart from 0, each key is a single power of two
// up to 32. A value that sets two of them, such as 3 (On plus Fill-in), matches no single entry.
const TagLabelDef kOlympusCsFlashModeLabels[] = {
    {0, "Off"},
    {1, "On"},
    {2, "Fill-in"},
    {4, "Red-eye"},
    {8, "Slow-sync"},
    {16, "Forced On"},
    {32, "2nd Curtain"},
};

// Labels for WhiteBalance (0x0500) of kOlympusCsTags. Keys 21 and 48 carry the same text, so the
// label alone cannot tell them apart. The custom balances sit at 256 to 259 and 512 to 514.
const TagLabelDef kOlympusCsWhiteBalanceLabels[] = {
    {0, "Auto"},
    {16, "7500K (Fine Weather with Shade)"},
    {17, "6000K (Cloudy)"},
    {18, "5300K (Fine Weather)"},
    {20, "3000K (Tungsten light)"},
    {21, "3600K (Tungsten light-like)"},
    {33, "6600K (Daylight fluorescent)"},
    {34, "4500K (Neutral white fluorescent)"},
    {35, "4000K (Cool white fluorescent)"},
    {48, "3600K (Tungsten light-like)"},
    {256, "Custom WB 1"},
    {257, "Custom WB 2"},
    {258, "Custom WB 3"},
    {259, "Custom WB 4"},
    {512, "Custom WB 5400K"},
    {513, "Custom WB 2900K"},
    {514, "Custom WB 8000K"},
};

// Labels for ModifiedSaturation (0x0504) of kOlympusCsTags. 0 is off and 1 to 4 are the CM
// presets.
const TagLabelDef kOlympusCsModifiedSaturationLabels[] = {
    {0, "Off"},
    {1, "CM1 (Red Enhance)"},
    {2, "CM2 (Green Enhance)"},
    {3, "CM3 (Blue Enhance)"},
    {4, "CM4 (Skin Tones)"},
};

// ColorSpace of the camera settings and both raw development directories.
const TagLabelDef kOlympusColorSpaceLabels[] = {
    {0, "sRGB"},
    {1, "Adobe RGB"},
    {2, "Pro Photo RGB"},
};

// Labels for SceneMode (0x0509) of kOlympusCsTags. Keys 1 to 5 and 21 are absent, and 9 and 16
// share the text "Landscape+Portrait", so the mapping from label back to key is not unique.
const TagLabelDef kOlympusCsSceneModeLabels[] = {
    {0, "Standard"},
    {6, "Auto"},
    {7, "Sport"},
    {8, "Portrait"},
    {9, "Landscape+Portrait"},
    {10, "Landscape"},
    {11, "Night Scene"},
    {12, "Self Portrait"},
    {13, "Panorama"},
    {14, "2 in 1"},
    {15, "Movie"},
    {16, "Landscape+Portrait"},
    {17, "Night+Portrait"},
    {18, "Indoor"},
    {19, "Fireworks"},
    {20, "Sunset"},
    {22, "Macro"},
    {23, "Super Macro"},
    {24, "Food"},
    {25, "Documents"},
    {26, "Museum"},
    {27, "Shoot & Select"},
    {28, "Beach & Snow"},
    {29, "Self Portrait+Timer"},
    {30, "Candle"},
    {31, "Available Light"},
    {32, "Behind Glass"},
    {33, "My Mode"},
    {34, "Pet"},
    {35, "Underwater Wide1"},
    {36, "Underwater Macro"},
    {37, "Shoot & Select1"},
    {38, "Shoot & Select2"},
    {39, "High Key"},
    {40, "Digital Image Stabilization"},
    {41, "Auction"},
    {42, "Beach"},
    {43, "Snow"},
    {44, "Underwater Wide2"},
    {45, "Low Key"},
    {46, "Children"},
    {47, "Vivid"},
    {48, "Nature Macro"},
    {49, "Underwater Snapshot"},
    {50, "Shooting Guide"},
};

// NoiseReduction of the camera settings, raw development and image processing directories.
const TagLabelDef kOlympusNoiseFilterLabels[] = {
    {1, "Noise Reduction"},
    {2, "Noise Filter"},
    {4, "Noise Filter (ISO Boost)"},
};

// Labels for PictureMode (0x0520) of kOlympusCsTags. The colour modes are 1 to 4, and the
// monochrome modes sit at 256 and 512. Compared with kOlympusRd2PictureModeLabels, this table adds
// "Portrait" at 4.
const TagLabelDef kOlympusCsPictureModeLabels[] = {
    {1, "Vivid"},
    {2, "Natural"},
    {3, "Muted"},
    {4, "Portrait"},
    {256, "Monotone"},
    {512, "Sepia"},
};

// Labels for PictureModeBWFilter (0x0525) of kOlympusCsTags. Key 0 means "n/a", which
// kOlympusRd2PMBWFilterLabels lacks, so a 0 from the second raw development directory finds no
// name.
const TagLabelDef kOlympusCsPictureModeBWFilterLabels[] = {
    {0, "n/a"},
    {1, "Neutral"},
    {2, "Yellow"},
    {3, "Orange"},
    {4, "Red"},
    {5, "Green"},
};

// Labels for PictureModeTone (0x0526) of kOlympusCsTags. Like the filter table it has a 0 "n/a"
// entry that its raw development counterpart lacks.
const TagLabelDef kOlympusCsPictureModeToneLabels[] = {
    {0, "n/a"},
    {1, "Neutral"},
    {2, "Sepia"},
    {3, "Blue"},
    {4, "Purple"},
    {5, "Green"},
};

// Labels for Quality (0x0603) of kOlympusCsTags, described as "Image Quality 2". RAW is 4 here,
// against 6 in kOlympusQualityLabels.
const TagLabelDef kOlympusCsQualityLabels[] = {
    {1, "SQ"},
    {2, "HQ"},
    {3, "SHQ"},
    {4, "RAW"},
};

// Labels for FlashType (0x1000) of kOlympusEqTags. Key 1 is absent between "None" and the two
// system types.
const TagLabelDef kOlympusEqFlashTypeLabels[] = {
    {0, "None"},
    {2, "Simple E-System"},
    {3, "E-System"},
};

// Labels for FlashModel (0x1001) of kOlympusEqTags, covering the contiguous keys 0 to 7.
const TagLabelDef kOlympusEqFlashModelLabels[] = {
    {0, "None"},
    {1, "FL-20"},
    {2, "FL-50"},
    {3, "RF-11"},
    {4, "TF-22"},
    {5, "FL-36"},
    {6, "FL-50R"},
    {7, "FL-36R"},
};

// Labels for Engine (0x0109) of kOlympusRdTags. It has four engines, while kOlympusRd2EngineLabels
// for the second raw development directory stops at key 1.
const TagLabelDef kOlympusRdEngineLabels[] = {
    {0, "High Speed"},
    {1, "High Function"},
    {2, "Advanced High Speed"},
    {3, "Advanced High Function"},
};

// Labels for EditStatus (0x010B) of kOlympusRdTags. Keys 6 and 8 both read "Edited (Portrait)",
// and 2 to 5 and 7 are absent.
const TagLabelDef kOlympusRdEditStatusLabels[] = {
    {0, "Original"},
    {1, "Edited (Landscape)"},
    {6, "Edited (Portrait)"},
    {8, "Edited (Portrait)"},
};

// Labels for Settings (0x010C) of kOlympusRdTags. Every key is a distinct power of two from 1 to
// 256, so a value with several bits set, for example 9 (1 + 8), matches no entry.
const TagLabelDef kOlympusRdSettingsLabels[] = {
    {1, "WB Color Temp"},
    {4, "WB Gray Point"},
    {8, "Saturation"},
    {16, "Contrast"},
    {32, "Sharpness"},
    {64, "Color Space"},
    {128, "High Function"},
    {256, "Noise Reduction"},
};

// Labels for WhiteBalance (0x0101) of kOlympusRd2Tags, which picks between colour temperature (1)
// and gray point (2). The numeric settings are in the neighbouring WhiteBalanceValue and GrayPoint
// tags.
const TagLabelDef kOlympusRd2WhiteBalanceLabels[] = {
    {1, "Color Temperature"},
    {2, "Gray Point"},
};

// Labels for Engine (0x010B) of kOlympusRd2Tags, with only the first two engines of the older raw
// development table.
const TagLabelDef kOlympusRd2EngineLabels[] = {
    {0, "High Speed"},
    {1, "High Function"},
};

// Labels for PictureMode (0x010C) of kOlympusRd2Tags. The keys match the camera settings table
// except that 4 ("Portrait") is missing.
const TagLabelDef kOlympusRd2PictureModeLabels[] = {
    {1, "Vivid"},
    {2, "Natural"},
    {3, "Muted"},
    {256, "Monotone"},
    {512, "Sepia"},
};

// Labels for PM_BWFilter (0x0110) of kOlympusRd2Tags. Keys 1 to 5 match the camera settings filter
// table, but there is no 0 entry.
const TagLabelDef kOlympusRd2PMBWFilterLabels[] = {
    {1, "Neutral"},
    {2, "Yellow"},
    {3, "Orange"},
    {4, "Red"},
    {5, "Green"},
};

// Labels for PMPictureTone (0x0111) of kOlympusRd2Tags. Keys 1 to 5 match the camera settings tone
// table, without its 0 "n/a" entry.
const TagLabelDef kOlympusRd2PMPictureToneLabels[] = {
    {1, "Neutral"},
    {2, "Sepia"},
    {3, "Blue"},
    {4, "Purple"},
    {5, "Green"},
};

// Labels for ExternalFlashBounce (0x1204) of kOlympusFiTags. Key 0 covers both bounce and off, so
// it cannot tell them apart. The top-level ExternalFlashBounce (0x1026) uses kOffOnLabels instead.
const TagLabelDef kOlympusFiExternalFlashBounceLabels[] = {
    {0, "Bounce or Off"},
    {1, "Direct"},
};

// Labels for LightSource (0x1000) of kOlympusRiTags. Keys 16 to 20 and 33 to 35 repeat the keys of
// kOlympusCsWhiteBalanceLabels with different wording. This table adds 22 and 36, and 512 stands
// for all four custom settings.
const TagLabelDef kOlympusRiLightSourceLabels[] = {
    {0, "Unknown"},
    {16, "Shade"},
    {17, "Cloudy"},
    {18, "Fine Weather"},
    {20, "Tungsten (incandescent)"},
    {22, "Evening Sunlight"},
    {33, "Daylight Fluorescent (D 5700 - 7100K)"},
    {34, "Day White Fluorescent (N 4600 - 5400K)"},
    {35, "Cool White Fluorescent (W 3900 - 4500K)"},
    {36, "White Fluorescent (WW 3200 - 3700K)"},
    {256, "One Touch White Balance"},
    {512, "Custom 1-4"},
};

}  // namespace

// 28 "OlympusMN"
const TagDef kOlympusTags[] = {
    Tag(0x0100, "ThumbnailImage", 7),
    EnumTag(0x0201, "Quality", 3, kOlympusQualityLabels),
    EnumTag(0x0202, "Macro", 3, kOlympusMacroLabels),
    EnumTag(0x0203, "BWMode", 3, kOffOnLabels),
    Tag(0x0205, "FocalPlaneDiagonal", 5),
    Tag(0x0206, "LensDistortionParams", 9),
    Tag(0x0207, "FirmwareVersion", 2),
    Tag(0x0208, "PictureInfo", 2),
    Tag(0x0209, "CameraID", 7),
    Tag(0x0300, "PreCaptureFrames", 3),
    EnumTag(0x0302, "OneTouchWB", 3, kOlympusOneTouchWBLabels),
    Tag(0x0404, "SerialNumber", 2),
    Tag(0x0E00, "PrintIM", 7),
    Tag(0x0F00, "DataDump1", 7),
    Tag(0x0F01, "DataDump2", 7),
    Tag(0x1000, "ShutterSpeed", 10),
    Tag(0x1001, "ISOSpeed", 10),
    Tag(0x1002, "ApertureValue", 10),
    Tag(0x1003, "Brightness", 10),
    EnumTag(0x1004, "FlashMode", 3, kOffOnLabels),
    EnumTag(0x1005, "FlashDevice", 3, kOlympusFlashDeviceLabels),
    Tag(0x1006, "Bracket", 10),
    Tag(0x1007, "SensorTemperature", 3),
    Tag(0x1008, "LensTemperature", 3),
    Described(EnumTag(0x100B, "FocusMode", 3, kOlympusFocusModeLabels), "FocusMode"),
    Tag(0x100C, "FocusDistance", 5),
    Tag(0x100D, "Zoom", 3),
    Tag(0x100E, "MacroFocus", 3),
    EnumTag(0x100F, "SharpnessFactor", 3, kOlympusSharpnessFactorLabels),
    Tag(0x1010, "FlashChargeLevel", 3),
    Tag(0x1011, "ColorMatrix", 3),
    Tag(0x1012, "BlackLevel", 3),
    Tag(0x1017, "RedBalance", 3),
    Tag(0x1018, "BlueBalance", 3),
    Tag(0x101A, "SerialNumber2", 2),
    Tag(0x1023, "FlashBias", 10),
    EnumTag(0x1026, "ExternalFlashBounce", 3, kOffOnLabels),
    Tag(0x1027, "ExternalFlashZoom", 3),
    Tag(0x1028, "ExternalFlashMode", 3),
    EnumTag(0x1029, "Contrast", 3, kOlympusContrastLabels),
    Tag(0x102B, "ColorControl", 3),
    Tag(0x102C, "ValidBits", 3),
    Tag(0x102D, "CoringFilter", 3),
    Tag(0x102E, "ImageWidth", 4),
    Tag(0x102F, "ImageHeight", 4),
    Tag(0x1034, "CompressionRatio", 5),
    EnumTag(0x1035, "Thumbnail", 4, kOffOnLabels),
    Tag(0x1036, "ThumbnailOffset", 4),
    Tag(0x1037, "ThumbnailLength", 4),
    EnumTag(0x1039, "CCDScanMode", 3, kOlympusCCDScanModeLabels),
    EnumTag(0x103A, "NoiseReduction", 3, kOffOnLabels),
    Tag(0x103B, "InfinityLensStep", 3),
    Tag(0x103C, "NearLensStep", 3),
    Tag(0x2010, "Equipment", 4),
    Tag(0x2020, "CameraSettings", 4),
    Tag(0x2030, "RawDevelopment", 4),
    Tag(0x2031, "RawDevelopment2", 4),
    Tag(0x2040, "ImageProcessing", 4),
    Tag(0x2050, "FocusInfo", 4),
    Tag(0x3000, "RawInfo", 4),
};

// 30 "OlympusCsMN"
const TagDef kOlympusCsTags[] = {
    EnumTag(0x0100, "PreviewImageValid", 4, kOlympusCsPreviewImageValidLabels),
    Tag(0x0101, "PreviewImageStart", 4),
    Tag(0x0102, "PreviewImageLength", 4),
    EnumTag(0x0200, "ExposureMode", 3, kOlympusCsExposureModeLabels),
    EnumTag(0x0201, "AELock", 3, kOffOnLabels),
    EnumTag(0x0202, "MeteringMode", 3, kOlympusCsMeteringModeLabels),
    EnumTag(0x0300, "MacroMode", 3, kOlympusCsMacroModeLabels),
    EnumTag(0x0301, "FocusMode", 3, kOlympusCsFocusModeLabels),
    EnumTag(0x0302, "FocusProcess", 3, kOlympusCsFocusProcessLabels),
    EnumTag(0x0303, "AFSearch", 3, kOlympusCsAFSearchLabels),
    Tag(0x0304, "AFAreas", 4),
    EnumTag(0x0400, "FlashMode", 3, kOlympusCsFlashModeLabels),
    Tag(0x0401, "FlashExposureComp", 10),
    EnumTag(0x0500, "WhiteBalance", 3, kOlympusCsWhiteBalanceLabels),
    Tag(0x0501, "WhiteBalanceTemperature", 3),
    Tag(0x0502, "WhiteBalanceBracket", 9),
    Tag(0x0503, "CustomSaturation", 9),
    EnumTag(0x0504, "ModifiedSaturation", 3, kOlympusCsModifiedSaturationLabels),
    Tag(0x0505, "ContrastSetting", 3),
    Tag(0x0506, "SharpnessSetting", 3),
    EnumTag(0x0507, "ColorSpace", 3, kOlympusColorSpaceLabels),
    EnumTag(0x0509, "SceneMode", 3, kOlympusCsSceneModeLabels),
    EnumTag(0x050A, "NoiseReduction", 3, kOlympusNoiseFilterLabels),
    EnumTag(0x050B, "DistortionCorrection", 3, kOffOnLabels),
    EnumTag(0x050C, "ShadingCompensation", 3, kOffOnLabels),
    Tag(0x050D, "CompressionFactor", 5),
    EnumTag(0x0520, "PictureMode", 3, kOlympusCsPictureModeLabels),
    Tag(0x0521, "PictureModeSaturation", 3),
    Tag(0x0522, "PictureModeHue", 3),
    Tag(0x0523, "PictureModeContrast", 3),
    Tag(0x0524, "PictureModeSharpness", 3),
    EnumTag(0x0525, "PictureModeBWFilter", 3, kOlympusCsPictureModeBWFilterLabels),
    EnumTag(0x0526, "PictureModeTone", 3, kOlympusCsPictureModeToneLabels),
    Tag(0x0600, "DriveMode", 3),
    Tag(0x0601, "PanoramaMode", 3),
    Described(EnumTag(0x0603, "Quality", 3, kOlympusCsQualityLabels), "Image Quality 2"),
    Tag(0x0900, "ManometerPressure", 3),
    Tag(0x0901, "ManometerReading", 3),
    EnumTag(0x0902, "ExtendedWBDetect", 3, kOffOnLabels),
};

// 31 "OlympusEqMN"
const TagDef kOlympusEqTags[] = {
    Tag(0x0100, "CameraType", 2),
    Tag(0x0101, "SerialNumber", 2),
    Tag(0x0102, "InternalSerialNumber", 2),
    Tag(0x0103, "FocalPlaneDiagonal", 5),
    Tag(0x0104, "BodyFirmwareVersion", 4),
    Tag(0x0201, "LensType", 1),
    Tag(0x0202, "LensSerialNumber", 2),
    Tag(0x0204, "LensFirmwareVersion", 4),
    Tag(0x0205, "MaxApertureAtMinFocal", 3),
    Tag(0x0206, "MaxApertureAtMaxFocal", 3),
    Tag(0x0207, "MinFocalLength", 3),
    Tag(0x0208, "MaxFocalLength", 3),
    Tag(0x020A, "MaxApertureAtCurrentFocal", 3),
    Tag(0x020B, "LensProperties", 3),
    Tag(0x0301, "Extender", 1),
    Tag(0x0302, "ExtenderSerialNumber", 2),
    Tag(0x0303, "ExtenderModel", 2),
    Described(Tag(0x0304, "ExtenderFirmwareVersion", 4), "Extender firmware version"),
    EnumTag(0x1000, "FlashType", 3, kOlympusEqFlashTypeLabels),
    EnumTag(0x1001, "FlashModel", 3, kOlympusEqFlashModelLabels),
    Tag(0x1002, "FlashFirmwareVersion", 4),
    Described(Tag(0x1003, "FlashSerialNumber", 2), "Flash serial number"),
};

// 32 "OlympusRdMN"
const TagDef kOlympusRdTags[] = {
    Tag(0x0100, "ExposureBiasValue", 10),
    Tag(0x0101, "WhiteBalanceValue", 3),
    Tag(0x0102, "WBFineAdjustment", 9),
    Tag(0x0103, "GrayPoint", 3),
    Tag(0x0104, "SaturationEmphasis", 9),
    Tag(0x0105, "MemoryColorEmphasis", 3),
    Tag(0x0106, "ContrastValue", 9),
    Tag(0x0107, "SharpnessValue", 9),
    EnumTag(0x0108, "ColorSpace", 3, kOlympusColorSpaceLabels),
    EnumTag(0x0109, "Engine", 3, kOlympusRdEngineLabels),
    EnumTag(0x010A, "NoiseReduction", 3, kOlympusNoiseFilterLabels),
    EnumTag(0x010B, "EditStatus", 3, kOlympusRdEditStatusLabels),
    EnumTag(0x010C, "Settings", 3, kOlympusRdSettingsLabels),
};

// 33 "OlympusRd2MN"
const TagDef kOlympusRd2Tags[] = {
    Tag(0x0100, "ExposureBiasValue", 10),
    EnumTag(0x0101, "WhiteBalance", 3, kOlympusRd2WhiteBalanceLabels),
    Tag(0x0102, "WhiteBalanceValue", 3),
    Described(Tag(0x0103, "WBFineAdjustment", 3), "WB fine adjustment"),
    Tag(0x0104, "GrayPoint", 3),
    Tag(0x0105, "ContrastValue", 9),
    Tag(0x0106, "SharpnessValue", 9),
    Tag(0x0107, "SaturationEmphasis", 9),
    Tag(0x0108, "MemoryColorEmphasis", 3),
    EnumTag(0x0109, "ColorSpace", 3, kOlympusColorSpaceLabels),
    EnumTag(0x010A, "NoiseReduction", 3, kOlympusNoiseFilterLabels),
    EnumTag(0x010B, "Engine", 3, kOlympusRd2EngineLabels),
    EnumTag(0x010C, "PictureMode", 3, kOlympusRd2PictureModeLabels),
    Tag(0x010D, "PMSaturation", 9),
    Tag(0x010E, "PMContrast", 9),
    Tag(0x010F, "PMSharpness", 9),
    EnumTag(0x0110, "PM_BWFilter", 3, kOlympusRd2PMBWFilterLabels),
    EnumTag(0x0111, "PMPictureTone", 3, kOlympusRd2PMPictureToneLabels),
    Tag(0x0112, "Gradation", 9),
    Tag(0x0113, "Saturation", 9),
    EnumTag(0x0119, "AutoGradation", 3, kOffOnLabels),
    Described(Tag(0x0120, "PMNoiseFilter", 3), "PM noise filter"),
};

// 34 "OlympusIpMN"
const TagDef kOlympusIpTags[] = {
    Tag(0x0100, "WB_RBLevels", 3),
    Tag(0x0102, "WB_RBLevels3000K", 3),
    Tag(0x0103, "WB_RBLevels3300K", 3),
    Tag(0x0104, "WB_RBLevels3600K", 3),
    Tag(0x0105, "WB_RBLevels3900K", 3),
    Tag(0x0106, "WB_RBLevels4000K", 3),
    Tag(0x0107, "WB_RBLevels4300K", 3),
    Tag(0x0108, "WB_RBLevels4500K", 3),
    Tag(0x0109, "WB_RBLevels4800K", 3),
    Tag(0x010A, "WB_RBLevels5300K", 3),
    Tag(0x010B, "WB_RBLevels6000K", 3),
    Tag(0x010C, "WB_RBLevels6600K", 3),
    Tag(0x010D, "WB_RBLevels7500K", 3),
    Tag(0x010E, "WB_RBLevelsCWB1", 3),
    Tag(0x010F, "WB_RBLevelsCWB2", 3),
    Tag(0x0110, "WB_RBLevelsCWB3", 3),
    Tag(0x0111, "WB_RBLevelsCWB4", 3),
    Tag(0x0113, "WB_GLevel3000K", 3),
    Tag(0x0114, "WB_GLevel3300K", 3),
    Tag(0x0115, "WB_GLevel3600K", 3),
    Tag(0x0116, "WB_GLevel3900K", 3),
    Tag(0x0117, "WB_GLevel4000K", 3),
    Tag(0x0118, "WB_GLevel4300K", 3),
    Tag(0x0119, "WB_GLevel4500K", 3),
    Tag(0x011A, "WB_GLevel4800K", 3),
    Tag(0x011B, "WB_GLevel5300K", 3),
    Tag(0x011C, "WB_GLevel6000K", 3),
    Tag(0x011D, "WB_GLevel6600K", 3),
    Tag(0x011E, "WB_GLevel7500K", 3),
    Tag(0x011F, "WB_GLevel", 3),
    Tag(0x0200, "ColorMatrix", 3),
    Tag(0x0300, "Enhancer", 3),
    Tag(0x0301, "EnhancerValues", 3),
    Tag(0x0310, "CoringFilter", 3),
    Tag(0x0311, "CoringValues", 3),
    Tag(0x0600, "BlackLevel", 3),
    Tag(0x0610, "GainBase", 3),
    Tag(0x0611, "ValidBits", 3),
    Tag(0x0612, "CropLeft", 3),
    Tag(0x0613, "CropTop", 3),
    Tag(0x0614, "CropWidth", 4),
    Tag(0x0615, "CropHeight", 4),
    EnumTag(0x1010, "NoiseReduction", 3, kOlympusNoiseFilterLabels),
    EnumTag(0x1011, "DistortionCorrection", 3, kOffOnLabels),
    EnumTag(0x1012, "ShadingCompensation", 3, kOffOnLabels),
    EnumTag(0x1200, "FaceDetect", 3, kOffOnLabels),
    Tag(0x1201, "FaceDetectArea", 9),
};

// 35 "OlympusFiMN"
const TagDef kOlympusFiTags[] = {
    EnumTag(0x0209, "AutoFocus", 3, kOffOnLabels),
    Tag(0x0210, "SceneDetect", 3),
    Tag(0x0211, "SceneArea", 4),
    Tag(0x0212, "SceneDetectData", 4),
    Tag(0x0300, "ZoomStepCount", 3),
    Tag(0x0301, "FocusStepCount", 3),
    Tag(0x0303, "FocusStepInfinity", 3),
    Tag(0x0304, "FocusStepNear", 3),
    Tag(0x0305, "FocusDistance", 5),
    Described(Tag(0x0308, "AFPoint", 3), "AF Point"),
    EnumTag(0x1201, "ExternalFlash", 3, kOffOnLabels),
    Tag(0x1203, "ExternalFlashGuideNumber", 10),
    EnumTag(0x1204, "ExternalFlashBounce", 3, kOlympusFiExternalFlashBounceLabels),
    Tag(0x1205, "ExternalFlashZoom", 5),
    EnumTag(0x1208, "InternalFlash", 3, kOffOnLabels),
    Tag(0x1209, "ManualFlash", 3),
    Tag(0x1500, "SensorTemperature", 9),
    Tag(0x1600, "ImageStabilization", 7),
};

// 36 "OlympusFe1MN"
const TagDef kOlympusFe1Tags[] = {
    Tag(0x0100, "BodyFirmwareVersion", 2),
};

// 45 "OlympusRiMN"
const TagDef kOlympusRiTags[] = {
    Tag(0x0000, "RawInfoVersion", 7),
    Tag(0x0100, "WB_RBLevelsUsed", 3),
    Tag(0x0110, "WB_RBLevelsAuto", 3),
    Tag(0x0120, "WB_RBLevelsShade", 3),
    Tag(0x0121, "WB_RBLevelsCloudy", 3),
    Tag(0x0122, "WB_RBLevelsFineWeather", 3),
    Tag(0x0123, "WB_RBLevelsTungsten", 3),
    Tag(0x0124, "WB_RBLevelsEveningSunlight", 3),
    Tag(0x0130, "WB_RBLevelsDaylightFluor", 3),
    Tag(0x0131, "WB_RBLevelsDayWhiteFluor", 3),
    Tag(0x0132, "WB_RBLevelsCoolWhiteFluor", 3),
    Tag(0x0133, "WB_RBLevelsWhiteFluorescent", 3),
    Tag(0x0200, "ColorMatrix2", 3),
    Tag(0x0310, "CoringFilter", 3),
    Tag(0x0311, "CoringValues", 3),
    Tag(0x0600, "BlackLevel2", 3),
    Tag(0x0601, "YCbCrCoefficients", 3),
    Tag(0x0611, "ValidPixelDepth", 3),
    Tag(0x0612, "CropLeft", 3),
    Tag(0x0613, "CropTop", 3),
    Tag(0x0614, "CropWidth", 4),
    Tag(0x0615, "CropHeight", 4),
    EnumTag(0x1000, "LightSource", 3, kOlympusRiLightSourceLabels),
    Tag(0x1001, "WhiteBalanceComp", 9),
    Tag(0x1010, "SaturationSetting", 9),
    Tag(0x1011, "HueSetting", 9),
    Tag(0x1012, "ContrastSetting", 9),
    Tag(0x1013, "SharpnessSetting", 9),
    Tag(0x2000, "CMExposureCompensation", 9),
    Tag(0x2001, "CMWhiteBalance", 3),
    Tag(0x2002, "CMWhiteBalanceComp", 9),
    Tag(0x2010, "CMWhiteBalanceGrayPoint", 3),
    Tag(0x2020, "CMSaturation", 9),
    Tag(0x2021, "CMHue", 9),
    Tag(0x2022, "CMContrast", 9),
    Tag(0x2023, "CMSharpness", 9),
};

}  // namespace exifdefs
}  // namespace TAVLib
