// Maker-note directories of Fujifilm and Minolta cameras.
#include "metadata/registry/defs/exif_defs_internal.h"

namespace TAVLib {
namespace exifdefs {
namespace {

// Values for FujifilmMN Sharpness (0x1001): 1 to 5, with Normal in the middle at 3 and two soft
// and two hard steps around it. A stored 0 has no label.
const TagLabelDef kFujifilmSharpnessLabels[] = {
    {1, "Soft mode 1"},
    {2, "Soft mode 2"},
    {3, "Normal"},
    {4, "Hard mode 1"},
    {5, "Hard mode 2"},
};

// Values for FujifilmMN WhiteBalance (0x1002). The three fluorescent kinds are 768, 769 and 770
// (0x300 to 0x302), sharing one high byte. The other presets sit on multiples of 256, except
// Custom at 3480, which is not a multiple of 256.
const TagLabelDef kFujifilmWhiteBalanceLabels[] = {
    {0, "Auto"},
    {256, "Daylight"},
    {512, "Cloudy"},
    {768, "Fluorescent (daylight)"},
    {769, "Fluorescent (warm white)"},
    {770, "Fluorescent (cool white)"},
    {1024, "Incandescent"},
    {3480, "Custom"},
};

// Values for FujifilmMN Color (0x1003), in steps of 256: 0, 256, 512 and 768. The value 1, for
// instance, has no label.
const TagLabelDef kFujifilmColorLabels[] = {
    {0, "Normal"},
    {256, "High"},
    {512, "Low"},
    {768, "None (black & white)"},
};

// Values for FujifilmMN Tone (0x1004). They use the same step of 256 as Color and match its first
// three rows, but Tone has no 768 entry.
const TagLabelDef kFujifilmToneLabels[] = {
    {0, "Normal"},
    {256, "High"},
    {512, "Low"},
};

// Values for FujifilmMN FlashMode (0x1010). Here 0 is Auto, 1 On and 2 Off, so 0 does not mean off
// as it does in kOffOnLabels-style tags.
const TagLabelDef kFujifilmFlashModeLabels[] = {
    {0, "Auto"},
    {1, "On"},
    {2, "Off"},
    {3, "Red-eye reduction"},
};

// Values for FujifilmMN FocusMode (0x1021): 0 is auto and 1 is manual.
const TagLabelDef kFujifilmFocusModeLabels[] = {
    {0, "Auto"},
    {1, "Manual"},
};

// Values for FujifilmMN PictureMode (0x1031). Scene modes run from 0 to 19, with 3 and 9 missing.
// The three priority and manual exposure modes sit at 256, 512 and 768.
const TagLabelDef kFujifilmPictureModeLabels[] = {
    {0, "Auto"},
    {1, "Portrait"},
    {2, "Landscape"},
    {4, "Sports"},
    {5, "Night scene"},
    {6, "Program AE"},
    {7, "Natural light"},
    {8, "Anti-blur"},
    {10, "Sunset"},
    {11, "Museum"},
    {12, "Party"},
    {13, "Flower"},
    {14, "Text"},
    {15, "Natural light & flash"},
    {16, "Beach"},
    {17, "Snow"},
    {18, "Fireworks"},
    {19, "Underwater"},
    {256, "Aperture-priority AE"},
    {512, "Shutter speed priority AE"},
    {768, "Manual"},
};

// Values for FujifilmMN Continuous (0x1100). Value 2 labels the paired shot taken without and with
// flash, besides plain off and on.
const TagLabelDef kFujifilmContinuousLabels[] = {
    {0, "Off"},
    {1, "On"},
    {2, "No flash & flash"},
};

// Values for FujifilmMN FinePixColor (0x1210): 0, 16 and 48. The value 32 between them has no
// label.
const TagLabelDef kFujifilmFinePixColorLabels[] = {
    {0, "Standard"},
    {16, "Chrome"},
    {48, "Black & white"},
};

// Values for FujifilmMN DynamicRange (0x1400): 1 is Standard and 3 is Wide. Values 0 and 2 have no
// label.
const TagLabelDef kFujifilmDynamicRangeLabels[] = {
    {1, "Standard"},
    {3, "Wide"},
};

// Values for FujifilmMN FilmMode (0x1401), in steps of 256. The label prefixes F0 to F4 count
// along with the codes 0x000 to 0x400.
const TagLabelDef kFujifilmFilmModeLabels[] = {
    {0, "F0/Standard"},
    {256, "F1/Studio portrait"},
    {512, "F2/Fujichrome"},
    {768, "F3/Studio portrait Ex"},
    {1024, "F4/Velvia"},
};

// Values for FujifilmMN DynamicRangeSetting (0x1402). The two wide modes are 512 and 513 (0x200
// and 0x201), and film simulation is 32768 (0x8000). Value 1 is labelled Raw, next to Auto at 0.
const TagLabelDef kFujifilmDynamicRangeSettingLabels[] = {
    {0, "Auto (100-400%)"},
    {1, "Raw"},
    {256, "Standard (100%)"},
    {512, "Wide mode 1 (230%)"},
    {513, "Wide mode 2 (400%)"},
    {32768, "Film simulation mode"},
};

// Values for MinoltaMN ColorMode (0x0101): 0 to 5, then 9, then 12 to 18. Values 6 to 8, 10 and 11
// have no label.
const TagLabelDef kMinoltaColorModeLabels[] = {
    {0, "Natural Color"},
    {1, "Black & White"},
    {2, "Vivid Color"},
    {3, "Solarization"},
    {4, "AdobeRGB"},
    {5, "Sepia"},
    {9, "Natural"},
    {12, "Portrait"},
    {13, "Natural sRGB"},
    {14, "Natural+ sRGB"},
    {15, "Landscape"},
    {16, "Evening"},
    {17, "Night Scene"},
    {18, "Night Portrait"},
};

// Values for MinoltaMN Quality (0x0102). Extra Fine is at 5, after Economy at 4, so numeric order
// is not the order of quality. kMinoltaCsNewQualityLabels uses the same numbers with lower-case
// labels.
const TagLabelDef kMinoltaQualityLabels[] = {
    {0, "Raw"},
    {1, "Super Fine"},
    {2, "Fine"},
    {3, "Standard"},
    {4, "Economy"},
    {5, "Extra Fine"},
};

// Values for MinoltaMN ImageStabilization (0x0107): only 1 (Off) and 5 (On) have rows. Any other
// value gets no label.
const TagLabelDef kMinoltaImageStabilizationLabels[] = {
    {1, "Off"},
    {5, "On"},
};

// Values for MinoltaMN ZoneMatching (0x010A): 0 is the plain ISO setting, and 1 and 2 are the high
// and low key modes.
const TagLabelDef kMinoltaZoneMatchingLabels[] = {
    {0, "ISO Setting Used"},
    {1, "High Key"},
    {2, "Low Key"},
};

// Values for MinoltaMN LensID (0x010C), in ascending ID order. " | " separates lenses that share
// one ID. From 25500 upward, IDs often come in neighbouring pairs ending 0 and 1 with the same
// text; for example, 25500 and 25501 are both "AF50mm F1.7". The same text can also appear under
// unrelated IDs, such as "AF85mm F1.4G" at 4 and at 25920.
const TagLabelDef kMinoltaLensIDLabels[] = {
    {0, "AF28-85mm F3.5-4.5"},
    {1, "AF80-200mm F2.8G"},
    {2, "AF28-70mm F2.8G"},
    {3, "AF28-80mm F4-5.6"},
    {4, "AF85mm F1.4G"},
    {5, "AF35-70mm F3.5-4.5"},
    {6, "AF24-85mm F3.5-4.5"},
    {7, "AF100-300mm F4.5-5.6(D) APO | AF100-400mm F4.5-6.7(D)"},
    {8, "AF70-210mm F4.5-5.6"},
    {9, "AF50mm F3.5 Macro"},
    {10, "AF28-105mm F3.5-4.5"},
    {11, "AF300mm F4G APO"},
    {12, "AF100mm F2.8 Soft Focus"},
    {13, "AF75-300mm F4.5-5.6"},
    {14, "AF100-400mm F4.5-6.7 APO"},
    {15, "AF400mm F4.5G APO"},
    {16, "AF17-35mm F3.5G"},
    {17, "AF20-35mm F3.5-4.5"},
    {18, "AF28-80mm F3.5-5.6"},
    {19, "AF35mm F1.4G"},
    {20, "STF135mm F2.8[T4.5]"},
    {22, "AF35-80mm F4-5.6"},
    {23, "AF200mm F4G APO Macro"},
    {24, "AF24-105mm F3.5-4.5(D) | SIGMA 18-50mm F2.8 | Sigma DC 18-125mm F4-5,6 D"},
    {25, "AF100-300mm F4.5-5.6 APO(D) | SIGMA 30mm F1.4"},
    {27, "AF85mm F1.4G(D)"},
    {28, "AF100mm F2.8 Macro(D)"},
    {29, "AF75-300mm F4.5-5.6(D)"},
    {30, "AF28-80mm F3.5-5.6(D)"},
    {31, "AF50mm F2.8 Macro(D) | AF50mm F3.5 Macro"},
    {32, "AF100-400mm F4.5-6.7(D) x1.5 | AF300mm F2.8G APO(D) SSM"},
    {33, "AF70-200mm F2.8G APO(D) SSM"},
    {35, "AF85mm F1.4G(D) Limited"},
    {36, "AF28-100mm F3.5-5.6(D)"},
    {38, "AF17-35mm F2.8-4(D)"},
    {39, "AF28-75mm F2.8(D)"},
    {40, "AFDT18-70mm F3.5-5.6(D)"},
    {41, "AFDT11-18mm F4.5-5.6(D)"},
    {42, "AFDT18-200mm F3.5-6.3(D)"},
    {45, "CZ Planar T* AF85mm F1.4"},
    {46, "CZ Vario-Sonnar T* AFDT16-80mm F3.5-4.5"},
    {47, "CZ Sonnar T* 135mm F1.8"},
    {128, "TAMRON 18-200, 28-300 | 80-300mm F3.5-6.3"},
    {193, "AF 1.4x APO II"},
    {25500, "AF50mm F1.7"},
    {25501, "AF50mm F1.7"},
    {25510, "AF35-70mm F1.4"},
    {25511, "AF35-70mm F4"},
    {25520, "AF28-85mm F3.5-4.5"},
    {25521, "TOKINA 19-35mm F3.5-4.5 | TOKINA 28-70mm F2.8 AT-X"},
    {25530, "AF28-135mm F4-4.5"},
    {25531, "AF28-135mm F4-4.5"},
    {25540, "AF35-105mm F3.5-4.5"},
    {25541, "AF35-105mm F3.5-4.5"},
    {25550, "AF70-210mm F4"},
    {25551, "AF70-210mm F4 Macro | SIGMA 70-210mm F4-5.6 APO"},
    {25560, "AF135mm F2.8"},
    {25561, "AF135mm F2.8"},
    {25570, "AF28mm F2.8"},
    {25571, "AF28mm F2.8"},
    {25580, "AF24-50mm F4"},
    {25581, "AF24-50mm F4"},
    {25600, "AF100-200mm F4.5"},
    {25601, "AF100-200mm F4.5"},
    {25610, "AF75-300mm F4.5-5.6"},
    {25611, "SIGMA 70-300mm F4-5.6 | SIGMA 300mm F4 APO Macro"},
    {25620, "AF50mm F1.4"},
    {25621, "AF50mm F1.4 NEW"},
    {25630, "AF300mm F2.8G APO"},
    {25631, "AF300mm F2.8G"},
    {25640, "AF50mm F2.8 Macro"},
    {25641, "AF50mm F2.8 Macro"},
    {25650, "AF600mm F4 APO"},
    {25660, "AF24mm F2.8"},
    {25661, "AF24mm F2.8 | SIGMA 17-35mm F2.8-4.0 EX-D"},
    {25720, "AF500mm F8 Reflex"},
    {25721, "AF500mm F8 Reflex"},
    {25780, "AF16mm F2.8 Fisheye"},
    {25781, "AF16mm F2.8 Fisheye | SIGMA 8mm F4 Fisheye"},
    {25790, "AF20mm F2.8"},
    {25791, "AF20mm F2.8"},
    {25810, "AF100mm F2.8 Macro"},
    {25811, "AF100mm F2.8 Macro(D) | TAMRON 90mm F2.8 Macro | SIGMA 180mm F5.6 Macro"},
    {25850, "AF35-105mm F3.5-4.5"},
    {25858, "TAMRON 24-135mm F3.5-5.6"},
    {25880, "AF70-210mm F3.5-4.5"},
    {25890, "AF80-200mm F2.8 APO"},
    {25891, "TOKINA 80-200mm F2.8"},
    {25910, "AF35mm F1.4G"},
    {25911, "AF35mm F1.4G"},
    {25920, "AF85mm F1.4G"},
    {25921, "AF85mm F1.4G(D)"},
    {25930, "AF200mm F2.8 APO"},
    {25931, "AF200mm F2.8G"},
    {25940, "AF 3X-1X F1.7-2.8 Macro"},
    {25960, "AF28mm F2"},
    {25961, "AF28mm F2"},
    {25970, "AF35mm F2"},
    {25971, "AF35mm F2"},
    {25980, "AF100mm F2"},
    {25981, "AF100mm F2"},
    {26040, "AF80-200mm F4.5-5.6"},
    {26050, "AF35-80mm F4-5.6"},
    {26060, "AF100-300mm F4.5-5.6"},
    {26061, "AF100-300mm F4.5-5.6(D) | SIGMA 105mm F2.8 Macro EX-DG"},
    {26070, "AF35-80mm F4-5.6"},
    {26071, "AF35-80mm F4-5.6"},
    {26080, "AF300mm F2.8G APO High Speed"},
    {26081, "AF300mm F2.8G"},
    {26090, "AF600mm F4G APO High Speed"},
    {26120, "AF200mm F2.8G APO High Speed"},
    {26121, "AF200mm F2.8G(D)"},
    {26130, "AF50mm F1.7"},
    {26131, "AF50mm F1.7"},
    {26150, "AF28-105mm F3.5-4.5 Xi"},
    {26151, "AF28-105mm F3.5-4.5 Xi"},
    {26160, "AF35-200mm F4.5-5.6 Xi"},
    {26161, "AF35-200mm F4.5-5.6 Xi"},
    {26180, "AF28-80mm F4-5.6 Xi"},
    {26190, "AF80-200mm F4.5-5.6 Xi"},
    {26210, "AF100-300mm F4.5-5.6 Xi"},
    {26240, "AF35-80mm F4-5.6 Power"},
    {26241, "AF35-80mm F4-5.6"},
    {45741, "AF200mm F2.8G x2 | TOKINA 300mm F2.8 x2"},
};

// Values for Minolta5DCS ExposureMode (0x000A): 0 to 4, then 4131 for connected copying.
const TagLabelDef kMinoltaCs5DExposureModeLabels[] = {
    {0, "Program"},
    {1, "Aperture priority"},
    {2, "Shutter priority"},
    {3, "Manual"},
    {4, "Auto"},
    {4131, "Connected copying"},
};

// ImageSize of the 5D and 7D settings.
const TagLabelDef kMinoltaCsImageSizeLabels[] = {
    {0, "Large"},
    {1, "Medium"},
    {2, "Small"},
};

// Quality of the 5D and 7D settings.
const TagLabelDef kMinoltaCsQualityLabels[] = {
    {0, "Raw"},
    {16, "Fine"},
    {32, "Normal"},
    {34, "Raw+Jpeg"},
    {48, "Economy"},
};

// Values for Minolta5DCS WhiteBalance (0x000E): presets 0 to 6, then 256 for Kelvin and 512 for
// Manual. Here 3 is Shade and 2 Cloudy, which differs from the 7D table.
const TagLabelDef kMinoltaCs5DWhiteBalanceLabels[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Cloudy"},
    {3, "Shade"},
    {4, "Tungsten"},
    {5, "Fluorescent"},
    {6, "Flash"},
    {256, "Kelvin"},
    {512, "Manual"},
};

// Values for Minolta5DCS FocusPosition (0x001A): 0 is Wide and 1 Central. Values 2 to 9 go
// clockwise from Up through to Up left.
const TagLabelDef kMinoltaCs5DFocusPositionLabels[] = {
    {0, "Wide"},
    {1, "Central"},
    {2, "Up"},
    {3, "Up right"},
    {4, "Right"},
    {5, "Down right"},
    {6, "Down"},
    {7, "Down left"},
    {8, "Left"},
    {9, "Up left"},
};

// Values for Minolta5DCS FocusArea (0x001B): 0 is wide, 1 a chosen point and 2 spot.
const TagLabelDef kMinoltaCs5DFocusAreaLabels[] = {
    {0, "Wide"},
    {1, "Selection"},
    {2, "Spot"},
};

// Flash of the 5D, 7D and new settings, and InternalFlash of the new.
const TagLabelDef kMinoltaCsFlashLabels[] = {
    {0, "Did not fire"},
    {1, "Fired"},
};

// MeteringMode of the 5D and new settings.
const TagLabelDef kMinoltaCsMeteringModeLabels[] = {
    {0, "Multi-segment"},
    {1, "Center weighted"},
    {2, "Spot"},
};

// Values for Minolta5DCS ISOSpeed (0x0026). Value 1 is 100 and 3 is 200, with 2 unlabelled. Values
// 8 and 10 are zone-matching speeds, and 9 is unlabelled. The 7D table has the same 0 to 7 but
// lacks 8 and 10.
const TagLabelDef kMinoltaCs5DISOSpeedLabels[] = {
    {0, "Auto"},
    {1, "100"},
    {3, "200"},
    {4, "400"},
    {5, "800"},
    {6, "1600"},
    {7, "3200"},
    {8, "200 (Zone Matching High)"},
    {10, "80 (Zone Matching Low)"},
};

// Values for Minolta5DCS FocusMode (0x0048): 0 is AF and 1 is MF. The AF variant is given by
// AFMode.
const TagLabelDef kMinoltaCs5DFocusModeLabels[] = {
    {0, "AF"},
    {1, "MF"},
};

// Rotation of the 5D and 7D settings.
const TagLabelDef kMinoltaCsRotationLabels[] = {
    {72, "Horizontal (normal)"},
    {76, "Rotate 90 CW"},
    {82, "Rotate 270 CW"},
};

// Values for Minolta5DCS AFMode (0x009E), from 0 to 3. Value 3, DMF, is labelled as its own mode
// rather than as a manual one.
const TagLabelDef kMinoltaCs5DAFModeLabels[] = {
    {0, "AF-A"},
    {1, "AF-S"},
    {2, "AF-D"},
    {3, "DMF"},
};

// Values for Minolta7DCS ExposureMode (0x0000). The codes 0 to 4 match the 5D table, then 5 and 6
// add the two program-shift modes, and 4131 is absent.
const TagLabelDef kMinoltaCs7DExposureModeLabels[] = {
    {0, "Program"},
    {1, "Aperture priority"},
    {2, "Shutter priority"},
    {3, "Manual"},
    {4, "Auto"},
    {5, "Program-shift A"},
    {6, "Program-shift S"},
};

// Values for Minolta7DCS WhiteBalance (0x0004). Here 2 is Shade and 3 Cloudy, the reverse of the
// 5D table. There is no Flash entry, and 256 and 512 match the 5D table.
const TagLabelDef kMinoltaCs7DWhiteBalanceLabels[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Shade"},
    {3, "Cloudy"},
    {4, "Tungsten"},
    {5, "Fluorescent"},
    {256, "Kelvin"},
    {512, "Manual"},
};

// Values for Minolta7DCS FocusMode (0x000E): 0, 1, 3 and 4. Value 2 has no label.
const TagLabelDef kMinoltaCs7DFocusModeLabels[] = {
    {0, "Single-shot AF"},
    {1, "Continuous AF"},
    {3, "Automatic AF"},
    {4, "Manual"},
};

// Values for Minolta7DCS AFPoints (0x0010): nine single-bit values. Bit 1 is Center, and 2 to 256
// go clockwise from Top to Top-left.
const TagLabelDef kMinoltaCs7DAFPointsLabels[] = {
    {1, "Center"},
    {2, "Top"},
    {4, "Top-right"},
    {8, "Right"},
    {16, "Bottom-right"},
    {32, "Bottom"},
    {64, "Bottom-left"},
    {128, "Left"},
    {256, "Top-left"},
};

// Values for Minolta7DCS ISOSpeed (0x001C): 0 is Auto, then 100 to 3200 at 1 and 3 to 7. Value 2
// has no label.
const TagLabelDef kMinoltaCs7DISOSpeedLabels[] = {
    {0, "Auto"},
    {1, "100"},
    {3, "200"},
    {4, "400"},
    {5, "800"},
    {6, "1600"},
    {7, "3200"},
};

// Values for Minolta7DCS ColorSpace (0x0025): 0 and 1 are the two sRGB variants and 4 is Adobe
// RGB. Values 2 and 3 have no label.
const TagLabelDef kMinoltaCs7DColorSpaceLabels[] = {
    {0, "sRGB (Natural)"},
    {1, "sRGB (Natural+)"},
    {4, "Adobe RGB"},
};

// Values for MinoltaNewCS ExposureMode (0x0001): only 0 to 3. Unlike the 5D and 7D tables, there
// is no Auto.
const TagLabelDef kMinoltaCsNewExposureModeLabels[] = {
    {0, "Program"},
    {1, "Aperture priority"},
    {2, "Shutter priority"},
    {3, "Manual"},
};

// Values for MinoltaNewCS FlashMode (0x0002), from 0 to 3. Whether the flash fired is held apart,
// in Flash.
const TagLabelDef kMinoltaCsNewFlashModeLabels[] = {
    {0, "Fill flash"},
    {1, "Red-eye reduction"},
    {2, "Rear flash sync"},
    {3, "Wireless"},
};

// Values for MinoltaNewCS WhiteBalance (0x0003). Values 4, 6, 9 and 10 have no label, and the
// custom settings are split across 5, 11 and 12.
const TagLabelDef kMinoltaCsNewWhiteBalanceLabels[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Cloudy"},
    {3, "Tungsten"},
    {5, "Custom"},
    {7, "Fluorescent"},
    {8, "Fluorescent 2"},
    {11, "Custom 2"},
    {12, "Custom 3"},
};

// Values for MinoltaNewCS ImageSize (0x0004). Value 0 is full size, and the rest name fixed pixel
// sizes. The codes are not in size order: 6 to 8 are larger than 1 to 3.
const TagLabelDef kMinoltaCsNewImageSizeLabels[] = {
    {0, "Full size"},
    {1, "1600x1200"},
    {2, "1280x960"},
    {3, "640x480"},
    {6, "2080x1560"},
    {7, "2560x1920"},
    {8, "3264x2176"},
};

// Values for MinoltaNewCS Quality (0x0005). The numbers and meanings are those of
// kMinoltaQualityLabels, with lower-case spelling.
const TagLabelDef kMinoltaCsNewQualityLabels[] = {
    {0, "Raw"},
    {1, "Super fine"},
    {2, "Fine"},
    {3, "Standard"},
    {4, "Economy"},
    {5, "Extra fine"},
};

// Values for MinoltaNewCS DriveMode (0x0006): 0 to 7 with 3 missing. Values 6 and 7 are the two
// high-speed continuous modes.
const TagLabelDef kMinoltaCsNewDriveModeLabels[] = {
    {0, "Single"},
    {1, "Continuous"},
    {2, "Self-timer"},
    {4, "Bracketing"},
    {5, "Interval"},
    {6, "UHS continuous"},
    {7, "HS continuous"},
};

// Values for MinoltaNewCS DigitalZoom (0x000C): 1 is electronic magnification, which is a separate
// code from the 2x zoom at 2.
const TagLabelDef kMinoltaCsNewDigitalZoomLabels[] = {
    {0, "Off"},
    {1, "Electronic magnification"},
    {2, "2x"},
};

// Values for MinoltaNewCS BracketStep (0x000E): 0, 1 and 2 give steps of 1/3, 2/3 and 1 EV.
const TagLabelDef kMinoltaCsNewBracketStepLabels[] = {
    {0, "1/3 EV"},
    {1, "2/3 EV"},
    {2, "1 EV"},
};

// Values for MinoltaNewCS Sharpness (0x0021). The codes run from Hard at 0 to Soft at 2, with
// Normal at 1.
const TagLabelDef kMinoltaCsNewSharpnessLabels[] = {
    {0, "Hard"},
    {1, "Normal"},
    {2, "Soft"},
};

// Values for MinoltaNewCS SubjectProgram (0x0022): 0 means no subject program, and 1 to 5 are the
// scene programs.
const TagLabelDef kMinoltaCsNewSubjectProgramLabels[] = {
    {0, "None"},
    {1, "Portrait"},
    {2, "Text"},
    {3, "Night portrait"},
    {4, "Sunset"},
    {5, "Sports action"},
};

// Values for MinoltaNewCS ISOSpeed (0x0024). Codes 0 to 3 double from 100 to 800, then 4 is Auto.
// Code 5 is 64, so the lowest speed has the highest code.
const TagLabelDef kMinoltaCsNewISOSpeedLabels[] = {
    {0, "100"},
    {1, "200"},
    {2, "400"},
    {3, "800"},
    {4, "Auto"},
    {5, "64"},
};

// Values for MinoltaNewCS MinoltaModel (0x0025). " | " joins the models that share one code, as at
// 0 and 7.
const TagLabelDef kMinoltaCsNewMinoltaModelLabels[] = {
    {0, "DiMAGE 7 | X1 | X21 | X31"},
    {1, "DiMAGE 5"},
    {2, "DiMAGE S304"},
    {3, "DiMAGE S404"},
    {4, "DiMAGE 7i"},
    {5, "DiMAGE 7Hi"},
    {6, "DiMAGE A1"},
    {7, "DiMAGE A2 | S414"},
};

// Values for MinoltaNewCS IntervalMode (0x0026): 0 gives still images and 1 a time-lapse movie.
const TagLabelDef kMinoltaCsNewIntervalModeLabels[] = {
    {0, "Still image"},
    {1, "Time-lapse movie"},
};

// Values for MinoltaNewCS FolderName (0x0027): 0 is the standard form and 1 the data form.
const TagLabelDef kMinoltaCsNewFolderNameLabels[] = {
    {0, "Standard form"},
    {1, "Data form"},
};

// Values for MinoltaNewCS ColorMode (0x0028). Codes 0 to 4 mean the same as the first five rows of
// kMinoltaColorModeLabels, differing only in spelling and case.
const TagLabelDef kMinoltaCsNewColorModeLabels[] = {
    {0, "Natural color"},
    {1, "Black and white"},
    {2, "Vivid color"},
    {3, "Solarization"},
    {4, "Adobe RGB"},
};

const TagLabelDef kMinoltaCsNewWideFocusZoneLabels[] = {
    {0, "No zone"},
    {1, "Center zone (horizontal orientation)"},
    {1, "Center zone (vertical orientation)"},
    {1, "Left zone"},
    {4, "Right zone"},
};

// Values for MinoltaNewCS FocusMode (0x0030): 0 is auto and 1 is manual.
const TagLabelDef kMinoltaCsNewFocusModeLabels[] = {
    {0, "Auto focus"},
    {1, "Manual focus"},
};

// Values for MinoltaNewCS FocusArea (0x0031): 0 is wide focus, and 1 is spot focus, whose point is
// given by SpotFocusPointX and SpotFocusPointY.
const TagLabelDef kMinoltaCsNewFocusAreaLabels[] = {
    {0, "Wide focus (normal)"},
    {1, "Spot focus"},
};

// Values for MinoltaNewCS DECPosition (0x0032): 0 to 3 name exposure, contrast, saturation and
// filter.
const TagLabelDef kMinoltaCsNewDECPositionLabels[] = {
    {0, "Exposure"},
    {1, "Contrast"},
    {2, "Saturation"},
    {3, "Filter"},
};

// Values for MinoltaNewCS ColorProfile (0x0033): 0 means not embedded and 1 embedded.
const TagLabelDef kMinoltaCsNewColorProfileLabels[] = {
    {0, "Not embedded"},
    {1, "Embedded"},
};

// Values for MinoltaNewCS DataImprint (0x0034): 0 is none, 1 and 2 name two date layouts, and 3
// and 4 are text imprints.
const TagLabelDef kMinoltaCsNewDataImprintLabels[] = {
    {0, "None"},
    {1, "YYYY/MM/DD"},
    {2, "MM/DD/HH:MM"},
    {3, "Text"},
    {4, "Text + ID#"},
};

// Values for MinoltaNewCS FlashMetering (0x003F): 0 to 2 name ADI, pre-flash TTL and manual flash
// control.
const TagLabelDef kMinoltaCsNewFlashMeteringLabels[] = {
    {0, "ADI (Advanced Distance Integration)"},
    {1, "Pre-flash TTl"},
    {2, "Manual flash control"},
};

}  // namespace

// 18 "FujifilmMN"
const TagDef kFujifilmTags[] = {
    Tag(0x0000, "Version", 7),
    Tag(0x0010, "SerialNumber", 2),
    Tag(0x1000, "Quality", 2),
    EnumTag(0x1001, "Sharpness", 3, kFujifilmSharpnessLabels),
    Described(EnumTag(0x1002, "WhiteBalance", 3, kFujifilmWhiteBalanceLabels), "White balance"),
    EnumTag(0x1003, "Color", 3, kFujifilmColorLabels),
    EnumTag(0x1004, "Tone", 3, kFujifilmToneLabels),
    EnumTag(0x1010, "FlashMode", 3, kFujifilmFlashModeLabels),
    Tag(0x1011, "FlashStrength", 10),
    EnumTag(0x1020, "Macro", 3, kOffOnLabels),
    EnumTag(0x1021, "FocusMode", 3, kFujifilmFocusModeLabels),
    EnumTag(0x1030, "SlowSync", 3, kOffOnLabels),
    EnumTag(0x1031, "PictureMode", 3, kFujifilmPictureModeLabels),
    EnumTag(0x1100, "Continuous", 3, kFujifilmContinuousLabels),
    Tag(0x1101, "SequenceNumber", 3),
    EnumTag(0x1210, "FinePixColor", 3, kFujifilmFinePixColorLabels),
    Described(EnumTag(0x1300, "BlurWarning", 3, kOffOnLabels), "Blur Warning"),
    EnumTag(0x1301, "FocusWarning", 3, kOffOnLabels),
    EnumTag(0x1302, "ExposureWarning", 3, kOffOnLabels),
    EnumTag(0x1400, "DynamicRange", 3, kFujifilmDynamicRangeLabels),
    EnumTag(0x1401, "FilmMode", 3, kFujifilmFilmModeLabels),
    Described(EnumTag(0x1402, "DynamicRangeSetting", 3, kFujifilmDynamicRangeSettingLabels),
              "Dynamic range setting"),
    Tag(0x1403, "DevelopmentDynamicRange", 3),
    Tag(0x1404, "MinFocalLength", 5),
    Tag(0x1405, "MaxFocalLength", 5),
    Tag(0x1406, "MaxApertureAtMinFocal", 5),
    Tag(0x1407, "MaxApertureAtMaxFocal", 5),
    Tag(0x8000, "FileSource", 2),
    Tag(0x8002, "OrderNumber", 4),
    Tag(0x8003, "FrameNumber", 3),
};

// 19 "MinoltaMN"
const TagDef kMinoltaTags[] = {
    Tag(0x0000, "Version", 7),
    Tag(0x0001, "CameraSettingsStdOld", 7),
    Tag(0x0003, "CameraSettingsStdNew", 7),
    Tag(0x0004, "CameraSettings7D", 7),
    Tag(0x0018, "ImageStabilizationData", 7),
    Tag(0x0040, "CompressedImageSize", 4),
    Tag(0x0081, "Thumbnail", 7),
    Tag(0x0088, "ThumbnailOffset", 4),
    Tag(0x0089, "ThumbnailLength", 4),
    EnumTag(0x0101, "ColorMode", 4, kMinoltaColorModeLabels),
    EnumTag(0x0102, "Quality", 4, kMinoltaQualityLabels),
    EnumTag(0x0107, "ImageStabilization", 4, kMinoltaImageStabilizationLabels),
    EnumTag(0x010A, "ZoneMatching", 4, kMinoltaZoneMatchingLabels),
    Tag(0x010B, "ColorTemperature", 4),
    EnumTag(0x010C, "LensID", 4, kMinoltaLensIDLabels),
    Tag(0x0114, "CameraSettings5D", 7),
    Tag(0x0E00, "PrintIM", 7),
    Tag(0x0F00, "CameraSettingsZ1", 7),
};

// 20 "Minolta5DCS"
const TagDef kMinoltaCs5DTags[] = {
    EnumTag(0x000A, "ExposureMode", 3, kMinoltaCs5DExposureModeLabels),
    EnumTag(0x000C, "ImageSize", 3, kMinoltaCsImageSizeLabels),
    EnumTag(0x000D, "Quality", 3, kMinoltaCsQualityLabels),
    EnumTag(0x000E, "WhiteBalance", 3, kMinoltaCs5DWhiteBalanceLabels),
    EnumTag(0x001A, "FocusPosition", 3, kMinoltaCs5DFocusPositionLabels),
    EnumTag(0x001B, "FocusArea", 3, kMinoltaCs5DFocusAreaLabels),
    EnumTag(0x001F, "Flash", 3, kMinoltaCsFlashLabels),
    EnumTag(0x0025, "MeteringMode", 3, kMinoltaCsMeteringModeLabels),
    EnumTag(0x0026, "ISOSpeed", 3, kMinoltaCs5DISOSpeedLabels),
    Tag(0x0030, "Sharpness", 3),
    Tag(0x0031, "Contrast", 3),
    Tag(0x0032, "Saturation", 3),
    Tag(0x0035, "ExposureTime", 3),
    Described(Tag(0x0036, "FNumber", 3), "F number"),
    Tag(0x0037, "FreeMemoryCardImages", 3),
    Tag(0x0038, "ExposureRevision", 3),
    EnumTag(0x0048, "FocusMode", 3, kMinoltaCs5DFocusModeLabels),
    Tag(0x0049, "ColorTemperature", 3),
    EnumTag(0x0050, "Rotation", 3, kMinoltaCsRotationLabels),
    EnumTag(0x009E, "AFMode", 3, kMinoltaCs5DAFModeLabels),
    Tag(0x00AE, "ImageNumber", 3),
    EnumTag(0x00B0, "NoiseReduction", 3, kOffOnLabels),
    EnumTag(0x00BD, "ImageStabilization", 3, kOffOnLabels),
};

// 21 "Minolta7DCS"
const TagDef kMinoltaCs7DTags[] = {
    EnumTag(0x0000, "ExposureMode", 3, kMinoltaCs7DExposureModeLabels),
    EnumTag(0x0002, "ImageSize", 3, kMinoltaCsImageSizeLabels),
    EnumTag(0x0003, "Quality", 3, kMinoltaCsQualityLabels),
    EnumTag(0x0004, "WhiteBalance", 3, kMinoltaCs7DWhiteBalanceLabels),
    EnumTag(0x000E, "FocusMode", 3, kMinoltaCs7DFocusModeLabels),
    EnumTag(0x0010, "AFPoints", 3, kMinoltaCs7DAFPointsLabels),
    EnumTag(0x0015, "Flash", 3, kMinoltaCsFlashLabels),
    Tag(0x0016, "FlashMode", 3),
    EnumTag(0x001C, "ISOSpeed", 3, kMinoltaCs7DISOSpeedLabels),
    Tag(0x001E, "ExposureCompensation", 3),
    EnumTag(0x0025, "ColorSpace", 3, kMinoltaCs7DColorSpaceLabels),
    Tag(0x0026, "Sharpness", 3),
    Tag(0x0027, "Contrast", 3),
    Tag(0x0028, "Saturation", 3),
    Tag(0x002D, "FreeMemoryCardImages", 3),
    Tag(0x003F, "ColorTemperature", 3),
    Tag(0x0040, "Hue", 3),
    EnumTag(0x0046, "Rotation", 3, kMinoltaCsRotationLabels),
    Described(Tag(0x0047, "FNumber", 3), "F number"),
    Tag(0x0048, "ExposureTime", 3),
    Tag(0x005E, "ImageNumber", 3),
    EnumTag(0x0060, "NoiseReduction", 3, kOffOnLabels),
    EnumTag(0x0071, "ImageStabilization", 3, kOffOnLabels),
    EnumTag(0x0075, "ZoneMatchingOn", 3, kOffOnLabels),
};

// 23 "MinoltaNewCS"
const TagDef kMinoltaCsNewTags[] = {
    EnumTag(0x0001, "ExposureMode", 4, kMinoltaCsNewExposureModeLabels),
    EnumTag(0x0002, "FlashMode", 4, kMinoltaCsNewFlashModeLabels),
    EnumTag(0x0003, "WhiteBalance", 4, kMinoltaCsNewWhiteBalanceLabels),
    EnumTag(0x0004, "ImageSize", 4, kMinoltaCsNewImageSizeLabels),
    EnumTag(0x0005, "Quality", 4, kMinoltaCsNewQualityLabels),
    EnumTag(0x0006, "DriveMode", 4, kMinoltaCsNewDriveModeLabels),
    EnumTag(0x0007, "MeteringMode", 4, kMinoltaCsMeteringModeLabels),
    EnumTag(0x000B, "MacroMode", 4, kOffOnLabels),
    EnumTag(0x000C, "DigitalZoom", 4, kMinoltaCsNewDigitalZoomLabels),
    EnumTag(0x000E, "BracketStep", 4, kMinoltaCsNewBracketStepLabels),
    Tag(0x0010, "IntervalLength", 4),
    Tag(0x0011, "IntervalNumber", 4),
    Tag(0x0013, "FocusDistance", 4),
    EnumTag(0x0014, "Flash", 4, kMinoltaCsFlashLabels),
    Tag(0x0017, "MaxAperture", 4),
    EnumTag(0x001A, "FileNumberMemory", 4, kOffOnLabels),
    Tag(0x001B, "ImageNumber", 4),
    Tag(0x001F, "Saturation", 4),
    Tag(0x0020, "Contrast", 4),
    EnumTag(0x0021, "Sharpness", 4, kMinoltaCsNewSharpnessLabels),
    EnumTag(0x0022, "SubjectProgram", 4, kMinoltaCsNewSubjectProgramLabels),
    EnumTag(0x0024, "ISOSpeed", 4, kMinoltaCsNewISOSpeedLabels),
    EnumTag(0x0025, "MinoltaModel", 4, kMinoltaCsNewMinoltaModelLabels),
    EnumTag(0x0026, "IntervalMode", 4, kMinoltaCsNewIntervalModeLabels),
    EnumTag(0x0027, "FolderName", 4, kMinoltaCsNewFolderNameLabels),
    Described(EnumTag(0x0028, "ColorMode", 4, kMinoltaCsNewColorModeLabels), "Color mode"),
    Tag(0x0029, "ColorFilter", 4),
    Tag(0x002A, "BWFilter", 4),
    EnumTag(0x002B, "InternalFlash", 4, kMinoltaCsFlashLabels),
    Tag(0x002D, "SpotFocusPointX", 4),
    Tag(0x002E, "SpotFocusPointY", 4),
    EnumTag(0x002F, "WideFocusZone", 4, kMinoltaCsNewWideFocusZoneLabels),
    EnumTag(0x0030, "FocusMode", 4, kMinoltaCsNewFocusModeLabels),
    EnumTag(0x0031, "FocusArea", 4, kMinoltaCsNewFocusAreaLabels),
    EnumTag(0x0032, "DECPosition", 4, kMinoltaCsNewDECPositionLabels),
    EnumTag(0x0033, "ColorProfile", 4, kMinoltaCsNewColorProfileLabels),
    EnumTag(0x0034, "DataImprint", 4, kMinoltaCsNewDataImprintLabels),
    EnumTag(0x003F, "FlashMetering", 4, kMinoltaCsNewFlashMeteringLabels),
};

}  // namespace exifdefs
}  // namespace TAVLib
