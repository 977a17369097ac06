// The "Exif" group: the standard EXIF and TIFF directories and the order of all 50 containers;
// the camera makers' directories are in the makernote_*_defs.cpp sources.
#include "metadata/registry/defs/exif_defs_internal.h"

#include <iterator>

namespace TAVLib {
namespace {

using namespace exifdefs;

// Labels of the enumerated tags; "Thumbnail" uses those of "Image".
constexpr TagLabelDef kCompressionLabels[] = {
    {1, "Uncompressed"},
    {2, "CCITT 1D"},
    {3, "T4/Group 3 Fax"},
    {4, "T6/Group 4 Fax"},
    {5, "LZW"},
    {6, "JPEG (old-style)"},
    {7, "JPEG"},
    {8, "Adobe Deflate"},
    {9, "JBIG B&W"},
    {10, "JBIG Color"},
    {32766, "Next"},
    {32771, "CCIRLEW"},
    {32773, "PackBits"},
    {32809, "Thunderscan"},
    {32895, "IT8CTPAD"},
    {32896, "IT8LW"},
    {32897, "IT8MP"},
    {32898, "IT8BL"},
    {32908, "PixarFilm"},
    {32909, "PixarLog"},
    {32946, "Deflate"},
    {32947, "DCS"},
    {34661, "JBIG"},
    {34676, "SGILog"},
    {34677, "SGILog24"},
    {34712, "JPEG 2000"},
    {34713, "Nikon NEF Compressed"},
};

// Labels of "PhotometricInterpretation" (0x0106), used in "Image" and, through ThumbnailTag, in
// "Thumbnail". There is no entry for 7. Row order matters only for a repeated value, whose last
// label wins because EnumTag adds labels in array order.
constexpr TagLabelDef kPhotometricInterpretationLabels[] = {
    {0, "WhiteIsZero"},
    {1, "BlackIsZero"},
    {2, "RGB"},
    {3, "RGB Palette"},
    {4, "Transparency Mask"},
    {5, "CMYK"},
    {6, "YCbCr"},
    {8, "CIELab"},
    {9, "ICCLab"},
    {10, "ITULab"},
    {32803, "Color Filter Array"},
    {32844, "Pixar LogL"},
    {32845, "Pixar LogLuv"},
    {34892, "Linear Raw"},
};

// Labels of "Orientation" (0x0112) for "Image" and "Thumbnail". Values 1 to 8 are all listed, so 0
// or anything above 8 finds no label here.
constexpr TagLabelDef kOrientationLabels[] = {
    {1, "Horizontal (normal)"},
    {2, "Mirror horizontal"},
    {3, "Rotate 180"},
    {4, "Mirror vertical"},
    {5, "Mirror horizontal and rotate 270 CW"},
    {6, "Rotate 90 CW"},
    {7, "Mirror horizontal and rotate 90 CW"},
    {8, "Rotate 270 CW"},
};

// Labels of "PlanarConfiguration" (0x011C), shared with "Thumbnail" through ThumbnailTag.
constexpr TagLabelDef kPlanarConfigurationLabels[] = {
    {1, "chunky"},
    {2, "planar"},
};

// Shared by "ResolutionUnit" (0x0128, also in "Thumbnail") and the Photo directory's
// "FocalPlaneResolutionUnit" (0xA210), so a change here shows in both tags.
constexpr TagLabelDef kResolutionUnitLabels[] = {
    {1, "no unit"},
    {2, "inches"},
    {3, "cm"},
    {4, "mm"},
    {5, "um"},
};

// Labels of "YCbCrSubSampling" (0x0212) in "Image" and "Thumbnail". The only keys are 257, 258,
// 513, 514, 1025 and 1026; any other value finds no label here.
constexpr TagLabelDef kYCbCrSubSamplingLabels[] = {
    {257, "YCbCr4:4:4"},
    {258, "YCbCr4:4:0"},
    {513, "YCbCr4:2:2"},
    {514, "YCbCr4:2:0"},
    {1025, "YCbCr4:1:1"},
    {1026, "YCbCr4:1:0"},
};

// Labels of "YCbCrPositioning" (0x0213), which "Thumbnail" also uses through ThumbnailTag.
constexpr TagLabelDef kYCbCrPositioningLabels[] = {
    {1, "centered"},
    {2, "co-sited"},
};

// Labels of the Photo directory's "ExposureProgram" (0x8822), covering 0 to 8 with no gaps.
constexpr TagLabelDef kExposureProgramLabels[] = {
    {0, "Not defined"},
    {1, "Manual"},
    {2, "Normal program"},
    {3, "Aperture priority"},
    {4, "Shutter priority"},
    {5, "Creative (Slow speed)"},
    {6, "Action (High speed)"},
    {7, "Portrait"},
    {8, "Landscape"},
};

// Labels of "MeteringMode" (0x9207). There is no entry for 0 and none from 7 to 254, so those
// values find no label here.
constexpr TagLabelDef kMeteringModeLabels[] = {
    {1, "Average"},
    {2, "CenterWeightedAverage"},
    {3, "Spot"},
    {4, "Multispot"},
    {5, "Multi-segment"},
    {6, "Partial"},
    {255, "Other"},
};

// Labels of "LightSource" (0x9208). The keys skip 5 to 8, 16, and 25 to 254, so those values show
// no label from this table.
constexpr TagLabelDef kLightSourceLabels[] = {
    {0, "Auto"},
    {1, "Daylight"},
    {2, "Fluorescent"},
    {3, "Tungsten (incandescent light)"},
    {4, "Flash"},
    {9, "Fine weather"},
    {10, "Cloudy weather"},
    {11, "Shade"},
    {12, "Daylight fluorescent (D 5700 - 7100K)"},
    {13, "Day white fluorescent (N 4600 - 5400K)"},
    {14, "Cool white fluorescent (W 3900 - 4500K)"},
    {15, "White fluorescent (WW 3200 - 3700K)"},
    {17, "Standard light A"},
    {18, "Standard light B"},
    {19, "Standard light C"},
    {20, "D55"},
    {21, "D65"},
    {22, "D75"},
    {23, "D50"},
    {24, "ISO studio tungsten"},
    {255, "other light source"},
};

// Labels of "Flash" (0x9209). Only the 22 listed values have labels; a value such as 2 or 3 finds
// none, so a new combination needs a row of its own.
constexpr TagLabelDef kFlashLabels[] = {
    {0, "No Flash"},
    {1, "Fired"},
    {5, "Fired, Return not detected"},
    {7, "Fired, Return detected"},
    {9, "On"},
    {13, "On, Return not detected"},
    {15, "On, Return detected"},
    {16, "Off"},
    {24, "Auto, Did not fire"},
    {25, "Auto, Fired"},
    {29, "Auto, Fired, Return not detected"},
    {31, "Auto, Fired, Return detected"},
    {32, "No flash function"},
    {65, "Fired, Red-eye reduction"},
    {69, "Fired, Red-eye reduction, Return not detected"},
    {71, "Fired, Red-eye reduction, Return detected"},
    {73, "On, Red-eye reduction"},
    {77, "On, Red-eye reduction, Return not detected"},
    {79, "On, Red-eye reduction, Return detected"},
    {89, "Auto, Fired, Red-eye reduction"},
    {93, "Auto, Fired, Red-eye reduction, Return not detected"},
    {95, "Auto, Fired, Red-eye reduction, Return detected"},
};

// Labels of "ColorSpace" (0xA001). The key 65535 needs no ULong wrapping, which only values above
// 0x7FFFFFFF need.
constexpr TagLabelDef kColorSpaceLabels[] = {
    {1, "sRGB"},
    {2, "Adobe RGB"},
    {65535, "Uncalibrated"},
};

// Labels of "SensingMethod" (0xA217); 6 is absent, so that value shows no label.
constexpr TagLabelDef kSensingMethodLabels[] = {
    {1, "Not defined"},
    {2, "One-chip color area sensor"},
    {3, "Two-chip color area sensor"},
    {4, "Three-chip color area sensor"},
    {5, "Color sequential area sensor"},
    {7, "Trilinear sensor"},
    {8, "Color sequential linear sensor"},
};

// Labels of "FileSource" (0xA300), a type-7 tag. Its single key 3 is matched against the value's
// first element, so only a value beginning with 3 shows "DSC".
constexpr TagLabelDef kFileSourceLabels[] = {
    {3, "DSC"},
};

// Labels of "SceneType" (0xA301), also a type-7 tag matched on its first element; only 1 has a
// label.
constexpr TagLabelDef kSceneTypeLabels[] = {
    {1, "Directly photographed"},
};

// Labels of "CustomRendered" (0xA401). Its row also sets minCount and maxCount to 1, as do the
// rows around it from 0xA401 to 0xA40A.
constexpr TagLabelDef kCustomRenderedLabels[] = {
    {0, "Normal process"},
    {1, "Custom process"},
};

// Labels of "ExposureMode" (0xA402), covering 0 to 2.
constexpr TagLabelDef kExposureModeLabels[] = {
    {0, "Auto exposure"},
    {1, "Manual exposure"},
    {2, "Auto bracket"},
};

// Labels of "WhiteBalance" (0xA403); only 0 and 1 are listed.
constexpr TagLabelDef kWhiteBalanceLabels[] = {
    {0, "Auto"},
    {1, "Manual"},
};

// Labels of "SceneCaptureType" (0xA406), covering 0 to 3.
constexpr TagLabelDef kSceneCaptureTypeLabels[] = {
    {0, "Standard"},
    {1, "Landscape"},
    {2, "Portrait"},
    {3, "Night scene"},
};

// Labels of "GainControl" (0xA407), covering 0 to 4.
constexpr TagLabelDef kGainControlLabels[] = {
    {0, "None"},
    {1, "Low gain up"},
    {2, "High gain up"},
    {3, "Low gain down"},
    {4, "High gain down"},
};

// Labels of "Contrast" (0xA408). Its entries equal those of kSharpnessLabels, but the two arrays
// are separate, so editing one leaves the other tag unchanged.
constexpr TagLabelDef kContrastLabels[] = {
    {0, "Normal"},
    {1, "Soft"},
    {2, "Hard"},
};

// Labels of "Saturation" (0xA409). It has the same keys as the Contrast table, but with "Low" and
// "High" in place of "Soft" and "Hard".
constexpr TagLabelDef kSaturationLabels[] = {
    {0, "Normal"},
    {1, "Low"},
    {2, "High"},
};

// Labels of "Sharpness" (0xA40A), kept apart from kContrastLabels even though their rows match.
constexpr TagLabelDef kSharpnessLabels[] = {
    {0, "Normal"},
    {1, "Soft"},
    {2, "Hard"},
};

// The GPS reference tags hold one character: their labels are keyed by its code, as
// an enumeration looks up the value's first element.
constexpr TagLabelDef kGpsLatitudeRefLabels[] = {
    {'N', "North latitude"},
    {'S', "South latitude"},
};

// Used by both "LongitudeRef" (0x0003) and "DestLongitudeRef" (0x0015). The first of these rows
// bounds the count to exactly 2, while the second sets no bounds. The keys are character codes, so
// 'E' is 69.
constexpr TagLabelDef kGpsLongitudeRefLabels[] = {
    {'E', "East longitude"},
    {'W', "West longitude"},
};

// Unlike its GPS neighbours, "AltitudeRef" (0x0005) is keyed by the numbers 0 and 1 rather than by
// characters. The character '0' (code 48) would therefore find no label.
constexpr TagLabelDef kGpsAltitudeRefLabels[] = {
    {0, "Above sea level"},
    {1, "Below sea level"},
};

// Labels of "Status" (0x0009), keyed by the characters 'A' and 'V'.
constexpr TagLabelDef kGpsStatusLabels[] = {
    {'A', "Measurement in progress"},
    {'V', "Measurement Interoperability"},
};

// Labels of "MeasureMode" (0x000A). The keys are the characters '2' and '3' (codes 50 and 51), not
// the numbers 2 and 3, so a value whose first element is the number 2 finds no label.
constexpr TagLabelDef kGpsMeasureModeLabels[] = {
    {'2', "2-dimensional measurement"},
    {'3', "3-dimensional measurement"},
};

// Labels of "SpeedRef" (0x000C). 'N' also keys kGpsLatitudeRefLabels with a different label, but
// each tag points at its own table, so the two never clash.
constexpr TagLabelDef kGpsSpeedRefLabels[] = {
    {'K', "Kilometers per hour"},
    {'M', "Miles per hour"},
    {'N', "Knots"},
};

// Shared by three tags: "TrackRef" (0x000E), "ImgDirectionRef" (0x0010) and "DestBearingRef"
// (0x0017). A change here shows in all three.
constexpr TagLabelDef kGpsDirectionRefLabels[] = {
    {'T', "True direction"},
    {'M', "Magnetic direction"},
};

// Labels of "DestDistanceRef" (0x0019). It has the same keys as kGpsSpeedRefLabels, with labels
// for units of distance instead of speed.
constexpr TagLabelDef kGpsDestDistanceRefLabels[] = {
    {'K', "Kilometers"},
    {'M', "Miles"},
    {'N', "Knots"},
};

// IFD0. Registration order is not always ascending ("HostComputer" before "Artist",
// "CameraCalibration2" before "CameraCalibration1"); several names differ from the
// dependency's key names.
constexpr TagDef kImageTags[] = {
    Tag(0x000B, "ProcessingSoftware", 2),
    Tag(0x00FE, "NewSubfileType", 3),
    Tag(0x0100, "ImageWidth", 4),
    Tag(0x0101, "ImageLength", 4),
    Tag(0x0102, "BitsPerSample", 3),
    EnumTag(0x0103, "Compression", 3, kCompressionLabels),
    EnumTag(0x0106, "PhotometricInterpretation", 3, kPhotometricInterpretationLabels),
    Tag(0x010A, "FillOrder", 3),
    Tag(0x010D, "DocumentName", 2),
    Tag(0x010E, "Description", 2),
    Tag(0x010F, "Make", 2),
    Tag(0x0110, "Model", 2),
    Tag(0x0111, "StripOffsets", 4, kTagSystem),
    EnumTag(0x0112, "Orientation", 3, kOrientationLabels),
    Tag(0x0115, "SamplesPerPixel", 3, kTagReadOnly),
    Tag(0x0116, "RowsPerStrip", 4, 0, 8, 0),
    Tag(0x0117, "StripByteCounts", 4, kTagSystem),
    Tag(0x011A, "XResolution", 5),
    Tag(0x011B, "YResolution", 5),
    EnumTag(0x011C, "PlanarConfiguration", 3, kPlanarConfigurationLabels),
    EnumTag(0x0128, "ResolutionUnit", 3, kResolutionUnitLabels),
    Tag(0x012D, "TransferFunction", 3),
    Tag(0x0131, "Software", 2),
    Tag(0x0132, "DateTime", 2),
    Tag(0x013C, "HostComputer", 2),
    Tag(0x013B, "Artist", 2),
    Tag(0x013E, "WhitePoint", 5),
    Tag(0x013F, "PrimaryChromaticities", 5),
    Tag(0x0142, "TileWidth", 3),
    Tag(0x0143, "TileLength", 3),
    Tag(0x0144, "TileOffsets", 3),
    Tag(0x0145, "TileByteCounts", 3),
    Tag(0x014A, "SubIFD", 4, kTagSystem),
    Tag(0x0156, "TransferRange", 3),
    Tag(0x0200, "JPEGProc", 4),
    Tag(0x0201, "JPEGInterchangeFormat", 4, kTagSystem),
    Tag(0x0202, "JPEGInterchangeFormatLength", 4, kTagSystem),
    Tag(0x0211, "YCbCrCoefficients", 5),
    EnumTag(0x0212, "YCbCrSubSampling", 3, kYCbCrSubSamplingLabels),
    EnumTag(0x0213, "YCbCrPositioning", 3, kYCbCrPositioningLabels),
    Tag(0x0214, "ReferenceBlackWhite", 5),
    Tag(0x02BC, "XMLPacket", 1),
    Tag(0x4746, "Rating", 3),
    Tag(0x4749, "RatingPercent", 3),
    Tag(0x828D, "CFARepeatPatternDim", 3),
    Tag(0x828E, "CFAPattern", 1),
    Tag(0x828F, "BatteryLevel", 5),
    Tag(0x8298, "Copyright", 2),
    Tag(0x83BB, "IPTC-NAA", 7),
    Tag(0x8649, "PhotoshopSettings", 7),
    Tag(0x8769, "ExifIFD", 4, kTagSystem),
    Tag(0x8773, "ICC_Profile", 7),
    Tag(0x8825, "GpsIFD", 4, kTagSystem),
    Tag(0xC4A5, "PrintIM", 7, kTagSystem),
    Tag(0x9216, "TIFFEPStandardID", 1),
    Tag(0x9C9B, "WindowTitle", 1),
    Tag(0x9C9C, "WindowsComment", 1),
    Tag(0x9C9D, "WindowsAuthor", 1),
    Tag(0x9C9E, "WindowsKeywords", 1),
    Tag(0x9C9F, "WindowsSubject", 1),
    Tag(0xC612, "DNGVersion", 1),
    Tag(0xC613, "DNGBackwardVersion", 1),
    Tag(0xC614, "UniqueCameraModel", 2),
    Tag(0xC615, "LocalizedCameraModel", 1),
    Tag(0xC616, "CFAPlaneColor", 1),
    Tag(0xC617, "CFALayout", 3),
    Tag(0xC618, "LinearizationTable", 3),
    Tag(0xC619, "BlackLevelRepeatDim", 3),
    Tag(0xC61A, "BlackLevel", 5),
    Tag(0xC61B, "BlackLevelDeltaH", 5),
    Tag(0xC61C, "BlackLevelDeltaV", 5),
    Tag(0xC61D, "WhiteLevel", 3),
    Tag(0xC61E, "DefaultScale", 5),
    Tag(0xC61F, "DefaultCropOrigin", 3),
    Tag(0xC620, "DefaultCropSize", 3),
    Tag(0xC621, "ColorMatrix1", 10),
    Tag(0xC622, "ColorMatrix2", 10),
    Tag(0xC624, "CameraCalibration2", 10),
    Tag(0xC623, "CameraCalibration1", 10),
    Tag(0xC625, "ReductionMatrix1", 10),
    Tag(0xC626, "ReductionMatrix2", 10),
    Tag(0xC627, "AnalogBalance", 5),
    Tag(0xC628, "AsShotNeutral", 3),
    Tag(0xC629, "AsShotWhiteXY", 5),
    Tag(0xC62A, "BaselineExposure", 10),
    Tag(0xC62B, "BaselineNoise", 5),
    Tag(0xC62C, "BaselineSharpness", 5),
    Tag(0xC62D, "BayerGreenSplit", 4),
    Tag(0xC62E, "LinearResponseLimit", 5),
    Tag(0xC62F, "CameraSerialNumber", 2),
    Tag(0xC630, "LensInfo", 5),
    Tag(0xC631, "ChromaBlurRadius", 5),
    Tag(0xC632, "AntiAliasStrength", 5),
    Tag(0xC633, "ShadowScale", 10),
    Tag(0xC634, "DNGPrivateData", 1),
    Tag(0xC635, "MakerNoteSafety", 3),
    Tag(0xC65A, "CalibrationIlluminant1", 3),
    Tag(0xC65B, "CalibrationIlluminant2", 3),
    Tag(0xC65C, "BestQualityScale", 5),
    Tag(0xC65D, "RawDataUniqueID", 1),
    Tag(0xC68B, "OriginalRawFileName", 1),
    Tag(0xC68C, "OriginalRawFileData", 7),
    Tag(0xC68D, "ActiveArea", 3),
    Tag(0xC68E, "MaskedAreas", 3),
    Tag(0xC68F, "AsShotICCProfile", 7),
    Tag(0xC690, "AsShotPreProfileMatrix", 10),
    Tag(0xC691, "CurrentICCProfile", 7),
    Tag(0xC692, "CurrentPreProfileMatrix", 10),
};

// The Exif sub-directory.
const TagDef kPhotoTags[] = {
    Converted(Tag(0x829A, "ExposureTime", 5), TagConverter::ExposureTime),
    Converted(Tag(0x829D, "FNumber", 5), TagConverter::FNumber),
    EnumTag(0x8822, "ExposureProgram", 3, kExposureProgramLabels),
    Tag(0x8824, "SpectralSensitivity", 2),
    Tag(0x8827, "ISOSpeedRatings", 3),
    Tag(0x8828, "OECF", 7),
    Converted(Tag(0x9000, "ExifVersion", 7), TagConverter::VersionText, kAlsoValueToText),
    Tag(0x9003, "DateTimeOriginal", 2),
    Tag(0x9004, "DateTimeDigitized", 2),
    Converted(Tag(0x9101, "ComponentsConfiguration", 7), TagConverter::ComponentsConfiguration),
    Tag(0x9102, "CompressedBitsPerPixel", 5),
    Converted(Tag(0x9201, "ShutterSpeed", 10), TagConverter::ShutterSpeedApex),
    Converted(Tag(0x9202, "Aperture", 5), TagConverter::ApertureApex),
    Tag(0x9203, "Brightness", 10),
    Converted(Tag(0x9204, "ExposureBias", 10), TagConverter::ExposureBias),
    Converted(Tag(0x9205, "MaxAperture", 5), TagConverter::ApertureApex),
    Tag(0x9206, "SubjectDistance", 5),
    EnumTag(0x9207, "MeteringMode", 3, kMeteringModeLabels),
    EnumTag(0x9208, "LightSource", 3, kLightSourceLabels),
    EnumTag(0x9209, "Flash", 3, kFlashLabels),
    Converted(Tag(0x920A, "FocalLength", 5), TagConverter::FocalLength),
    Tag(0x9214, "SubjectArea", 3),
    Tag(0x927C, "MakerNote", 7, kTagSystem),
    Tag(0x9286, "UserComment", 7),
    Tag(0x9290, "SubSecTime", 2),
    Tag(0x9291, "SubSecTimeOriginal", 2),
    Tag(0x9292, "SubSecTimeDigitized", 2),
    Converted(Tag(0xA000, "FlashpixVersion", 7), TagConverter::VersionText, kAlsoValueToText),
    EnumTag(0xA001, "ColorSpace", 3, kColorSpaceLabels),
    Tag(0xA002, "PixelXDimension", 4),
    Tag(0xA003, "PixelYDimension", 4),
    Tag(0xA004, "RelatedSoundFile", 2),
    Tag(0xA005, "IopIFD", 4, kTagSystem),
    Tag(0xA20B, "FlashEnergy", 5),
    Tag(0xA20C, "SpatialFrequencyResponse", 7),
    Tag(0xA20E, "FocalPlaneXResolution", 5),
    Tag(0xA20F, "FocalPlaneYResolution", 5),
    EnumTag(0xA210, "FocalPlaneResolutionUnit", 3, kResolutionUnitLabels),
    Tag(0xA214, "SubjectLocation", 3),
    Tag(0xA215, "ExposureIndex", 5),
    EnumTag(0xA217, "SensingMethod", 3, kSensingMethodLabels),
    EnumTag(0xA300, "FileSource", 7, kFileSourceLabels),
    EnumTag(0xA301, "SceneType", 7, kSceneTypeLabels),
    Tag(0xA302, "CFAPattern", 7),
    EnumTag(0xA401, "CustomRendered", 3, kCustomRenderedLabels, 0, 1, 1),
    EnumTag(0xA402, "ExposureMode", 3, kExposureModeLabels, 0, 1, 1),
    EnumTag(0xA403, "WhiteBalance", 3, kWhiteBalanceLabels, 0, 1, 1),
    Tag(0xA404, "DigitalZoomRatio", 5, 0, 1, 1),
    Tag(0xA405, "FocalLengthIn35mmFilm", 3, 0, 1, 1),
    EnumTag(0xA406, "SceneCaptureType", 3, kSceneCaptureTypeLabels, 0, 1, 1),
    EnumTag(0xA407, "GainControl", 3, kGainControlLabels, 0, 1, 1),
    EnumTag(0xA408, "Contrast", 3, kContrastLabels, 0, 1, 1),
    EnumTag(0xA409, "Saturation", 3, kSaturationLabels, 0, 1, 1),
    EnumTag(0xA40A, "Sharpness", 3, kSharpnessLabels, 0, 1, 1),
    Tag(0xA40B, "DeviceSettingDescription", 7),
    Tag(0xA40C, "SubjectDistanceRange", 3),
    Tag(0xA420, "ImageUniqueID", 2),
};

// The interoperability directory.
const TagDef kIopTags[] = {
    Tag(0x0001, "InteroperabilityIndex", 2),
    Converted(Tag(0x0002, "InteroperabilityVersion", 7), TagConverter::VersionText,
              kAlsoValueToText),
    Tag(0x1000, "RelatedImageFileFormat", 2),
    Tag(0x1001, "RelatedImageWidth", 4),
    Tag(0x1002, "RelatedImageLength", 4),
};

// GPS names lack the dependency's "GPS" prefix.
const TagDef kGpsTags[] = {
    Converted(Tag(0x0000, "VersionID", 1, 0, 4, 4), TagConverter::GpsVersion, kAlsoValueToText),
    EnumTag(0x0001, "LatitudeRef", 2, kGpsLatitudeRefLabels, 0, 2, 2),
    Tag(0x0002, "Latitude", 5, 0, 3, 3),
    EnumTag(0x0003, "LongitudeRef", 2, kGpsLongitudeRefLabels, 0, 2, 2),
    Tag(0x0004, "Longitude", 5, 0, 3, 3),
    EnumTag(0x0005, "AltitudeRef", 1, kGpsAltitudeRefLabels, 0, 1, 1),
    Converted(Tag(0x0006, "Altitude", 5, 0, 1, 1), TagConverter::GpsAltitude, kAlsoValueToText),
    Converted(Tag(0x0007, "TimeStamp", 5, 0, 3, 3), TagConverter::GpsTimeStamp, kAlsoValueToText),
    Tag(0x0008, "Satellites", 2),
    EnumTag(0x0009, "Status", 2, kGpsStatusLabels),
    EnumTag(0x000A, "MeasureMode", 2, kGpsMeasureModeLabels),
    Tag(0x000B, "DOP", 5),
    EnumTag(0x000C, "SpeedRef", 2, kGpsSpeedRefLabels),
    Tag(0x000D, "Speed", 5),
    EnumTag(0x000E, "TrackRef", 2, kGpsDirectionRefLabels),
    Tag(0x000F, "Track", 5),
    EnumTag(0x0010, "ImgDirectionRef", 2, kGpsDirectionRefLabels),
    Tag(0x0011, "ImgDirection", 5),
    Tag(0x0012, "MapDatum", 2),
    EnumTag(0x0013, "DestLatitudeRef", 2, kGpsLatitudeRefLabels),
    Tag(0x0014, "DestLatitude", 5, 0, 3, 3),
    EnumTag(0x0015, "DestLongitudeRef", 2, kGpsLongitudeRefLabels),
    Tag(0x0016, "DestLongitude", 5, 0, 3, 3),
    EnumTag(0x0017, "DestBearingRef", 2, kGpsDirectionRefLabels),
    Tag(0x0018, "DestBearing", 5),
    EnumTag(0x0019, "DestDistanceRef", 2, kGpsDestDistanceRefLabels),
    Tag(0x001A, "DestDistance", 5),
    Tag(0x001B, "ProcessingMethod", 7),
    Tag(0x001C, "AreaInformation", 7),
    Tag(0x001D, "DateStamp", 2, 0, 11, 11),
    Tag(0x001E, "Differential", 3, 0, 1, 1),
};

// IFD1 repeats these "Image" entries, without descriptions.
constexpr TagDef ThumbnailTag(uint16_t number)
{
    // Runs a linear scan of kImageTags at compile time as each kThumbnailTags entry is built. The
    // first row with the number is copied whole, so its type, flags, count bounds, labels and
    // converter follow "Image". Only the description is replaced, so the thumbnail tag shows none
    // and the dictionary is not asked. For example, ThumbnailTag(0x0103) yields "Compression" with
    // kCompressionLabels.
    for (const TagDef& def : kImageTags)
        if (def.number == number)
            return Described(def, kNoDescription);
    // Reached only for a number absent from kImageTags, such as 0x013D. A new thumbnail entry
    // therefore has to be added to kImageTags first.
    throw "not an Image tag";  // fails the build: the tables are constant
}

// Holds 38 entries in ascending number order. "HostComputer" (0x013C) and many other Image tags
// are left out, so a number missing here has no row in "Thumbnail" even though "Image" has one.
constexpr TagDef kThumbnailTags[] = {
    ThumbnailTag(0x00FE), ThumbnailTag(0x0100), ThumbnailTag(0x0101), ThumbnailTag(0x0102),
    ThumbnailTag(0x0103), ThumbnailTag(0x0106), ThumbnailTag(0x010E), ThumbnailTag(0x010F),
    ThumbnailTag(0x0110), ThumbnailTag(0x0111), ThumbnailTag(0x0112), ThumbnailTag(0x0115),
    ThumbnailTag(0x0116), ThumbnailTag(0x0117), ThumbnailTag(0x011A), ThumbnailTag(0x011B),
    ThumbnailTag(0x011C), ThumbnailTag(0x0128), ThumbnailTag(0x012D), ThumbnailTag(0x0131),
    ThumbnailTag(0x0132), ThumbnailTag(0x013B), ThumbnailTag(0x013E), ThumbnailTag(0x013F),
    ThumbnailTag(0x014A), ThumbnailTag(0x0201), ThumbnailTag(0x0202), ThumbnailTag(0x0211),
    ThumbnailTag(0x0212), ThumbnailTag(0x0213), ThumbnailTag(0x0214), ThumbnailTag(0x8298),
    ThumbnailTag(0x83BB), ThumbnailTag(0x8649), ThumbnailTag(0x8769), ThumbnailTag(0x8773),
    ThumbnailTag(0x8825), ThumbnailTag(0xC4A5),
};

// What the dependency reports about the maker note itself.
const TagDef kMakerNoteTags[] = {
    Tag(0x0001, "Offset", 4, kTagReadOnly),
    Tag(0x0002, "ByteOrder", 2, kTagReadOnly),
};

// Registration order; the numbers are the dependency's directory numbers of its 0.18 series.
const ContainerDef kExifContainers[] = {
    {kExifImageDirectory, "Image", nullptr, kImageTags, std::size(kImageTags)},
    {kExifPhotoDirectory, "Photo", nullptr, kPhotoTags, std::size(kPhotoTags)},
    {4, "Iop", nullptr, kIopTags, std::size(kIopTags)},
    {kExifGpsDirectory, "Gps", nullptr, kGpsTags, std::size(kGpsTags)},
    {5, "Thumbnail", nullptr, kThumbnailTags, std::size(kThumbnailTags)},
    {12, "CanonMN", nullptr, kCanonTags, std::size(kCanonTags)},
    {13, "CanonCS", nullptr, kCanonCsTags, std::size(kCanonCsTags)},
    {14, "CanonSI", nullptr, kCanonSiTags, std::size(kCanonSiTags)},
    {15, "CanonCF", nullptr, kCanonCfTags, std::size(kCanonCfTags)},
    {16, "CanonPI", nullptr, kCanonPiTags, std::size(kCanonPiTags)},
    {17, "CanonPaI", nullptr, kCanonPaTags, std::size(kCanonPaTags)},
    {18, "FujifilmMN", nullptr, kFujifilmTags, std::size(kFujifilmTags)},
    {19, "MinoltaMN", nullptr, kMinoltaTags, std::size(kMinoltaTags)},
    {20, "Minolta5DCS", nullptr, kMinoltaCs5DTags, std::size(kMinoltaCs5DTags)},
    {21, "Minolta7DCS", nullptr, kMinoltaCs7DTags, std::size(kMinoltaCs7DTags)},
    {22, "MinoltaOldCS", nullptr, nullptr, 0},
    {23, "MinoltaNewCS", nullptr, kMinoltaCsNewTags, std::size(kMinoltaCsNewTags)},
    {24, "Nikon1MN", nullptr, kNikon1Tags, std::size(kNikon1Tags)},
    {25, "Nikon2MN", nullptr, kNikon2Tags, std::size(kNikon2Tags)},
    {26, "Nikon3MN", nullptr, kNikon3Tags, std::size(kNikon3Tags)},
    {27, "Nikon Preview", nullptr, nullptr, 0},
    {28, "OlympusMN", nullptr, kOlympusTags, std::size(kOlympusTags)},
    {29, "Olympus2MN", nullptr, nullptr, 0},
    {30, "OlympusCsMN", nullptr, kOlympusCsTags, std::size(kOlympusCsTags)},
    {31, "OlympusEqMN", nullptr, kOlympusEqTags, std::size(kOlympusEqTags)},
    {32, "OlympusRdMN", nullptr, kOlympusRdTags, std::size(kOlympusRdTags)},
    {33, "OlympusRd2MN", nullptr, kOlympusRd2Tags, std::size(kOlympusRd2Tags)},
    {34, "OlympusIpMN", nullptr, kOlympusIpTags, std::size(kOlympusIpTags)},
    {35, "OlympusFiMN", nullptr, kOlympusFiTags, std::size(kOlympusFiTags)},
    {36, "OlympusFe1MN", nullptr, kOlympusFe1Tags, std::size(kOlympusFe1Tags)},
    {37, "OlympusFe2MN", nullptr, nullptr, 0},
    {38, "OlympusFe3MN", nullptr, nullptr, 0},
    {39, "OlympusFe4MN", nullptr, nullptr, 0},
    {40, "OlympusFe5MN", nullptr, nullptr, 0},
    {41, "OlympusFe6MN", nullptr, nullptr, 0},
    {42, "OlympusFe7MN", nullptr, nullptr, 0},
    {43, "OlympusFe8MN", nullptr, nullptr, 0},
    {44, "OlympusFe9MN", nullptr, nullptr, 0},
    {45, "OlympusRiMN", nullptr, kOlympusRiTags, std::size(kOlympusRiTags)},
    {46, "PanasonicMN", nullptr, kPanasonicTags, std::size(kPanasonicTags)},
    {47, "PanasonicRawMN", nullptr, kPanasonicRawTags, std::size(kPanasonicRawTags)},
    {48, "PentaxMN", nullptr, kPentaxTags, std::size(kPentaxTags)},
    {49, "SigmaMN", nullptr, kSigmaTags, std::size(kSigmaTags)},
    {50, "SonyMN", nullptr, kSonyTags, std::size(kSonyTags)},
    {11, "MakerNote", nullptr, kMakerNoteTags, std::size(kMakerNoteTags)},
    {6, "Image2", nullptr, nullptr, 0},
    {7, "SubImage1", nullptr, nullptr, 0},
    {8, "SubImage2", nullptr, nullptr, 0},
    {9, "SubImage3", nullptr, nullptr, 0},
    {10, "SubImage4", nullptr, nullptr, 0},
};

}  // namespace

// The group's one definition with external linkage. It points at kExifContainers and its 50 rows,
// counted by std::size so the count follows any row added or removed. Containers such as
// "MinoltaOldCS" or "Image2" have a null table and a count of 0.
const GroupDef kExifGroupDef = {kExifGroup, "Exif", "EXIF metadata", kExifContainers,
                                std::size(kExifContainers)};

}  // namespace TAVLib
