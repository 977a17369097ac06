// The File group (facts from the file system) and the IPTC envelope and application records.
#include "metadata/registry/defs/tag_defs.h"

#include <iterator>

namespace TAVLib {
namespace {

using namespace tagrows;

// The File group's rows: numbers 1 to 9 in one unbroken run, each flagged kTagReadOnly, with both
// length bounds 0 and an empty description. FileSize and the three dates use type codes other than
// the 2 shared by the path and name rows. A new row needs a number after 9 so the numbers stay
// unique within the container, and a type code that matches how its value is produced.
const TagDef kFileMainTags[] = {
    Tag(1, "FilePath", 2, kTagReadOnly, 0, 0, ""),
    Tag(2, "FileName", 2, kTagReadOnly, 0, 0, ""),
    Tag(3, "FileLocation", 2, kTagReadOnly, 0, 0, ""),
    Tag(4, "FileExtension", 2, kTagReadOnly, 0, 0, ""),
    Tag(5, "FileSize", 4, kTagReadOnly, 0, 0, ""),
    Tag(6, "DateCreation", 13, kTagReadOnly, 0, 0, ""),
    Tag(7, "DateLastAccess", 13, kTagReadOnly, 0, 0, ""),
    Tag(8, "DateLastWrite", 13, kTagReadOnly, 0, 0, ""),
    Tag(9, "FileOSType", 2, kTagReadOnly, 0, 0, ""),
};

// The group's only container, keyed by kFileMainContainer. std::size takes the row count from the
// array itself, so adding or removing a row in kFileMainTags needs no edit here. Every container
// and group entry in this file follows the same pattern.
const ContainerDef kFileContainers[] = {
    {kFileMainContainer, "Main", "File main info", kFileMainTags, std::size(kFileMainTags)},
};

// Record 1. The counts are byte lengths (maximum 0: no limit); a null description is the
// dependency's dataset text. "FileName" is no IIM dataset and comes first.
const TagDef kEnvelopeTags[] = {
    Tag(1, "FileName", 2, 0, 0, 0, ""),
    Tag(0, "ModelVersion", 3, kTagMandatory, 2, 2, nullptr),
    Tag(5, "Destination", 2, kTagRepeatable, 0, 1024, nullptr),
    Tag(20, "FileFormat", 3, kTagMandatory, 2, 2, nullptr),
    Tag(22, "FileVersion", 3, kTagMandatory, 2, 2, nullptr),
    Tag(30, "ServiceIdentifier", 2, kTagMandatory, 0, 10, nullptr),
    Tag(40, "EnvelopeNumber", 2, kTagMandatory, 8, 8, nullptr),
    Tag(50, "ProductID", 2, kTagRepeatable, 0, 32, nullptr),
    Tag(60, "EnvelopePriority", 2, 0, 1, 1, nullptr),
    Tag(70, "DateSent", 11, kTagMandatory, 8, 8, nullptr),
    Tag(80, "TimeSent", 12, 0, 11, 11, nullptr),
    Tag(90, "CodedCharacterSet", 7, 0, 0, 32, nullptr),  // ISO 2022 escape bytes, not text
    Tag(100, "UNO", 2, 0, 14, 80, nullptr),
    Tag(120, "ARMIdentifier", 3, 0, 2, 2, nullptr),
    Tag(122, "ARMVersion", 3, 0, 2, 2, nullptr),
};

// Record 2, read the same way.
const TagDef kApplicationTags[] = {
    Tag(0, "RecordVersion", 3, kTagMandatory, 2, 2, nullptr),
    Tag(3, "ObjectType", 2, 0, 3, 67, nullptr),
    Tag(4, "ObjectAttribute", 2, kTagRepeatable, 4, 68, nullptr),
    Tag(5, "ObjectName", 2, 0, 0, 64, nullptr),
    Tag(7, "EditStatus", 2, 0, 0, 64, nullptr),
    Tag(8, "EditorialUpdate", 2, 0, 2, 2, nullptr),
    Tag(10, "Urgency", 2, 0, 1, 1, nullptr),
    Tag(12, "Subject", 2, kTagRepeatable, 13, 236, nullptr),
    Tag(15, "Category", 2, 0, 0, 3, nullptr),
    Tag(20, "SuppCategory", 2, kTagRepeatable, 0, 32, nullptr),
    Tag(22, "FixtureIdentifier", 2, 0, 0, 32, nullptr),
    Tag(25, "Keywords", 2, kTagRepeatable, 0, 64, nullptr),
    Tag(26, "LocationCode", 2, kTagRepeatable, 3, 3, nullptr),
    Tag(27, "LocationName", 2, kTagRepeatable, 0, 64, nullptr),
    Tag(30, "ReleaseDate", 11, 0, 8, 8, nullptr),
    Tag(35, "ReleaseTime", 12, 0, 11, 11, nullptr),
    Tag(37, "ExpirationDate", 11, 0, 8, 8, nullptr),
    Tag(38, "ExpirationTime", 12, 0, 11, 11, nullptr),
    Tag(40, "SpecialInstructions", 2, 0, 0, 256, nullptr),
    Tag(42, "ActionAdvised", 2, 0, 2, 2, nullptr),
    Tag(45, "ReferenceService", 2, kTagRepeatable, 0, 10, nullptr),
    Tag(47, "ReferenceDate", 11, kTagRepeatable, 8, 8, nullptr),
    Tag(50, "ReferenceNumber", 2, kTagRepeatable, 8, 8, nullptr),
    Tag(55, "DateCreated", 11, 0, 8, 8, nullptr),
    Tag(60, "TimeCreated", 12, 0, 11, 11, nullptr),
    Tag(62, "DigitizationDate", 11, 0, 8, 8, nullptr),
    Tag(63, "DigitizationTime", 12, 0, 11, 11, nullptr),
    Tag(65, "Program", 2, 0, 0, 32, nullptr),
    Tag(70, "ProgramVersion", 2, 0, 0, 10, nullptr),
    Tag(75, "ObjectCycle", 2, 0, 1, 1, nullptr),
    Tag(80, "Byline", 2, kTagRepeatable, 0, 32, nullptr),
    Tag(85, "BylineTitle", 2, kTagRepeatable, 0, 32, nullptr),
    Tag(90, "City", 2, 0, 0, 32, nullptr),
    Tag(92, "SubLocation", 2, 0, 0, 32, nullptr),
    Tag(95, "ProvinceState", 2, 0, 0, 32, nullptr),
    Tag(100, "CountryCode", 2, 0, 3, 3, nullptr),
    Tag(101, "CountryName", 2, 0, 0, 64, nullptr),
    Tag(103, "TransmissionRef", 2, 0, 0, 32, nullptr),
    Tag(105, "Headline", 2, 0, 0, 256, nullptr),
    Tag(110, "Credit", 2, 0, 0, 32, nullptr),
    Tag(115, "Source", 2, 0, 0, 32, nullptr),
    Tag(116, "Copyright", 2, 0, 0, 128, nullptr),
    Tag(118, "Contact", 2, kTagRepeatable, 0, 128, nullptr),
    Tag(120, "Caption", 2, 0, 0, 2000, nullptr),
    Tag(122, "Writer", 2, kTagRepeatable, 0, 32, nullptr),
    Tag(125, "RasterizedCaption", 7, 0, 7360, 7360, nullptr),
    Tag(130, "ImageType", 2, 0, 2, 2, nullptr),
    Tag(131, "ImageOrientation", 2, 0, 1, 1, nullptr),
    Tag(135, "Language", 2, 0, 2, 3, nullptr),
    Tag(150, "AudioType", 2, 0, 2, 2, nullptr),
    Tag(151, "AudioRate", 2, 0, 6, 6, nullptr),
    Tag(152, "AudioResolution", 2, 0, 2, 2, nullptr),
    Tag(153, "AudioDuration", 2, 0, 6, 6, nullptr),
    Tag(154, "AudioOutcue", 2, 0, 0, 64, nullptr),
    Tag(200, "PreviewFormat", 3, 0, 2, 2, nullptr),
    Tag(201, "PreviewVersion", 3, 0, 2, 2, nullptr),
    Tag(202, "PreviewData", 7, 0, 0, 256000, nullptr),
};

// Record 1 comes first, then record 2, and both have a null description. In their rows, a minimum
// equal to the maximum marks a fixed length: DateSent must be exactly 8 bytes and ModelVersion
// exactly 2. A minimum of 0 with a positive maximum, as in Keywords (0 to 64), only caps the
// length. kTagRepeatable marks datasets that may occur more than once, such as Keywords or Byline.
// FileName takes number 1 in the envelope, which no other envelope row uses.
const ContainerDef kIptcContainers[] = {
    {kIptcEnvelopeRecord, "Envelope", nullptr, kEnvelopeTags, std::size(kEnvelopeTags)},
    {kIptcApplicationRecord, "Application", nullptr, kApplicationTags, std::size(kApplicationTags)},
};

}  // namespace

// Defined outside the unnamed namespace, so this and kIptcGroupDef are the only names in this file
// that other translation units can link to. The tag and container arrays above are reached only
// through them. The fields run: group id, name, description, container array, container count.
const GroupDef kFileGroupDef = {kFileGroup, "File", "File", kFileContainers, std::size(kFileContainers)};
// Same shape as kFileGroupDef, but with a null description where the File group has the text
// "File", and with two containers instead of one.
const GroupDef kIptcGroupDef = {kIptcGroup, "Iptc", nullptr, kIptcContainers, std::size(kIptcContainers)};

}  // namespace TAVLib
