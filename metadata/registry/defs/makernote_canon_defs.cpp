// Maker-note directories of Canon cameras.
#include "metadata/registry/defs/exif_defs_internal.h"

namespace TAVLib {
namespace exifdefs {
namespace {

// Labels for CanonMN ModelID (0x0010). The rows run in ascending ID order, from 0x01010000 up to
// 0x80000236. IDs at or above 0x80000000 are written through ULong, and the rest as plain
// literals. A label that joins several names with " / " gives all of them for one ID, so each ID
// still yields one string. A new model belongs at its numeric place, with its full 32-bit ID.
const TagLabelDef kCanonModelIDLabels[] = {
    {0x01010000, "PowerShot A30"},
    {0x01040000, "PowerShot S300 / Digital IXUS 300 / IXY Digital 300"},
    {0x01060000, "PowerShot A20"},
    {0x01080000, "PowerShot A10"},
    {0x01090000, "PowerShot S110 / Digital IXUS v / IXY Digital 200"},
    {0x01100000, "PowerShot G2"},
    {0x01110000, "PowerShot S40"},
    {0x01120000, "PowerShot S30"},
    {0x01130000, "PowerShot A40"},
    {0x01140000, "EOS D30"},
    {0x01150000, "PowerShot A100"},
    {0x01160000, "PowerShot S200 / Digital IXUS v2 / IXY Digital 200a"},
    {0x01170000, "PowerShot A200"},
    {0x01180000, "PowerShot S330 / Digital IXUS 330 / IXY Digital 300a"},
    {0x01190000, "PowerShot G3"},
    {0x01210000, "PowerShot S45"},
    {0x01230000, "PowerShot SD100 / Digital IXUS II / IXY Digital 30"},
    {0x01240000, "PowerShot S230 / Digital IXUS v3 / IXY Digital 320"},
    {0x01250000, "PowerShot A70"},
    {0x01260000, "PowerShot A60"},
    {0x01270000, "PowerShot S400 / Digital IXUS 400 / IXY Digital 400"},
    {0x01290000, "PowerShot G5"},
    {0x01300000, "PowerShot A300"},
    {0x01310000, "PowerShot S50"},
    {0x01340000, "PowerShot A80"},
    {0x01350000, "PowerShot SD10 / Digital IXUS i / IXY Digital L"},
    {0x01360000, "PowerShot S1 IS"},
    {0x01370000, "PowerShot Pro1"},
    {0x01380000, "PowerShot S70"},
    {0x01390000, "PowerShot S60"},
    {0x01400000, "PowerShot G6"},
    {0x01410000, "PowerShot S500 / Digital IXUS 500 / IXY Digital 500"},
    {0x01420000, "PowerShot A75"},
    {0x01440000, "PowerShot SD110 / Digital IXUS IIs / IXY Digital 30a"},
    {0x01450000, "PowerShot A400"},
    {0x01470000, "PowerShot A310"},
    {0x01490000, "PowerShot A85"},
    {0x01520000, "PowerShot S410 / Digital IXUS 430 / IXY Digital 450"},
    {0x01530000, "PowerShot A95"},
    {0x01540000, "PowerShot SD300 / Digital IXUS 40 / IXY Digital 50"},
    {0x01550000, "PowerShot SD200 / Digital IXUS 30 / IXY Digital 40"},
    {0x01560000, "PowerShot A520"},
    {0x01570000, "PowerShot A510"},
    {0x01590000, "PowerShot SD20 / Digital IXUS i5 / IXY Digital L2"},
    {0x01640000, "PowerShot S2 IS"},
    {0x01650000, "PowerShot SD430 / IXUS Wireless / IXY Wireless"},
    {0x01660000, "PowerShot SD500 / Digital IXUS 700 / IXY Digital 600"},
    {0x01668000, "EOS D60"},
    {0x01700000, "PowerShot SD30 / Digital IXUS i zoom / IXY Digital L3"},
    {0x01740000, "PowerShot A430"},
    {0x01750000, "PowerShot A410"},
    {0x01760000, "PowerShot S80"},
    {0x01780000, "PowerShot A620"},
    {0x01790000, "PowerShot A610"},
    {0x01800000, "PowerShot SD630 / Digital IXUS 65 / IXY Digital 80"},
    {0x01810000, "PowerShot SD450 / Digital IXUS 55 / IXY Digital 60"},
    {0x01820000, "PowerShot TX1"},
    {0x01870000, "PowerShot SD400 / Digital IXUS 50 / IXY Digital 55"},
    {0x01880000, "PowerShot A420"},
    {0x01890000, "PowerShot SD900 / Digital IXUS 900 Ti / IXY Digital 1000"},
    {0x01900000, "PowerShot SD550 / Digital IXUS 750 / IXY Digital 700"},
    {0x01920000, "PowerShot A700"},
    {0x01940000, "PowerShot SD700 IS / Digital IXUS 800 IS / IXY Digital 800 IS"},
    {0x01950000, "PowerShot S3 IS"},
    {0x01960000, "PowerShot A540"},
    {0x01970000, "PowerShot SD600 / Digital IXUS 60 / IXY Digital 70"},
    {0x01980000, "PowerShot G7"},
    {0x01990000, "PowerShot A530"},
    {0x02000000, "PowerShot SD800 IS / Digital IXUS 850 IS / IXY Digital 900 IS"},
    {0x02010000, "PowerShot SD40 / Digital IXUS i7 / IXY Digital L4"},
    {0x02020000, "PowerShot A710 IS"},
    {0x02030000, "PowerShot A640"},
    {0x02040000, "PowerShot A630"},
    {0x02090000, "PowerShot S5 IS"},
    {0x02100000, "PowerShot A460"},
    {0x02120000, "PowerShot SD850 IS / Digital IXUS 950 IS"},
    {0x02130000, "PowerShot A570 IS"},
    {0x02140000, "PowerShot A560"},
    {0x02150000, "PowerShot SD750 / Digital IXUS 75 / IXY Digital 90"},
    {0x02160000, "PowerShot SD1000 / Digital IXUS 70 / IXY Digital 10"},
    {0x02180000, "PowerShot A550"},
    {0x02190000, "PowerShot A450"},
    {0x03010000, "PowerShot Pro90 IS"},
    {0x04040000, "PowerShot G1"},
    {0x06040000, "PowerShot S100 / Digital IXUS / IXY Digital"},
    {0x4007D675, "HV10"},
    {0x4007D777, "iVIS DC50"},
    {0x4007D778, "iVIS HV20"},
    {ULong(0x80000001), "EOS-1D"},
    {ULong(0x80000167), "EOS-1DS"},
    {ULong(0x80000168), "EOS 10D"},
    {ULong(0x80000169), "EOS-1D Mark III"},
    {ULong(0x80000170), "EOS Digital Rebel / 300D / Kiss Digital"},
    {ULong(0x80000174), "EOS-1D Mark II"},
    {ULong(0x80000175), "EOS 20D"},
    {ULong(0x80000188), "EOS-1Ds Mark II"},
    {ULong(0x80000189), "EOS Digital Rebel XT / 350D / Kiss Digital N"},
    {ULong(0x80000213), "EOS 5D"},
    {ULong(0x80000232), "EOS-1D Mark II N"},
    {ULong(0x80000234), "EOS 30D"},
    {ULong(0x80000236), "EOS Digital Rebel XTi / 400D / Kiss Digital X"},
};

// Values for CanonCS Macro (0x0001): 1 is On and 2 is Off. A stored 0 has no row here, so it finds
// no label.
const TagLabelDef kCanonCsMacroLabels[] = {
    {1, "On"},
    {2, "Off"},
};

// Values for CanonCS Quality (0x0003), running from 1 to 5. Superfine sits at 5, after RAW at 4,
// so numeric order is not the order of quality.
const TagLabelDef kCanonCsQualityLabels[] = {
    {1, "Economy"},
    {2, "Normal"},
    {3, "Fine"},
    {4, "RAW"},
    {5, "Superfine"},
};

// Values for CanonCS FlashMode (0x0004): 0 to 6 without gaps, then External at 16. Values 7 to 15
// have no label.
const TagLabelDef kCanonCsFlashModeLabels[] = {
    {0, "Off"},
    {1, "Auto"},
    {2, "On"},
    {3, "Red-eye"},
    {4, "Slow sync"},
    {5, "Auto + red-eye"},
    {6, "On + red-eye"},
    {16, "External"},
};

// Values for CanonCS DriveMode (0x0005). Value 0 covers both single shot and timer, so this label
// cannot tell them apart. The separate Selftimer tag (0x0002) holds the timer itself.
const TagLabelDef kCanonCsDriveModeLabels[] = {
    {0, "Single / timer"},
    {1, "Continuous"},
    {2, "Movie"},
    {3, "Continuous, speed priority"},
    {4, "Continuous, low"},
    {5, "Continuous, high"},
};

// Values for CanonCS FocusMode (0x0007). Both 3 and 6 read "Manual focus", so the label text alone
// does not identify the stored value. Pan focus stands apart at 16.
const TagLabelDef kCanonCsFocusModeLabels[] = {
    {0, "One shot AF"},
    {1, "AI servo AF"},
    {2, "AI focus AF"},
    {3, "Manual focus"},
    {4, "Single"},
    {5, "Continuous"},
    {6, "Manual focus"},
    {16, "Pan focus"},
};

// Values for CanonCS ImageSize (0x000A): 0 to 2, then 5 to 7. Values 3 and 4 have no label.
const TagLabelDef kCanonCsImageSizeLabels[] = {
    {0, "Large"},
    {1, "Medium"},
    {2, "Small"},
    {5, "Medium 1"},
    {6, "Medium 2"},
    {7, "Medium 3"},
};

// Values for CanonCS EasyMode (0x000B), a run from 0 to 28 without gaps. A further scene mode
// would take 29.
const TagLabelDef kCanonCsEasyModeLabels[] = {
    {0, "Full auto"},
    {1, "Manual"},
    {2, "Landscape"},
    {3, "Fast shutter"},
    {4, "Slow shutter"},
    {5, "Night Scene"},
    {6, "Gray scale"},
    {7, "Sepia"},
    {8, "Portrait"},
    {9, "Sports"},
    {10, "Macro / close-up"},
    {11, "Black & white"},
    {12, "Pan focus"},
    {13, "Vivid"},
    {14, "Neutral"},
    {15, "Flash off"},
    {16, "Long shutter"},
    {17, "Super macro"},
    {18, "Foliage"},
    {19, "Indoor"},
    {20, "Fireworks"},
    {21, "Beach"},
    {22, "Underwater"},
    {23, "Snow"},
    {24, "Kids & pets"},
    {25, "Night SnapShot"},
    {26, "Digital macro"},
    {27, "My Colors"},
    {28, "Still image"},
};

// Values for CanonCS DigitalZoom (0x000C). Only 2x and 4x have their own codes; 3 groups every
// other zoom factor under "Other".
const TagLabelDef kCanonCsDigitalZoomLabels[] = {
    {0, "None"},
    {1, "2x"},
    {2, "4x"},
    {3, "Other"},
};

// Values for CanonCS Contrast (0x000D). 65535 is 0xFFFF, which as a 16-bit two's-complement number
// is -1. The three rows therefore read -1, 0 and +1 around Normal, listed from -1 upward rather
// than in unsigned order.
const TagLabelDef kCanonCsContrastLabels[] = {
    {65535, "Low"},
    {0, "Normal"},
    {1, "High"},
};

// Values for CanonCS Saturation (0x000E). The three values and labels are the same as for
// Contrast, with 65535 (0xFFFF, that is -1 in 16 bits) as Low, but they are kept in an array of
// their own.
const TagLabelDef kCanonCsSaturationLabels[] = {
    {65535, "Low"},
    {0, "Normal"},
    {1, "High"},
};

// Values for CanonCS Sharpness (0x000F), using the same -1/0/+1 layout as Contrast and Saturation,
// with -1 stored as 65535.
const TagLabelDef kCanonCsSharpnessLabels[] = {
    {65535, "Low"},
    {0, "Normal"},
    {1, "High"},
};

// Values for CanonCS ISOSpeed (0x0010), in two ranges. Small codes 14 to 20 stand for Auto
// settings and the speeds 50 to 800. From 16384 (0x4000) upward, the value is 16384 plus the speed
// itself. For example, 16464 - 16384 = 80 and 19584 - 16384 = 3200. A speed missing from the
// table, such as 6400, has no row and so gets no label.
const TagLabelDef kCanonCsISOSpeedLabels[] = {
    {0, "n/a"},
    {14, "Auto High"},
    {15, "Auto"},
    {16, "50"},
    {17, "100"},
    {18, "200"},
    {19, "400"},
    {20, "800"},
    {16464, "80"},
    {16484, "100"},
    {16584, "200"},
    {16784, "400"},
    {17184, "800"},
    {17984, "1600"},
    {19584, "3200"},
};

// Values for CanonCS MeteringMode (0x0011), from 0 to 5 without gaps. Value 0 is "Default" rather
// than a particular pattern.
const TagLabelDef kCanonCsMeteringModeLabels[] = {
    {0, "Default"},
    {1, "Spot"},
    {2, "Average"},
    {3, "Evaluative"},
    {4, "Partial"},
    {5, "Center weighted"},
};

// Values for CanonCS FocusType (0x0012), from 0 to 10 without gaps. Value 2 is "Not known", a real
// entry, so it is not the same as a value that has no label.
const TagLabelDef kCanonCsFocusTypeLabels[] = {
    {0, "Manual"},
    {1, "Auto"},
    {2, "Not known"},
    {3, "Macro"},
    {4, "Very close"},
    {5, "Close"},
    {6, "Middle range"},
    {7, "Far range"},
    {8, "Pan focus"},
    {9, "Super macro"},
    {10, "Infinity"},
};

// Values for CanonCS AFPoint (0x0013). In hex the codes are 0x2005, 0x3000 to 0x3004, and 0x4001.
// The 0x3000 run holds None, Auto-selected and the three single points Right, Center and Left.
const TagLabelDef kCanonCsAFPointLabels[] = {
    {8197, "Manual AF point selection"},
    {12288, "None (MF)"},
    {12289, "Auto-selected"},
    {12290, "Right"},
    {12291, "Center"},
    {12292, "Left"},
    {16385, "Auto AF point selection"},
};

// Values for CanonCS ExposureProgram (0x0014), from 0 to 6. Value 0 is Easy shooting, whose scene
// is given separately by EasyMode.
const TagLabelDef kCanonCsExposureProgramLabels[] = {
    {0, "Easy shooting (Auto)"},
    {1, "Program (P)"},
    {2, "Shutter priority (Tv)"},
    {3, "Aperture priority (Av)"},
    {4, "Manual (M)"},
    {5, "A-DEP"},
    {6, "M-DEP"},
};

// Values for CanonCS FlashActivity (0x001C): 0 means the flash did not fire and 1 means it fired.
const TagLabelDef kCanonCsFlashActivityLabels[] = {
    {0, "Did not fire"},
    {1, "Fired"},
};

// Values for CanonCS FlashDetails (0x001D). Every value is a single power of two, from 1 to 16384.
// The two flash kinds (16384 external, 8192 internal) are listed first, and the mode and sync bits
// follow in ascending order.
const TagLabelDef kCanonCsFlashDetailsLabels[] = {
    {16384, "External flash"},
    {8192, "Internal flash"},
    {1, "Manual"},
    {2, "TTL"},
    {4, "A-TTL"},
    {8, "E-TTL"},
    {16, "FP sync enabled"},
    {128, "2nd-curtain sync used"},
    {2048, "FP sync used"},
};

// Values for CanonCS FocusContinuous (0x0020): 0 is single and 1 is continuous.
const TagLabelDef kCanonCsFocusContinuousLabels[] = {
    {0, "Single"},
    {1, "Continuous"},
};

// Values for CanonCS AESetting (0x0021). Value 3 is labelled as the combination of 1 (exposure
// compensation) and 2 (AE lock), and 3 equals 1 + 2. Value 4 means no AE.
const TagLabelDef kCanonCsAESettingLabels[] = {
    {0, "Normal AE"},
    {1, "Exposure compensation"},
    {2, "AE lock"},
    {3, "AE lock + exposure compensation"},
    {4, "No AE"},
};

// Values for CanonCS ImageStabilization (0x0022): 2 is "On, shot only", which differs from the
// plain On at 1.
const TagLabelDef kCanonCsImageStabilizationLabels[] = {
    {0, "Off"},
    {1, "On"},
    {2, "On, shot only"},
};

// Values for CanonCS PhotoEffect (0x0028): 0 to 6, then 100 for "My color data". Values 7 to 99
// have no label.
const TagLabelDef kCanonCsPhotoEffectLabels[] = {
    {0, "Off"},
    {1, "Vivid"},
    {2, "Neutral"},
    {3, "Smooth"},
    {4, "Sepia"},
    {5, "B&W"},
    {6, "Custom"},
    {100, "My color data"},
};

// Values for CanonSI WhiteBalance (0x0007): 0 to 17 with 13 missing. Value 9 is a manual Kelvin
// setting; the Kelvin figure itself is held in other tags, not in this value.
const TagLabelDef kCanonSiWhiteBalanceLabels[] = {
    {0, "Auto"},
    {1, "Sunny"},
    {2, "Cloudy"},
    {3, "Tungsten"},
    {4, "Fluorescent"},
    {5, "Flash"},
    {6, "Custom"},
    {7, "Black & White"},
    {8, "Shade"},
    {9, "Manual Temperature (Kelvin)"},
    {10, "PC Set 1"},
    {11, "PC Set 2"},
    {12, "PC Set 3"},
    {14, "Daylight Fluorescent"},
    {15, "Custom 1"},
    {16, "Custom 2"},
    {17, "Underwater"},
};

// Values for CanonSI FlashBias (0x000F), read as signed 16-bit numbers at 32 units per EV. For
// example, 64 is +2 EV, and 65472 = 65536 - 64 is -2 EV. Likewise 65504 = 65536 - 32 is -1 EV.
// Halves are 16 units and thirds are 12 and 20. The negative entries come first, so the rows run
// from -2 to +2 EV.
const TagLabelDef kCanonSiFlashBiasLabels[] = {
    {65472, "-2 EV"},
    {65484, "-1.67 EV"},
    {65488, "-1.50 EV"},
    {65492, "-1.33 EV"},
    {65504, "-1 EV"},
    {65516, "-0.67 EV"},
    {65520, "-0.50 EV"},
    {65524, "-0.33 EV"},
    {0, "0 EV"},
    {12, "0.33 EV"},
    {16, "0.50 EV"},
    {20, "0.67 EV"},
    {32, "1 EV"},
    {44, "1.33 EV"},
    {48, "1.50 EV"},
    {52, "1.67 EV"},
    {64, "2 EV"},
};

// Values for CanonPI AFPointsUsed (0x0016): seven single-bit values from 1 to 64, each naming one
// AF point.
const TagLabelDef kCanonPiAFPointsUsedLabels[] = {
    {1, "right"},
    {2, "mid-right"},
    {4, "bottom"},
    {8, "center"},
    {16, "top"},
    {32, "mid-left"},
    {64, "left"},
};

// Values for CanonPI AFPointsUsed20D (0x001A): nine single-bit values from 1 to 256. The bit
// layout differs from kCanonPiAFPointsUsedLabels; for example, bit 1 is top here but right there.
const TagLabelDef kCanonPiAFPointsUsed20DLabels[] = {
    {1, "top"},
    {2, "upper-left"},
    {4, "upper-right"},
    {8, "left"},
    {16, "center"},
    {32, "right"},
    {64, "lower-left"},
    {128, "lower-right"},
    {256, "bottom"},
};

// Values for CanonPaI PanoramaDirection (0x0005): 0 to 3 name the four linear directions, and 4 is
// the 2x2 matrix.
const TagLabelDef kCanonPaPanoramaDirectionLabels[] = {
    {0, "Left to right"},
    {1, "Right to left"},
    {2, "Bottom to top"},
    {3, "Top to bottom"},
    {4, "2x2 matrix (Clockwise)"},
};

}  // namespace

// 12 "CanonMN"
const TagDef kCanonTags[] = {
    Tag(0x0001, "CameraSettings", 3),
    Tag(0x0002, "FocalLength", 3),
    Described(Tag(0x0003, "FlashInfo", 3), "Flash information"),
    Tag(0x0004, "ShotInfo", 3),
    Tag(0x0005, "Panorama", 3),
    Tag(0x0006, "ImageType", 2),
    Tag(0x0007, "FirmwareVersion", 2),
    Tag(0x0008, "FileNumber", 4),
    Tag(0x0009, "OwnerName", 2),
    Described(Tag(0x000A, "CanonColorInfoD30", 3), kNoDescription),
    Tag(0x000C, "SerialNumber", 4),
    Described(Tag(0x000D, "LensInfo1D", 3), kNoDescription),
    Described(Tag(0x000E, "FileLength", 4), kNoDescription),
    Tag(0x000F, "CustomFunctions10D", 3),
    EnumTag(0x0010, "ModelID", 4, kCanonModelIDLabels),
    Tag(0x0012, "PictureInfo", 3),
    Described(Tag(0x0090, "CustomFunctions", 3), kNoDescription),
    Described(Tag(0x0093, "FileInfo", 3), kNoDescription),
    Described(Tag(0x0095, "LensType", 7), kNoDescription),
    Described(Tag(0x00A0, "CanonColorInfo", 3), kNoDescription),
    Described(Tag(0x00A9, "WhiteBalanceTable", 3), kNoDescription),
    Described(Tag(0x00AE, "ColorTemperature", 3), kNoDescription),
    Described(Tag(0x00B6, "PreviewImageInfo", 3), kNoDescription),
};

// 13 "CanonCS"
const TagDef kCanonCsTags[] = {
    EnumTag(0x0001, "Macro", 3, kCanonCsMacroLabels),
    Tag(0x0002, "Selftimer", 3),
    EnumTag(0x0003, "Quality", 3, kCanonCsQualityLabels),
    EnumTag(0x0004, "FlashMode", 3, kCanonCsFlashModeLabels),
    EnumTag(0x0005, "DriveMode", 3, kCanonCsDriveModeLabels),
    EnumTag(0x0007, "FocusMode", 3, kCanonCsFocusModeLabels),
    EnumTag(0x000A, "ImageSize", 3, kCanonCsImageSizeLabels),
    EnumTag(0x000B, "EasyMode", 3, kCanonCsEasyModeLabels),
    EnumTag(0x000C, "DigitalZoom", 3, kCanonCsDigitalZoomLabels),
    EnumTag(0x000D, "Contrast", 3, kCanonCsContrastLabels),
    EnumTag(0x000E, "Saturation", 3, kCanonCsSaturationLabels),
    EnumTag(0x000F, "Sharpness", 3, kCanonCsSharpnessLabels),
    EnumTag(0x0010, "ISOSpeed", 3, kCanonCsISOSpeedLabels),
    EnumTag(0x0011, "MeteringMode", 3, kCanonCsMeteringModeLabels),
    EnumTag(0x0012, "FocusType", 3, kCanonCsFocusTypeLabels),
    EnumTag(0x0013, "AFPoint", 3, kCanonCsAFPointLabels),
    EnumTag(0x0014, "ExposureProgram", 3, kCanonCsExposureProgramLabels),
    EnumTag(0x001C, "FlashActivity", 3, kCanonCsFlashActivityLabels),
    EnumTag(0x001D, "FlashDetails", 3, kCanonCsFlashDetailsLabels),
    EnumTag(0x0020, "FocusContinuous", 3, kCanonCsFocusContinuousLabels),
    EnumTag(0x0021, "AESetting", 3, kCanonCsAESettingLabels),
    EnumTag(0x0022, "ImageStabilization", 3, kCanonCsImageStabilizationLabels),
    Tag(0x0023, "DisplayAperture", 3),
    Tag(0x0024, "ZoomSourceWidth", 3),
    Tag(0x0025, "ZoomTargetWidth", 3),
    EnumTag(0x0028, "PhotoEffect", 3, kCanonCsPhotoEffectLabels),
    Tag(0x002A, "ColorTone", 3),
};

// 14 "CanonSI"
const TagDef kCanonSiTags[] = {
    EnumTag(0x0007, "WhiteBalance", 3, kCanonSiWhiteBalanceLabels),
    EnumTag(0x000F, "FlashBias", 3, kCanonSiFlashBiasLabels),
};

// 15 "CanonCF"
const TagDef kCanonCfTags[] = {
    Tag(0x0001, "NoiseReduction", 3),
    Tag(0x0002, "ShutterAeLock", 3),
    Tag(0x0003, "MirrorLockup", 3),
    Described(Tag(0x0004, "ExposureLevelIncrements", 3), "Exposure Level Increments"),
    Tag(0x0005, "AFAssist", 3),
    Tag(0x0006, "FlashSyncSpeedAv", 3),
    Tag(0x0007, "AEBSequence", 3),
    Tag(0x0008, "ShutterCurtainSync", 3),
    Tag(0x0009, "LensAFStopButton", 3),
    Tag(0x000A, "FillFlashAutoReduction", 3),
    Tag(0x000B, "MenuButtonReturn", 3),
    Tag(0x000C, "SetButtonFunction", 3),
    Tag(0x000D, "SensorCleaning", 3),
    Tag(0x000E, "SuperimposedDisplay", 3),
    Tag(0x000F, "ShutterReleaseNoCFCard", 3),
};

// 16 "CanonPI"
const TagDef kCanonPiTags[] = {
    Tag(0x0002, "ImageWidth", 3),
    Tag(0x0003, "ImageHeight", 3),
    Tag(0x0004, "ImageWidthAsShot", 3),
    Tag(0x0005, "ImageHeightAsShot", 3),
    EnumTag(0x0016, "AFPointsUsed", 3, kCanonPiAFPointsUsedLabels),
    EnumTag(0x001A, "AFPointsUsed20D", 3, kCanonPiAFPointsUsed20DLabels),
};

// 17 "CanonPaI"
const TagDef kCanonPaTags[] = {
    Tag(0x0002, "PanoramaFrame", 3),
    EnumTag(0x0005, "PanoramaDirection", 3, kCanonPaPanoramaDirectionLabels),
};

}  // namespace exifdefs
}  // namespace TAVLib
