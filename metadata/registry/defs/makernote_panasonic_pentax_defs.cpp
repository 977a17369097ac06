// Maker-note directories of Panasonic, Pentax, Sigma and Sony cameras.
#include "metadata/registry/defs/exif_defs_internal.h"

namespace TAVLib {
namespace exifdefs {
namespace {

// Display labels for the stored value of Panasonic tag 0x0001 "Quality", attached through EnumTag
// in kPanasonicTags. The codes are not contiguous: 2 reads "High", but 6 reads "Very High", so a
// larger code does not mean a higher quality.
const TagLabelDef kPanasonicQualityLabels[] = {
    {2, "High"},
    {3, "Normal"},
    {6, "Very High"},
    {7, "Raw"},
    {9, "Motion Picture"},
};

// Labels for Panasonic tag 0x0003 "WhiteBalance". Both 5 and 11 read "Manual", so the shown text
// alone cannot tell those two stored values apart.
const TagLabelDef kPanasonicWhiteBalanceLabels[] = {
    {1, "Auto"},
    {2, "Daylight"},
    {3, "Cloudy"},
    {4, "Halogen"},
    {5, "Manual"},
    {8, "Flash"},
    {10, "Black and white"},
    {11, "Manual"},
};

// Labels for Panasonic tag 0x0007 "FocusMode". There is no entry for 3: the listed codes are 1, 2,
// 4 and 5.
const TagLabelDef kPanasonicFocusModeLabels[] = {
    {1, "Auto"},
    {2, "Manual"},
    {4, "Auto, focus button"},
    {5, "Auto, continuous"},
};

// Labels for Panasonic tag 0x001A "ImageStabilization". Code 3 ("Off") sits between the two "On"
// modes, so the code is a choice, not a strength.
const TagLabelDef kPanasonicImageStabilizationLabels[] = {
    {2, "On, Mode 1"},
    {3, "Off"},
    {4, "On, Mode 2"},
};

// Labels for Panasonic tag 0x001C "Macro". On is 1 and Off is 2, not 1 and 0, and "Tele-macro" is
// 257, far above the other codes.
const TagLabelDef kPanasonicMacroLabels[] = {
    {1, "On"},
    {2, "Off"},
    {257, "Tele-macro"},
};

// ShootingMode and SceneMode.
const TagLabelDef kPanasonicShootingModeLabels[] = {
    {0, "Off"},
    {1, "Normal"},
    {2, "Portrait"},
    {3, "Scenery"},
    {4, "Sports"},
    {5, "Night portrait"},
    {6, "Program"},
    {7, "Aperture priority"},
    {8, "Shutter-speed priority"},
    {9, "Macro"},
    {10, "Spot"},
    {11, "Manual"},
    {12, "Movie preview"},
    {13, "Panning"},
    {14, "Simple"},
    {15, "Color effects"},
    {18, "Fireworks"},
    {19, "Party"},
    {20, "Snow"},
    {21, "Night scenery"},
    {22, "Food"},
    {23, "Baby"},
    {24, "Soft skin"},
    {25, "Candlelight"},
    {26, "Starry night"},
    {27, "High sensitivity"},
    {28, "Panorama assist"},
    {29, "Underwater"},
    {30, "Beach"},
    {31, "Aerial photo"},
    {32, "Sunset"},
    {33, "Pet"},
    {34, "Intelligent ISO"},
    {36, "High speed continuous shooting"},
    {37, "Intelligent auto"},
};

// Labels for Panasonic tag 0x0020 "Audio". The coding is 1 for yes and 2 for no, unlike the 0/1
// coding of kPentaxDSTLabels below.
const TagLabelDef kPanasonicAudioLabels[] = {
    {1, "Yes"},
    {2, "No"},
};

// Labels for Panasonic tag 0x0028 "ColorEffect". "Off" is 1 here, while kPanasonicBurstModeLabels
// uses 0 for "Off".
const TagLabelDef kPanasonicColorEffectLabels[] = {
    {1, "Off"},
    {2, "Warm"},
    {3, "Cool"},
    {4, "Black and white"},
    {5, "Sepia"},
};

// Labels for Panasonic tag 0x002A "BurstMode". Here 0 is "Off" and the two shooting variants take
// 1 and 2.
const TagLabelDef kPanasonicBurstModeLabels[] = {
    {0, "Off"},
    {1, "Low/High quality"},
    {2, "Infinite"},
};

// Labels for Panasonic tag 0x002C "Contrast", covering two separate code ranges: small codes 0 to
// 7 and codes from 256 up. The same word comes from both ranges; for example, both 1 and 256 read
// "Low", and both 2 and 288 read "High".
const TagLabelDef kPanasonicContrastLabels[] = {
    {0, "Normal"},
    {1, "Low"},
    {2, "High"},
    {6, "Medium low"},
    {7, "Medium high"},
    {256, "Low"},
    {272, "Standard"},
    {288, "High"},
};

// Labels for Panasonic tag 0x002D "NoiseReduction". The codes alternate in sign: 1 is -1, 2 is +1,
// 3 is -2 and 4 is +2. A level therefore cannot be computed from the code by subtraction; it has
// to come from the label.
const TagLabelDef kPanasonicNoiseReductionLabels[] = {
    {0, "Standard"},
    {1, "Low (-1)"},
    {2, "High (+1)"},
    {3, "Lowest (-2)"},
    {4, "Highest (+2)"},
};

// Labels for Panasonic tag 0x002E "SelfTimer". The delays do not follow code order: 2 is the 10 s
// delay and 3 is the 2 s delay.
const TagLabelDef kPanasonicSelfTimerLabels[] = {
    {1, "Off"},
    {2, "10s"},
    {3, "2s"},
};

// Labels for Panasonic tag 0x0030 "Rotation". Codes 1, 6 and 8 carry the same meanings as those
// numbers in the standard EXIF Orientation tag.
const TagLabelDef kPanasonicRotationLabels[] = {
    {1, "Horizontal (normal)"},
    {6, "Rotate 90 CW"},
    {8, "Rotate 270 CW"},
};

// Labels for Panasonic tag 0x0032 "ColorMode", with 0 as the default "Normal".
const TagLabelDef kPanasonicColorModeLabels[] = {
    {0, "Normal"},
    {1, "Natural"},
    {2, "Vivid"},
};

// Labels for Panasonic tag 0x0034 "OpticalZoomMode". Only codes 1 and 2 are defined.
const TagLabelDef kPanasonicOpticalZoomModeLabels[] = {
    {1, "Standard"},
    {2, "EX optics"},
};

// Labels for Panasonic tag 0x0035 "ConversionLens". 1 means no lens ("Off") and 2 to 4 name the
// fitted lens.
const TagLabelDef kPanasonicConversionLensLabels[] = {
    {1, "Off"},
    {2, "Wide"},
    {3, "Telephoto"},
    {4, "Macro"},
};

// Labels for Panasonic tag 0x003A "WorldTimeLocation". Home and destination are 1 and 2 here,
// while Pentax tag 0x0022 uses 0 and 1 for the same pair.
const TagLabelDef kPanasonicWorldTimeLocationLabels[] = {
    {1, "Home"},
    {2, "Destination"},
};

// Labels for Panasonic tag 0x0042 "FilmMode". Codes 1 to 4 are colour modes and 5 to 7 are
// black-and-white modes; "Nature" has only a colour code.
const TagLabelDef kPanasonicFilmModeLabels[] = {
    {1, "Standard (color)"},
    {2, "Dynamic (color)"},
    {3, "Nature (color)"},
    {4, "Smooth (color)"},
    {5, "Standard (B&W)"},
    {6, "Dynamic (B&W)"},
    {7, "Smooth (B&W)"},
};

// Labels for Pentax tag 0x0001 "Mode", numbered from 0.
const TagLabelDef kPentaxModeLabels[] = {
    {0, "Auto"},
    {1, "Night-Scene"},
    {2, "Manual"},
};

// Labels for Pentax tag 0x0005 "ModelID", one row per camera number. A label joined by "/" covers
// several models that share a single number; for example, 13 reads "Optio 330/430".
const TagLabelDef kPentaxModelIDLabels[] = {
    {13, "Optio 330/430"},
    {76070, "Optio 230"},
    {76120, "Optio 330GS"},
    {76130, "Optio 450/550"},
    {76140, "Optio S"},
    {76180, "*ist D"},
    {76210, "Optio 33L"},
    {76220, "Optio 33LF"},
    {76230, "Optio 33WR/43WR/555"},
    {76245, "Optio S4"},
    {76290, "Optio MX"},
    {76300, "Optio S40"},
    {76310, "Optio S4i"},
    {76340, "Optio 30"},
    {76370, "Optio S30"},
    {76390, "Optio 750Z"},
    {76400, "Optio SV"},
    {76405, "Optio SVi"},
    {76410, "Optio X"},
    {76430, "Optio S5i"},
    {76440, "Optio S50"},
    {76450, "*ist DS"},
    {76470, "Optio MX4"},
    {76480, "Optio S5n"},
    {76490, "Optio WP"},
    {76540, "Optio S55"},
    {76560, "Optio S5z"},
    {76570, "*ist DL"},
    {76580, "Optio S60"},
    {76590, "Optio S45"},
    {76600, "Optio S6"},
    {76620, "Optio WPi"},
    {76630, "BenQ DC X600"},
    {76640, "*ist DS2"},
    {76642, "Samsung GX-1S"},
    {76650, "Optio A10"},
    {76670, "*ist DL2"},
    {76672, "Samsung GX-1L"},
    {76700, "K100D"},
    {76701, "K110D"},
    {76706, "K100D Super"},
    {76720, "Optio T10"},
    {76770, "Optio W10"},
    {76790, "Optio M10"},
    {76830, "K10D"},
    {76832, "Samsung GX10"},
    {76840, "Optio S7"},
    {76850, "Optio M20"},
    {76860, "Optio W20"},
    {76870, "Optio A20"},
    {76940, "Optio M30"},
    {76920, "Optio E30"},
    {76930, "Optio T30"},
    {76950, "Optio W30"},
    {76960, "Optio A30"},
    {76980, "Optio E40"},
    {76990, "Optio M40"},
    {77000, "Optio Z10"},
    {77020, "Optio S10"},
    {77030, "Optio A40"},
    {77040, "Optio V10"},
    {77010, "K20D"},
    {77020, "Optio S10"},
    {77030, "Optio A40"},
    {77040, "Optio V10"},
    {77050, "K200D"},
    {77070, "Optio E50"},
    {77080, "Optio M50"},
};

// Labels for Pentax tag 0x0008 "Quality". Codes 0 to 2 rise from Good to Best, and the file kinds
// follow at 3 and 4.
const TagLabelDef kPentaxQualityLabels[] = {
    {0, "Good"},
    {1, "Better"},
    {2, "Best"},
    {3, "TIFF"},
    {4, "RAW"},
    {5, "Premium"},
};

// Labels for Pentax tag 0x0009 "Size". Some codes name two sizes joined by "or", and 1 ("Full")
// names no size at all. For those codes the stored value does not fix the pixel dimensions.
const TagLabelDef kPentaxSizeLabels[] = {
    {0, "640x480"},
    {1, "Full"},
    {2, "1024x768"},
    {3, "1280x960"},
    {4, "1600x1200"},
    {5, "2048x1536"},
    {8, "2560x1920 or 2304x1728"},
    {9, "3072x2304"},
    {10, "3264x2448"},
    {19, "320x240"},
    {20, "2288x1712"},
    {21, "2592x1944"},
    {22, "2304x1728 or 2592x1944"},
    {23, "3056x2296"},
    {25, "2816x2212 or 2816x2112"},
    {27, "3648x2736"},
};

// Labels for Pentax tag 0x000C "Flash". In this table every code below 256 means the flash did not
// fire or was off, and every code from 256 up means it fired or was on. For example, 3 reads
// "Auto, Did not fire, Red-eye reduction", and 256 + 3 = 259 reads "Auto, Fired, Red-eye
// reduction".
const TagLabelDef kPentaxFlashLabels[] = {
    {0, "Auto, Did not fire"},
    {1, "Off"},
    {3, "Auto, Did not fire, Red-eye reduction"},
    {256, "Auto, Fired"},
    {258, "On"},
    {259, "Auto, Fired, Red-eye reduction"},
    {260, "On, Red-eye reduction"},
    {261, "On, Wireless"},
    {264, "On, Soft"},
    {265, "On, Slow-sync"},
    {266, "On, Slow-sync, Red-eye reduction"},
    {267, "On, Trailing-curtain Sync"},
};

// Labels for Pentax tag 0x000D "Focus". Codes 0 to 5 (with no 4) are focus ranges and modes, and
// the autofocus modes jump to 16 and 17.
const TagLabelDef kPentaxFocusLabels[] = {
    {0, "Normal"},
    {1, "Macro"},
    {2, "Infinity"},
    {3, "Manual"},
    {5, "Pan Focus"},
    {16, "AF-S"},
    {17, "AF-C"},
};

// Labels for Pentax tag 0x000E "AFPoint". 65535 means automatic choice and 65534 means fixed
// centre. Codes 1 to 11 are single points: 1 to 3 across the top, 4 to 8 through the middle from
// left to right, and 9 to 11 across the bottom.
const TagLabelDef kPentaxAFPointLabels[] = {
    {65535, "Auto"},
    {65534, "Fixed Center"},
    {1, "Upper-left"},
    {2, "Top"},
    {3, "Upper-right"},
    {4, "Left"},
    {5, "Mid-left"},
    {6, "Center"},
    {7, "Mid-right"},
    {8, "Right"},
    {9, "Lower-left"},
    {10, "Bottom"},
    {11, "Lower-right"},
};

// Labels for Pentax tag 0x0014 "ISO", which mixes two codings. Small codes 3 to 21 are steps,
// while codes from 50 up are the speed itself. For example, 6 and 100 both read "100", 12 and 400
// both read "400", and 268 reads "200".
const TagLabelDef kPentaxISOLabels[] = {
    {3, "50"},
    {4, "64"},
    {5, "80"},
    {6, "100"},
    {7, "125"},
    {8, "160"},
    {9, "200"},
    {10, "250"},
    {11, "320"},
    {12, "400"},
    {13, "500"},
    {14, "640"},
    {15, "800"},
    {16, "1000"},
    {17, "1250"},
    {18, "1600"},
    {21, "3200"},
    {50, "50"},
    {100, "100"},
    {200, "200"},
    {268, "200"},
    {400, "400"},
    {800, "800"},
    {1600, "1600"},
    {3200, "3200"},
};

// Labels for Pentax tag 0x0017 "MeteringMode", numbered from 0.
const TagLabelDef kPentaxMeteringModeLabels[] = {
    {0, "Multi Segment"},
    {1, "Center Weighted"},
    {2, "Spot"},
};

// Labels for Pentax tag 0x0019 "WhiteBallance". Codes 0 to 10 are light sources or manual, while
// the two top 16-bit values 65534 and 65535 mean unknown and user-selected.
const TagLabelDef kPentaxWhiteBallanceLabels[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Shade"},
    {3, "Fluorescent"},
    {4, "Tungsten"},
    {5, "Manual"},
    {6, "DaylightFluorescent"},
    {7, "DaywhiteFluorescent"},
    {8, "WhiteFluorescent"},
    {9, "Flash"},
    {10, "Cloudy"},
    {65534, "Unknown"},
    {65535, "User Selected"},
};

// Labels for Pentax tag 0x001A "WhiteBallanceMode". Codes 1 to 10 are automatic results named by
// light source, and 65534 and 65535 are the preset and user-selected cases.
const TagLabelDef kPentaxWhiteBallanceModeLabels[] = {
    {1, "Auto (Daylight)"},
    {2, "Auto (Shade)"},
    {3, "Auto (Flash)"},
    {4, "Auto (Tungsten)"},
    {7, "Auto (DaywhiteFluorescent)"},
    {8, "Auto (WhiteFluorescent)"},
    {10, "Auto (Cloudy)"},
    {65535, "User-Selected"},
    {65534, "Preset (Fireworks?)"},
};

// Labels for Pentax tag 0x001F "Saturation". The scale is not monotonic: 1 is normal, 0 and 2 are
// the low and high sides, 3 and 4 are the medium steps and 5 and 6 are the extremes.
// kPentaxContrastLabels and kPentaxSharpnessLabels use the same numbering.
const TagLabelDef kPentaxSaturationLabels[] = {
    {0, "Low"},
    {1, "Normal"},
    {2, "High"},
    {3, "Med Low"},
    {4, "Med High"},
    {5, "Very Low"},
    {6, "Very High"},
};

// Labels for Pentax tag 0x0020 "Contrast", on the same 0 to 6 scale as saturation. Here 0 is "Low"
// while 5 is the lowest, "Very Low".
const TagLabelDef kPentaxContrastLabels[] = {
    {0, "Low"},
    {1, "Normal"},
    {2, "High"},
    {3, "Med Low"},
    {4, "Med High"},
    {5, "Very Low"},
    {6, "Very High"},
};

// Labels for Pentax tag 0x0021 "Sharpness", on the same 0 to 6 scale with soft and hard in place
// of low and high.
const TagLabelDef kPentaxSharpnessLabels[] = {
    {0, "Soft"},
    {1, "Normal"},
    {2, "Hard"},
    {3, "Med Soft"},
    {4, "Med Hard"},
    {5, "Very Soft"},
    {6, "Very Hard"},
};

// Labels for Pentax tag 0x0022 "Location". 0 is the home town and 1 is the destination.
const TagLabelDef kPentaxLocationLabels[] = {
    {0, "Home town"},
    {1, "Destination"},
};

// Hometown and Destination.
const TagLabelDef kPentaxCityLabels[] = {
    {0, "Pago Pago"},
    {1, "Honolulu"},
    {2, "Anchorage"},
    {3, "Vancouver"},
    {4, "San Fransisco"},
    {5, "Los Angeles"},
    {6, "Calgary"},
    {7, "Denver"},
    {8, "Mexico City"},
    {9, "Chicago"},
    {10, "Miami"},
    {11, "Toronto"},
    {12, "New York"},
    {13, "Santiago"},
    {14, "Caracus"},
    {15, "Halifax"},
    {16, "Buenos Aires"},
    {17, "Sao Paulo"},
    {18, "Rio de Janeiro"},
    {19, "Madrid"},
    {20, "London"},
    {21, "Paris"},
    {22, "Milan"},
    {23, "Rome"},
    {24, "Berlin"},
    {25, "Johannesburg"},
    {26, "Istanbul"},
    {27, "Cairo"},
    {28, "Jerusalem"},
    {29, "Moscow"},
    {30, "Jeddah"},
    {31, "Tehran"},
    {32, "Dubai"},
    {33, "Karachi"},
    {34, "Kabul"},
    {35, "Male"},
    {36, "Delhi"},
    {37, "Colombo"},
    {38, "Kathmandu"},
    {39, "Dacca"},
    {40, "Yangon"},
    {41, "Bangkok"},
    {42, "Kuala Lumpur"},
    {43, "Vientiane"},
    {44, "Singapore"},
    {45, "Phnom Penh"},
    {46, "Ho Chi Minh"},
    {47, "Jakarta"},
    {48, "Hong Kong"},
    {49, "Perth"},
    {50, "Beijing"},
    {51, "Shanghai"},
    {52, "Manila"},
    {53, "Taipei"},
    {54, "Seoul"},
    {55, "Adelaide"},
    {56, "Tokyo"},
    {57, "Guam"},
    {58, "Sydney"},
    {59, "Noumea"},
    {60, "Wellington"},
    {61, "Auckland"},
    {62, "Lima"},
    {63, "Dakar"},
    {64, "Algiers"},
    {65, "Helsinki"},
    {66, "Athens"},
    {67, "Nairobi"},
    {68, "Amsterdam"},
    {69, "Stockholm"},
    {70, "Lisbon"},
};

// HometownDST and DestinationDST.
const TagLabelDef kPentaxDSTLabels[] = {
    {0, "No"},
    {1, "Yes"},
};

// Labels for Pentax tag 0x0037 "ColorSpace". Only codes 0 and 1 are defined.
const TagLabelDef kPentaxColorSpaceLabels[] = {
    {0, "sRGB"},
    {1, "Adobe RGB"},
};

// Labels for Pentax tag 0x004F "ImageTone". Codes 0 to 5 name styles, not levels.
const TagLabelDef kPentaxImageToneLabels[] = {
    {0, "Natural"},
    {1, "Bright"},
    {2, "Portrait"},
    {3, "Landscape"},
    {4, "Vibrant"},
    {5, "Monochrome"},
};

// Labels for Pentax tag 0x0071 "HighISONoiseReduction". 0 is off, and 1 to 3 rise in strength from
// weakest to strong.
const TagLabelDef kPentaxHighISONoiseReductionLabels[] = {
    {0, "Off"},
    {1, "Weakest"},
    {2, "Weak"},
    {3, "Strong"},
};

}  // namespace

// 46 "PanasonicMN"
const TagDef kPanasonicTags[] = {
    EnumTag(0x0001, "Quality", 3, kPanasonicQualityLabels),
    Tag(0x0002, "FirmwareVersion", 7),
    Described(EnumTag(0x0003, "WhiteBalance", 3, kPanasonicWhiteBalanceLabels), "White balance"),
    EnumTag(0x0007, "FocusMode", 3, kPanasonicFocusModeLabels),
    EnumTag(0x001A, "ImageStabilization", 3, kPanasonicImageStabilizationLabels),
    EnumTag(0x001C, "Macro", 3, kPanasonicMacroLabels),
    EnumTag(0x001F, "ShootingMode", 3, kPanasonicShootingModeLabels),
    EnumTag(0x0020, "Audio", 3, kPanasonicAudioLabels),
    Tag(0x0021, "DataDump", 7),
    Tag(0x0024, "FlashBias", 9),
    Tag(0x0025, "InternalSerialNumber", 7),
    EnumTag(0x0028, "ColorEffect", 3, kPanasonicColorEffectLabels),
    Tag(0x0029, "TimeSincePowerOn", 4),
    EnumTag(0x002A, "BurstMode", 3, kPanasonicBurstModeLabels),
    Tag(0x002B, "SequenceNumber", 4),
    EnumTag(0x002C, "Contrast", 3, kPanasonicContrastLabels),
    EnumTag(0x002D, "NoiseReduction", 3, kPanasonicNoiseReductionLabels),
    EnumTag(0x002E, "SelfTimer", 3, kPanasonicSelfTimerLabels),
    EnumTag(0x0030, "Rotation", 3, kPanasonicRotationLabels),
    EnumTag(0x0032, "ColorMode", 3, kPanasonicColorModeLabels),
    Tag(0x0033, "BabyAge", 2),
    EnumTag(0x0034, "OpticalZoomMode", 3, kPanasonicOpticalZoomModeLabels),
    EnumTag(0x0035, "ConversionLens", 3, kPanasonicConversionLensLabels),
    Tag(0x0036, "TravelDay", 3),
    EnumTag(0x003A, "WorldTimeLocation", 3, kPanasonicWorldTimeLocationLabels),
    Tag(0x003C, "ProgramISO", 3),
    Tag(0x0040, "Saturation", 3),
    Tag(0x0041, "Sharpness", 3),
    EnumTag(0x0042, "FilmMode", 3, kPanasonicFilmModeLabels),
    Tag(0x0046, "WBAdjustAB", 3),
    Tag(0x0047, "WBAdjustGM", 3),
    Tag(0x0051, "LensType", 2),
    Tag(0x0052, "LensSerialNumber", 2),
    Tag(0x0053, "AccessoryType", 2),
    Described(Tag(0x0E00, "PrintIM", 7), "PrintIM information"),
    Described(Tag(0x8000, "MakerNoteVersion", 7), "Maker note version"),
    EnumTag(0x8001, "SceneMode", 3, kPanasonicShootingModeLabels),
    Tag(0x8004, "WBRedLevel", 3),
    Tag(0x8005, "WBGreenLevel", 3),
    Tag(0x8006, "WBBlueLevel", 3),
    Tag(0x8010, "BabyAge2", 2),
};

// 47 "PanasonicRawMN"
const TagDef kPanasonicRawTags[] = {
    Tag(0x0002, "SensorWidth", 3),
    Tag(0x0003, "SensorHeight", 3),
    Tag(0x0004, "SensorTopBorder", 3),
    Tag(0x0005, "SensorLeftBorder", 3),
    Tag(0x0006, "ImageHeight", 3),
    Tag(0x0007, "ImageWidth", 3),
    Tag(0x0011, "RedBalance", 3),
    Tag(0x0012, "BlueBalance", 3),
    Tag(0x0017, "ISOSpeed", 3),
    Tag(0x0024, "WBRedLevel", 3),
    Tag(0x0025, "WBGreenLevel", 3),
    Tag(0x0026, "WBBlueLevel", 3),
    Tag(0x002E, "PreviewImage", 7),
    Tag(0x010F, "Make", 2),
    Tag(0x0110, "Model", 2),
    Tag(0x0111, "StripOffsets", 4),
    Tag(0x0112, "Orientation", 3),
    Tag(0x0116, "RowsPerStrip", 3),
    Tag(0x0117, "StripByteCounts", 4),
    Tag(0x0118, "RawDataOffset", 4),
    Tag(0x8769, "ExifTag", 4),
    Tag(0x8825, "GPSTag", 4),
};

// 48 "PentaxMN"
const TagDef kPentaxTags[] = {
    EnumTag(0x0001, "Mode", 3, kPentaxModeLabels),
    Tag(0x0003, "PreviewLength", 7),
    Tag(0x0004, "PreviewOffset", 7),
    EnumTag(0x0005, "ModelID", 3, kPentaxModelIDLabels),
    EnumTag(0x0008, "Quality", 3, kPentaxQualityLabels),
    EnumTag(0x0009, "Size", 3, kPentaxSizeLabels),
    EnumTag(0x000C, "Flash", 3, kPentaxFlashLabels),
    EnumTag(0x000D, "Focus", 3, kPentaxFocusLabels),
    EnumTag(0x000E, "AFPoint", 3, kPentaxAFPointLabels),
    EnumTag(0x0014, "ISO", 3, kPentaxISOLabels),
    Described(EnumTag(0x0017, "MeteringMode", 3, kPentaxMeteringModeLabels), "Metering mode"),
    EnumTag(0x0019, "WhiteBallance", 3, kPentaxWhiteBallanceLabels),
    EnumTag(0x001A, "WhiteBallanceMode", 3, kPentaxWhiteBallanceModeLabels),
    EnumTag(0x001F, "Saturation", 3, kPentaxSaturationLabels),
    EnumTag(0x0020, "Contrast", 3, kPentaxContrastLabels),
    EnumTag(0x0021, "Sharpness", 3, kPentaxSharpnessLabels),
    EnumTag(0x0022, "Location", 3, kPentaxLocationLabels),
    EnumTag(0x0023, "Hometown", 3, kPentaxCityLabels),
    EnumTag(0x0024, "Destination", 3, kPentaxCityLabels),
    EnumTag(0x0025, "HometownDST", 3, kPentaxDSTLabels),
    EnumTag(0x0026, "DestinationDST", 3, kPentaxDSTLabels),
    Described(Tag(0x0027, "DSPFirmwareVersion", 1), "DSP firmware version"),
    Described(Tag(0x0028, "CPUFirmwareVersion", 1), "CPU firmware version"),
    Tag(0x0029, "Frame number", 7),
    Tag(0x002D, "EffectiveLV", 3),
    EnumTag(0x0037, "ColorSpace", 3, kPentaxColorSpaceLabels),
    Tag(0x003E, "PreviewImageBorders", 1),
    Tag(0x0040, "SensitivityAdjust", 4),
    EnumTag(0x0041, "DigitalFilter", 3, kOffOnLabels),
    Tag(0x0047, "Temperature", 9),
    EnumTag(0x0048, "AELock", 3, kOffOnLabels),
    EnumTag(0x0049, "NoiseReduction", 3, kOffOnLabels),
    EnumTag(0x004F, "ImageTone", 3, kPentaxImageToneLabels),
    Described(Tag(0x0050, "ColorTemperature", 3), "Color temperature"),
    Tag(0x005C, "ShakeReduction", 7),
    Tag(0x005D, "ShutterCount", 9),
    EnumTag(0x0071, "HighISONoiseReduction", 3, kPentaxHighISONoiseReductionLabels),
    Tag(0x0200, "BlackPoint", 7),
    Tag(0x0201, "WhitePoint", 7),
};

// 49 "SigmaMN"
const TagDef kSigmaTags[] = {
    Tag(0x0002, "SerialNumber", 2),
    Tag(0x0003, "DriveMode", 2),
    Tag(0x0004, "ResolutionMode", 2),
    Tag(0x0005, "AutofocusMode", 2),
    Tag(0x0006, "FocusSetting", 2),
    Tag(0x0007, "WhiteBalance", 2),
    Tag(0x000A, "LensRange", 2),
    Tag(0x000B, "ColorSpace", 2),
    Tag(0x0015, "AdjustmentMode", 2),
    Tag(0x0017, "Firmware", 2),
    Tag(0x0018, "Software", 2),
    Tag(0x0019, "AutoBracket", 2),
};

// 50 "SonyMN"
const TagDef kSonyTags[] = {
    Tag(0x2000, "0x2000", 7),
    Tag(0x9001, "0x9001", 7),
    Tag(0x9002, "0x9002", 7),
    Tag(0x9003, "0x9003", 7),
    Tag(0x9004, "0x9004", 7),
    Tag(0x9005, "0x9005", 7),
    Tag(0x9006, "0x9006", 7),
    Tag(0x9007, "0x9007", 7),
    Tag(0x9008, "0x9008", 7),
};

}  // namespace exifdefs
}  // namespace TAVLib
