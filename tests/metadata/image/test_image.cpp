// The image object on files made in code: the list it reads (order, ids, value classes), the
// derived aperture, XMP arrays and texts, thumbnails, the life cycle and clean failures.
#include "metadata/image/tav_image.h"
#include "metadata/registry/defs/exif_directories.h"
#include "metadata/registry/tav_library.h"
#include "metadata/registry/xmp_schema_maps.h"
#include "metadata/values/tav_values.h"
#include "platform/imaging/jpeg_markers.h"

#include "crafted_files.h"
#include "hostile_shapes.h"
#include "image_test_fixture.h"
#include "support/scoped_override.h"

#include <exiv2/exiv2.hpp>

#include <optional>
#include <string>
#include <vector>

using namespace TAVLib;
using namespace jpeg_marker;
using image_test::JpegWithMetadata;
using image_test::kKorviNamespace;
using image_test::Repeated;

namespace {

const DWORD kFNumber = 0x0202829D;
const DWORD kAperture = 0x02029202;

std::vector<DWORD> Ids(const CTavMetadata& list, WORD filter = 0)
{
    std::vector<DWORD> ids;
    for (POSITION p = list.GetHeadPosition(filter); p; list.GetNextPosition(p, filter))
        ids.push_back(list.GetAt(p).GetTagId());
    return ids;
}

CString Text(const CTavVarPtr& value)
{
    CString text;
    EXPECT_TRUE(value.IsNotNull());
    if (value) {
        EXPECT_TRUE(value->ToString(text, 0));
    }
    return text;
}

const CTavMetadataItem* FindKey(const CTavMetadata& list, const char* key)
{
    for (POSITION p = list.GetHeadPosition(); p; list.GetNextPosition(p))
        if (list.GetAt(p).GetKey() == key)
            return &list.GetAt(p);
    return nullptr;
}

// The derived (or read) aperture of a file with this FNumber, as numerator/denominator.
std::optional<std::pair<DWORD, DWORD>> ApertureOf(const CTavMetadata& list)
{
    CTavVarPtr value = list.GetValue(kAperture);
    if (!value)
        return std::nullopt;
    EXPECT_TRUE(value->IsExactClass(TAV_RUNTIME_CLASS(CTavVarRational)));
    CTavRational r = static_cast<CTavVarRational*>(value.Get())->GetRational(0);
    return std::make_pair(r.m_numerator, r.m_denominator);
}

void SetFNumber(Exiv2::Image& image, uint32_t numerator, uint32_t denominator)
{
    Exiv2::URationalValue value;
    value.value_.push_back(Exiv2::URational(numerator, denominator));
    image.exifData().add(Exiv2::ExifKey("Exif.Photo.FNumber"), &value);
}

void FillAllGroups(Exiv2::Image& image)
{
    Exiv2::ExifData& exif = image.exifData();
    exif["Exif.Image.Make"] = "Korvi";
    exif["Exif.Image.Model"] = "Fixture 1";
    exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 60);
    SetFNumber(image, 28, 10);

    Exiv2::IptcData& iptc = image.iptcData();
    iptc["Iptc.Application2.Caption"] = "A caption";
    Exiv2::StringValue keyword("one");
    iptc.add(Exiv2::IptcKey("Iptc.Application2.Keywords"), &keyword);
    keyword.read("two");
    iptc.add(Exiv2::IptcKey("Iptc.Application2.Keywords"), &keyword);

    Exiv2::XmpData& xmp = image.xmpData();
    Exiv2::XmpArrayValue bag(Exiv2::xmpBag);
    bag.read("a");
    bag.read("b");
    bag.read("c");
    xmp.add(Exiv2::XmpKey("Xmp.dc.subject"), &bag);
    xmp["Xmp.dc.title"] = "lang=\"x-default\" Sunset";
    xmp["Xmp.xmp.Label"] = "Caf\xc3\xa9";
    xmp["Xmp.MicrosoftPhoto.Rating"] = "50";
    xmp["Xmp.iptc.CreatorContactInfo/Iptc4xmpCore:CiAdrCity"] = "Turku";
    // A property the registry types as a text, holding an array in the file.
    Exiv2::XmpArrayValue seq(Exiv2::xmpSeq);
    seq.read("x");
    seq.read("y");
    xmp.add(Exiv2::XmpKey("Xmp.dc.identifier"), &seq);
}

// Fillers of one datum, its value read from the dependency's text form.
typedef std::function<void(Exiv2::Image&)> Filler;

Filler Exif(const char* key, Exiv2::TypeId type, const std::string& text)
{
    return [=](Exiv2::Image& file) {
        Exiv2::Value::AutoPtr value = Exiv2::Value::create(type);
        ASSERT_EQ(value->read(text), 0) << key;
        file.exifData().add(Exiv2::ExifKey(key), value.get());
    };
}

Filler Iptc(std::vector<std::pair<const char*, const char*>> datasets)
{
    return [=](Exiv2::Image& file) {
        for (const auto& dataset : datasets)
            file.iptcData()[dataset.first] = dataset.second;
    };
}

Filler Xmp(const char* key, const char* text)
{
    return [=](Exiv2::Image& file) { file.xmpData()[key] = text; };
}

Filler XmpLanguages(const char* key, std::vector<const char*> languages)
{
    return [=](Exiv2::Image& file) {
        Exiv2::LangAltValue value;
        for (const char* language : languages)
            ASSERT_EQ(value.read(language), 0) << language;
        file.xmpData().add(Exiv2::XmpKey(key), &value);
    };
}

// A tag of a file the filler makes, and the text the library shows for its value.
struct TextCase {
    const char* what;
    Filler fill;
    DWORD id;
    const char* text;
};

}  // namespace

// What the library shows for a value as files hold it: the front object's text, which the
// file list's cells and the property view ask for.
TEST_F(ImageTest, DisplayTextsOfValuesAsFilesHoldThem)
{
    const TextCase cases[] = {
        // Only the signedness differs from the definition's: the converter's class (more in
        // SignsOfTheFileAgainstTheDefinition).
        {"unsigned shutter speed", Exif("Exif.Photo.ShutterSpeedValue", Exiv2::unsignedRational, "2/1"),
         0x02029201, "1/4 s"},
        {"unsigned exposure bias", Exif("Exif.Photo.ExposureBiasValue", Exiv2::unsignedRational, "1/3"),
         0x02029204, "0.3 EV"},
        {"signed f-number", Exif("Exif.Photo.FNumber", Exiv2::signedRational, "28/10"), kFNumber, "f/2.8"},
        {"unsigned shutter speed of the most negative number, 2^2147483648 s",
         Exif("Exif.Photo.ShutterSpeedValue", Exiv2::unsignedRational, "2147483648/1"), 0x02029201, "<undefined>"},
        {"negative f-number", Exif("Exif.Photo.FNumber", Exiv2::signedRational, "-28/10"), kFNumber, "<undefined>"},
        // A tag only the dependency knows: its printer, while the file is read.
        {"dependency's tag", Exif("Exif.Image.Thresholding", Exiv2::unsignedShort, "1"), 0x02010107,
         "No dithering or halftoning"},
        // User comments of an undefined or unknown character code.
        {"comment of no character code", Exif("Exif.Photo.UserComment", Exiv2::undefined, "0 0 0 0 0 0 0 0 104 105 32 0 0"),
         0x02029286, "hi"},
        {"comment of zeros", Exif("Exif.Photo.UserComment", Exiv2::undefined, "0 0 0 0 0 0 0 0 0 0 0 0 0 0"),
         0x02029286, ""},
        {"comment of an unknown character code",
         Exif("Exif.Photo.UserComment", Exiv2::undefined, "85 84 70 56 0 0 0 0 104 105"), 0x02029286, "hi"},
        // IPTC texts are UTF-8 only when the envelope says so.
        {"IPTC in UTF-8",
         Iptc({{"Iptc.Envelope.CharacterSet", "\x1b%G"}, {"Iptc.Application2.Byline", "Photographer\xC3\xADs Mate"}}),
         0x03020050, "Photographer\xEDs Mate"},
        {"IPTC of no declared character set", Iptc({{"Iptc.Application2.Byline", "Photographer\xEDs Mate"}}),
         0x03020050, "Photographer\xEDs Mate"},
        // Every language of a language alternative.
        {"title", XmpLanguages("Xmp.dc.title", {"lang=\"x-default\" Hello", "lang=\"de-DE\" Hallo"}),
         CTavImage::GetXmpTagId(1, "title"), "Hello; lang=\"de-DE\" Hallo"},
        {"description", XmpLanguages("Xmp.dc.description", {"lang=\"de-DE\" Beschreibung"}),
         CTavImage::GetXmpTagId(1, "description"), "lang=\"de-DE\" Beschreibung"},
        {"rights", XmpLanguages("Xmp.dc.rights", {"lang=\"fr-FR\" Droits", "lang=\"en-US\" Rights"}),
         CTavImage::GetXmpTagId(1, "rights"), "lang=\"fr-FR\" Droits; lang=\"en-US\" Rights"},
        {"usage terms", XmpLanguages("Xmp.xmpRights.UsageTerms", {"lang=\"x-default\" Free", "lang=\"fi-FI\" Vapaa"}),
         CTavImage::GetXmpTagId(3, "UsageTerms"), "Free; lang=\"fi-FI\" Vapaa"},
        {"image description", XmpLanguages("Xmp.tiff.ImageDescription", {"lang=\"sv-SE\" Hamn"}),
         CTavImage::GetXmpTagId(11, "ImageDescription"), "lang=\"sv-SE\" Hamn"},
        {"copyright", XmpLanguages("Xmp.tiff.Copyright", {"lang=\"x-default\" Korvi"}),
         CTavImage::GetXmpTagId(11, "Copyright"), "Korvi"},
        {"user comment", XmpLanguages("Xmp.exif.UserComment", {"lang=\"x-default\" Nice", "lang=\"fr-FR\" Joli"}),
         CTavImage::GetXmpTagId(12, "UserComment"), "Nice; lang=\"fr-FR\" Joli"},
        // The creator's contact details are the registry's contact properties.
        {"creator's region", Xmp("Xmp.iptc.CreatorContactInfo/Iptc4xmpCore:CiAdrRegion", "Varsinais-Suomi"),
         CTavImage::GetXmpTagId(14, "CiAdrRegion"), "Varsinais-Suomi"},
        {"creator's e-mail", Xmp("Xmp.iptc.CreatorContactInfo/Iptc4xmpCore:CiEmailWork", "a@example.org"),
         CTavImage::GetXmpTagId(14, "CiEmailWork"), "a@example.org"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.text, DisplayTextOf(c.fill, c.id));
    }
}

// The decimal bytes of a user comment, as the dependency reads undefined data from text: the
// eight bytes of the character code, then the text's.
std::string CommentBytes(const char (&code)[9], const std::string& text)
{
    std::string bytes;
    for (unsigned char c : std::string(code, 8) + text)
        bytes += (bytes.empty() ? "" : " ") + std::to_string(c);
    return bytes;
}

// EXIF texts declare no character set: UTF-8 (well-formed, beyond ASCII) shows in the code page
// (1252 here), as IPTC and XMP texts do; any other bytes show as the file holds them.
TEST_F(ImageTest, ExifTextsInEveryEncoding)
{
    const DWORD kArtist = 0x0201013B;
    const DWORD kComment = 0x02029286;
    const char kUndefined[9] = "\0\0\0\0\0\0\0\0";
    const char kUnknown[9] = "UTF8\0\0\0\0";
    const TextCase cases[] = {
        {"ASCII", Exif("Exif.Image.Artist", Exiv2::asciiString, "Korvi"), kArtist, "Korvi"},
        {"1252 bytes", Exif("Exif.Image.Artist", Exiv2::asciiString, "Z\xfcrich"), kArtist, "Z\xfcrich"},
        {"UTF-8 the code page holds", Exif("Exif.Image.Copyright", Exiv2::asciiString, "\xc2\xa9" "2009 Korvi"),
         0x02018298, "\xa9" "2009 Korvi"},
        {"UTF-8 description", Exif("Exif.Image.ImageDescription", Exiv2::asciiString, "Photographer\xc3\xads Mate"),
         0x0201010E, "Photographer\xeds Mate"},
        {"UTF-8 beyond the code page", Exif("Exif.Image.Artist", Exiv2::asciiString, "\xe9\x9c\xb2\xe5\x85\x89 Korvi"),
         kArtist, "?? Korvi"},
        {"UTF-8 cut in a character", Exif("Exif.Image.Artist", Exiv2::asciiString, "Caf\xc3"), kArtist, "Caf\xc3"},
        {"an overlong form", Exif("Exif.Image.Artist", Exiv2::asciiString, "a\xc0\xaf" "b\xc3\xa9"), kArtist,
         "a\xc0\xaf" "b\xc3\xa9"},
        {"a tag of the dependency's printer, UTF-8", Exif("Exif.Image.0xfe10", Exiv2::asciiString, "Gr\xc3\xbc\xc3\x9f" "e"),
         0x0201FE10, "Gr\xfc\xdf" "e"},
        {"a tag of the dependency's printer, 1252", Exif("Exif.Image.0xfe10", Exiv2::asciiString, "Gr\xfc\xdf" "e"),
         0x0201FE10, "Gr\xfc\xdf" "e"},
        {"comment of no character code, UTF-8",
         Exif("Exif.Photo.UserComment", Exiv2::undefined, CommentBytes(kUndefined, "\xc2\xa9 Korvi").c_str()), kComment,
         "\xa9 Korvi"},
        {"comment of no character code, 1252",
         Exif("Exif.Photo.UserComment", Exiv2::undefined, CommentBytes(kUndefined, "\xa9 Korvi").c_str()), kComment,
         "\xa9 Korvi"},
        {"comment of an unknown character code, UTF-8",
         Exif("Exif.Photo.UserComment", Exiv2::undefined, CommentBytes(kUnknown, "Photographer\xc3\xads").c_str()),
         kComment, "Photographer\xeds"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.text, DisplayTextOf(c.fill, c.id));
    }
}

// A UNICODE comment is UTF-16 in the byte order of the file that holds it, as writers write it,
// unless a byte-order mark says otherwise.
TEST_F(ImageTest, UnicodeCommentsReadInTheirFilesByteOrder)
{
    const std::u16string kText = u"Gr\u00fc\u00dfe aus K\u00f6ln";
    auto comment = [&](bool bigEndian, const char* mark, const char* code = "UNICODE") {
        // The code, padded with zeros to its eight bytes.
        std::vector<BYTE> bytes(8, 0);
        std::copy(code, code + std::min<size_t>(strlen(code), 8), bytes.begin());
        for (const char* m = mark; *m; ++m)
            bytes.push_back(static_cast<BYTE>(*m));
        for (char16_t unit : kText) {
            bytes.push_back(static_cast<BYTE>(bigEndian ? unit >> 8 : unit));
            bytes.push_back(static_cast<BYTE>(bigEndian ? unit : unit >> 8));
        }
        return bytes;
    };
    const char kBigEndianMark[] = "\xFE\xFF";
    const char kLittleEndianMark[] = "\xFF\xFE";
    struct Case {
        const char* what;
        bool bigEndianFile;
        std::vector<BYTE> comment;
        bool jpeg;
    };
    const Case cases[] = {
        {"big-endian file", true, comment(true, ""), false},
        {"big-endian file, big-endian mark", true, comment(true, kBigEndianMark), false},
        {"big-endian file, little-endian mark", true, comment(false, kLittleEndianMark), false},
        {"little-endian file", false, comment(false, ""), false},
        {"little-endian file, big-endian mark", false, comment(true, kBigEndianMark), false},
        // A code the dependency does not take for UTF-16 (it then leaves the bytes as they are).
        {"big-endian file, \"Unicode\"", true, comment(true, "", "Unicode"), false},
        {"JPEG of big-endian EXIF", true, comment(true, ""), true},
    };
    const DWORD kComment = 0x02029286;
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> tiff = image_test::TiffWithEntries(
            {}, {{0x9286, 7, static_cast<DWORD>(c.comment.size()), c.comment}}, c.bigEndianFile);
        std::string name = "comment" + std::to_string(++serial) + (c.jpeg ? ".jpg" : ".tif");
        CTavImagePtr image = OpenAndRead(c.jpeg ? image_test::JpegWithExifTiff(tiff) : tiff, name.c_str());
        CTavVarPtr value = image->GetMetadata()->GetValue(kComment);
        ASSERT_TRUE(value.IsNotNull());
        EXPECT_TRUE(value->IsExactClass(TAV_RUNTIME_CLASS(CTavVarExifComment)));
        EXPECT_STREQ(m_library.FormatTagValue(kComment, value), "Gr\xfc\xdf" "e aus K\xf6ln");
    }
}

// Numbers of a type that differs from the definition's only in signedness: an unsigned number
// of a signed tag is its two's complement, sign bit or not; a signed number of an unsigned tag
// reads in the definition's type while it is not negative.
TEST_F(ImageTest, SignsOfTheFileAgainstTheDefinition)
{
    const DWORD kShutterSpeed = 0x02029201;
    const DWORD kExposureBias = 0x02029204;
    const DWORD kBaselineExposure = 0x0201C62A;
    const TextCase cases[] = {
        {"unsigned for signed, no sign bit", Exif("Exif.Photo.ExposureBiasValue", Exiv2::unsignedRational, "1/3"),
         kExposureBias, "0.3 EV"},
        {"unsigned for signed, sign bit", Exif("Exif.Photo.ExposureBiasValue", Exiv2::unsignedRational, "4294967295/3"),
         kExposureBias, "-0.3 EV"},
        {"unsigned shutter speed, no sign bit", Exif("Exif.Photo.ShutterSpeedValue", Exiv2::unsignedRational, "2/1"),
         kShutterSpeed, "1/4 s"},
        {"unsigned shutter speed, sign bit", Exif("Exif.Photo.ShutterSpeedValue", Exiv2::unsignedRational, "4294967290/1"),
         kShutterSpeed, "64.0 s"},
        {"unsigned for signed, both halves", Exif("Exif.Image.BaselineExposure", Exiv2::unsignedRational, "4294967295/4294967294"),
         kBaselineExposure, "-1/-2"},
        {"signed as defined", Exif("Exif.Photo.ExposureBiasValue", Exiv2::signedRational, "-2/3"), kExposureBias,
         "-0.7 EV"},
        {"signed for unsigned, positive", Exif("Exif.Photo.FNumber", Exiv2::signedRational, "28/10"), kFNumber, "f/2.8"},
        {"signed for unsigned, negative", Exif("Exif.Photo.FNumber", Exiv2::signedRational, "-28/10"), kFNumber,
         "<undefined>"},
        {"unsigned as defined, sign bit", Exif("Exif.Photo.FNumber", Exiv2::unsignedRational, "4294967295/1000000"),
         kFNumber, "f/4295.0"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(c.text, DisplayTextOf(c.fill, c.id));
    }
}

TEST_F(ImageTest, ListHoldsFileItemsThenExifApertureIptcXmp)
{
    std::vector<BYTE> bytes = JpegWithMetadata(FillAllGroups);
    CTavImagePtr image = OpenAndRead(bytes, "fixture.jpg");
    CTavMetadataPtr list = image->GetMetadata();
    ASSERT_TRUE(list.IsNotNull());

    std::vector<DWORD> ids = Ids(*list);
    ASSERT_GT(ids.size(), 8u);
    for (DWORD i = 0; i < 8; ++i)
        EXPECT_EQ(ids[i], 0x01010001 + i);
    // Groups never go back: File, Exif (the derived Aperture closing it), Iptc, Xmp.
    size_t aperture = 0;
    for (size_t i = 1; i < ids.size(); ++i) {
        EXPECT_LE(ids[i - 1] >> 24, ids[i] >> 24) << i;
        if (ids[i] == kAperture)
            aperture = i;
    }
    ASSERT_NE(aperture, 0u);
    EXPECT_EQ(ids[aperture - 1] >> 24, 2u);
    EXPECT_EQ(ids[aperture + 1] >> 24, 3u);
    EXPECT_EQ(Ids(*list, 3), (std::vector<DWORD>{0x03020078, 0x03020019, 0x03020019}));
    EXPECT_EQ(Text(list->GetValue(0x0201010F)), "Korvi");

    // The file's own information.
    EXPECT_EQ(Text(list->GetValue(0x01010001)), CString(m_path));
    EXPECT_EQ(Text(list->GetValue(0x01010002)), "fixture.jpg");
    EXPECT_EQ(Text(list->GetValue(0x01010003)), CString((m_folder.Path() + "\\").c_str()));
    EXPECT_EQ(Text(list->GetValue(0x01010004)), "jpg");
    int size = 0;
    ASSERT_TRUE(list->GetValue(0x01010005)->GetElement(size, 0));
    EXPECT_EQ(static_cast<size_t>(size), bytes.size());
    for (DWORD id : {0x01010006u, 0x01010007u, 0x01010008u}) {
        CTavVarPtr date = list->GetValue(id);
        ASSERT_TRUE(date.IsNotNull());
        EXPECT_TRUE(date->IsExactClass(TAV_RUNTIME_CLASS(CTavVarSysDateTime)));
        CString text;
        EXPECT_TRUE(date->ToString(text, 0)) << std::hex << id;
    }
    EXPECT_EQ(list->GetValue(0x01010009).Get(), nullptr);
}

TEST_F(ImageTest, XmpArraysKeepElementsAndTextsTheirWholeText)
{
    CTavImagePtr image = Read(FillAllGroups);
    const CTavMetadata& list = *image->GetMetadata();

    const CTavMetadataItem* subject = FindKey(list, "subject");
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->GetTagId(), 0x0401000Cu);
    ASSERT_TRUE(subject->GetValue()->IsExactClass(TAV_RUNTIME_CLASS(CTavVarXmpArray)));
    EXPECT_EQ(subject->GetValue()->GetCount(), 3);
    EXPECT_EQ(Text(subject->GetValue()), "a; b; c");

    const CTavMetadataItem* identifier = FindKey(list, "identifier");
    ASSERT_NE(identifier, nullptr);
    EXPECT_EQ(identifier->GetTagId(), 0x04010006u);
    EXPECT_TRUE(identifier->GetValue()->IsExactClass(TAV_RUNTIME_CLASS(CTavVarXmpText)));
    EXPECT_EQ(Text(identifier->GetValue()), "x, y");

    // Texts arrive in the active code page (1252 here).
    const CTavMetadataItem* label = FindKey(list, "Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetTagId(), 0x04020005u);
    EXPECT_EQ(Text(label->GetValue()), "Caf\xe9");

    const CTavMetadataItem* title = FindKey(list, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetValue()->GetCount(), 1);
    EXPECT_NE(Text(title->GetValue()).Find("Sunset"), -1);
}

TEST_F(ImageTest, XmpTagIdsBySchemaPrefix)
{
    CTavImagePtr image = Read(FillAllGroups);
    const CTavMetadata& list = *image->GetMetadata();

    // The dependency's prefix for the Microsoft Photo namespace reaches schema 16.
    const CTavMetadataItem* rating = FindKey(list, "Rating");
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->GetTagId(), 0x04100008u);
    EXPECT_TRUE(rating->HasValue());
    EXPECT_EQ(Text(rating->GetValue()), "50");
    EXPECT_TRUE(m_library.FindNodeById(rating->GetTagId()));

    // A field of the creator's contact details is the schema's property of that name.
    const CTavMetadataItem* city = FindKey(list, "CreatorContactInfo/Iptc4xmpCore:CiAdrCity");
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->GetTagId(), 0x040E0000u);
    EXPECT_STREQ(m_library.GetTagTitle(city->GetTagId()), "Contact Info-City");
    EXPECT_EQ(Text(city->GetValue()), "Turku");
}

TEST(ImageXmpTagId, FieldsOfTheCreatorsContactDetails)
{
    CTavLibrary library;
    struct Case {
        BYTE schema;
        const char* name;
        DWORD id;
    };
    const Case cases[] = {
        {14, "CreatorContactInfo/Iptc4xmpCore:CiAdrCity", 0x040E0000},
        {14, "CreatorContactInfo/Iptc4xmpCore:CiAdrRegion", 0x040E0004},
        {14, "CreatorContactInfo/Iptc4xmpCore:CiUrlWork", 0x040E0007},
        {14, "CreatorContactInfo/CiTelWork", 0x040E0006},
        // Not a contact field, another structure, another schema, a nested path.
        {14, "CreatorContactInfo/Iptc4xmpCore:Nothing", 0x040EFFFF},
        {14, "LocationShown/Iptc4xmpCore:CiAdrCity", 0x040EFFFF},
        {1, "CreatorContactInfo/Iptc4xmpCore:CiAdrCity", 0x0401FFFF},
        {14, "CreatorContactInfo/Iptc4xmpCore:CiAdrCity/x:y", 0x040EFFFF},
        {14, "CreatorContactInfo/", 0x040EFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTavImage::GetXmpTagId(c.schema, c.name), c.id) << c.name;
}

TEST_F(ImageTest, XmpOfAnUnknownSchemaHasNoTagId)
{
    Exiv2::XmpProperties::registerNs("http://example.org/korvi/fixture/", "korviFixture");
    CTavImagePtr image = Read([](Exiv2::Image& file) { file.xmpData()["Xmp.korviFixture.Thing"] = "v"; });
    const CTavMetadata& list = *image->GetMetadata();
    const CTavMetadataItem* thing = FindKey(list, "Thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->GetTagId(), 0u);
    EXPECT_FALSE(thing->HasValue());
    EXPECT_TRUE(thing->GetValue()->IsExactClass(TAV_RUNTIME_CLASS(CTavVarXmpText)));
    EXPECT_EQ(Ids(list, 4).size(), 0u);
    Exiv2::XmpProperties::unregisterNs("http://example.org/korvi/fixture/");
}

TEST(ImageXmpTagId, UnknownNamesGetANumberNoPropertyHas)
{
    CTavLibrary library;
    EXPECT_EQ(CTavImage::GetXmpTagId(2, "Label"), 0x04020005u);
    EXPECT_EQ(CTavImage::GetXmpTagId(2, "Thumbnails"), 0x0402000Au);
    EXPECT_EQ(CTavImage::GetXmpTagId(16, "Rating"), 0x04100008u);
    for (int schema = 1; schema <= kXmpSchemaCount; ++schema) {
        const CXmpSchemaNameMap* map = GetXmpSchemaNameMap(schema);
        ASSERT_NE(map, nullptr);
        size_t before = map->size();
        DWORD id = CTavImage::GetXmpTagId(static_cast<BYTE>(schema), "NoSuchProperty");
        EXPECT_EQ(id, static_cast<DWORD>(0x400 + schema) << 16 | CTavImage::UnknownXmpProperty);
        EXPECT_EQ(map->size(), before);
        for (const auto& entry : *map)
            EXPECT_NE(entry.second, CTavImage::UnknownXmpProperty);
    }
}

TEST_F(ImageTest, DerivedAperture)
{
    struct Case {
        uint32_t numerator, denominator;
        std::optional<std::pair<DWORD, DWORD>> aperture;
    };
    const Case cases[] = {
        {28, 10, std::make_pair(30u, 10u)},  // 2 log2(2.8) = 2.97
        {4, 1, std::make_pair(40u, 10u)},
        {1, 1, std::make_pair(0u, 10u)},
        {0, 1, std::make_pair(0u, 10u)},
        {1, 0, std::make_pair(0u, 10u)},
        {0, 0, std::make_pair(0u, 10u)},
        {1, 2, std::nullopt},  // f/0.5: a negative aperture
        {99, 100, std::nullopt},
    };
    for (const Case& c : cases) {
        CTavImagePtr image = Read([&](Exiv2::Image& file) { SetFNumber(file, c.numerator, c.denominator); });
        EXPECT_EQ(ApertureOf(*image->GetMetadata()), c.aperture) << c.numerator << "/" << c.denominator;
    }
}

TEST_F(ImageTest, ApertureOfTheFileWinsAndOnlyAnUnsignedFNumberCounts)
{
    CTavImagePtr kept = Read([](Exiv2::Image& file) {
        SetFNumber(file, 4, 1);
        file.exifData()["Exif.Photo.ApertureValue"] = Exiv2::URational(50, 10);
    });
    EXPECT_EQ(ApertureOf(*kept->GetMetadata()), std::make_pair(50u, 10u));
    POSITION first = kept->GetMetadata()->FindItem(kAperture);
    EXPECT_EQ(kept->GetMetadata()->FindItem(kAperture, first), nullptr);

    // A signed F-number reads as the unsigned rational of the definition while it is positive.
    CTavImagePtr signedFNumber = Read([](Exiv2::Image& file) {
        file.exifData()["Exif.Photo.FNumber"] = Exiv2::Rational(28, 10);
    });
    EXPECT_EQ(ApertureOf(*signedFNumber->GetMetadata()), std::make_pair(30u, 10u));
    CTavImagePtr negativeFNumber = Read([](Exiv2::Image& file) {
        file.exifData()["Exif.Photo.FNumber"] = Exiv2::Rational(-28, 10);
    });
    CTavVarPtr fNumber = negativeFNumber->GetMetadata()->GetValue(kFNumber);
    ASSERT_TRUE(fNumber.IsNotNull());
    EXPECT_TRUE(fNumber->IsExactClass(TAV_RUNTIME_CLASS(CTavVarSRational)));
    EXPECT_FALSE(ApertureOf(*negativeFNumber->GetMetadata()));

    CTavImagePtr none = Read([](Exiv2::Image& file) { file.exifData()["Exif.Image.Make"] = "Korvi"; });
    EXPECT_FALSE(ApertureOf(*none->GetMetadata()));
}

TEST_F(ImageTest, ExifValuesKeepWhatTheFileHolds)
{
    CTavImagePtr image = Read([](Exiv2::Image& file) {
        Exiv2::ExifData& exif = file.exifData();
        exif["Exif.Image.ImageWidth"] = uint16_t(640);  // defined as LONG
        exif["Exif.Image.ImageLength"] = uint32_t(480);
        exif["Exif.Photo.0xfe01"] = uint16_t(7);         // defined nowhere
        exif["Exif.Photo.0xfe02"] = int16_t(-3);         // SSHORT: no class of its own
        exif["Exif.Photo.ISOSpeedRatings"] = int16_t(200);  // SSHORT for a SHORT
        exif["Exif.Photo.SubjectArea"] = int16_t(-2);       // the same, below 0
        Exiv2::ValueType<float> ratio;
        ratio.value_.push_back(0.5f);
        exif.add(Exiv2::ExifKey("Exif.Photo.0xfe03"), &ratio);
        // Dates: "unknown" in both of EXIF's forms, and a valid one.
        exif["Exif.Image.DateTime"] = "    :  :     :  :  ";
        exif["Exif.Photo.DateTimeOriginal"] = "0000:00:00 00:00:00";
        exif["Exif.Photo.DateTimeDigitized"] = "2009:07:04 18:05:09";
        // A comment of the undefined character code: eight zero bytes, then the text.
        Exiv2::DataValue comment(Exiv2::undefined);
        const Exiv2::byte raw[] = {0, 0, 0, 0, 0, 0, 0, 0, 'h', 'i'};
        comment.read(raw, sizeof raw);
        exif.add(Exiv2::ExifKey("Exif.Photo.UserComment"), &comment);
        Exiv2::IptcData& iptc = file.iptcData();
        iptc["Iptc.Application2.Caption"] = "kept";
        iptc["Iptc.Application2.0x00fa"] = "dropped";     // a dataset the registry lacks
    });
    const CTavMetadata& list = *image->GetMetadata();
    struct Case {
        DWORD id;
        const CTavRuntimeClass* type;
        const char* text;
    };
    const Case cases[] = {
        {0x02010100, TAV_RUNTIME_CLASS(CTavVarShort), "640"},
        {0x02010101, TAV_RUNTIME_CLASS(CTavVarLong), "480"},
        {0x0202FE01, TAV_RUNTIME_CLASS(CTavVarShort), "7"},
        {0x0202FE02, TAV_RUNTIME_CLASS(CTavVarSLong), "-3"},
        {0x02028827, TAV_RUNTIME_CLASS(CTavVarShort), "200"},
        {0x02029214, TAV_RUNTIME_CLASS(CTavVarSLong), "-2"},
        {0x0202FE03, TAV_RUNTIME_CLASS(CTavVarAscii), "0.5"},
        {0x02029004, TAV_RUNTIME_CLASS(CTavVarExifDateTime), nullptr},
        {0x02029286, TAV_RUNTIME_CLASS(CTavVarExifComment), "hi"},
        {0x03020078, TAV_RUNTIME_CLASS(CTavVarAscii), "kept"},
    };
    for (const Case& c : cases) {
        CTavVarPtr value = list.GetValue(c.id);
        ASSERT_TRUE(value.IsNotNull()) << std::hex << c.id;
        EXPECT_TRUE(value->IsExactClass(c.type)) << std::hex << c.id << " " << value->GetRuntimeClass()->m_className;
        if (c.text) {
            EXPECT_EQ(Text(value), c.text) << std::hex << c.id;
        }
    }
    EXPECT_EQ(list.GetValue(0x02029286)->GetCount(), 10);
    EXPECT_EQ(list.FindItem(0x030200FA), nullptr);
    // A date-time that is no date is no value: the tag is dropped.
    EXPECT_EQ(list.FindItem(0x02010132), nullptr);
    EXPECT_EQ(list.FindItem(0x02029003), nullptr);
}

TEST_F(ImageTest, ExifThumbnail)
{
    std::vector<BYTE> thumbBytes = image_test::PlainJpeg(32, 24);
    CTavImagePtr image = OpenAndRead(image_test::JpegWithExifThumbnail(thumbBytes));
    CTavThumbnailPtr thumbnail = image->GetThumbnail();
    ASSERT_TRUE(thumbnail.IsNotNull());
    EXPECT_TRUE(thumbnail->IsExactClass(TAV_RUNTIME_CLASS(CTavThumbnailCompressed)));
    EXPECT_EQ(thumbnail->GetWidth(), 32u);
    EXPECT_EQ(thumbnail->GetHeight(), 24u);

    // JPEG-labelled bytes that are no JPEG: no thumbnail, and the read goes on.
    std::vector<BYTE> broken = {kPrefix, kSoi, kPrefix, kDqt, 0x00, 0x04, 0x01, 0x02, kPrefix, kEoi};
    CTavImagePtr bad = OpenAndRead(image_test::JpegWithExifThumbnail(broken));
    EXPECT_FALSE(bad->GetThumbnail().IsNotNull());
    EXPECT_EQ(Text(bad->GetMetadata()->GetValue(0x0201010F)), "Korvi");

    CTavImagePtr noExif = Read([](Exiv2::Image& file) { file.xmpData()["Xmp.xmp.Label"] = "x"; });
    EXPECT_FALSE(noExif->GetThumbnail().IsNotNull());
    EXPECT_TRUE(Ids(*noExif->GetMetadata(), 2).empty());
}

TEST_F(ImageTest, CloseKeepsListAndThumbnailAndFreesTheFile)
{
    std::vector<BYTE> thumbBytes = image_test::PlainJpeg(16, 16);
    CTavImagePtr image = OpenAndRead(image_test::JpegWithExifThumbnail(thumbBytes));
    EXPECT_FALSE(korvi_test::IsFileFree(m_path));
    CxImage whole;
    EXPECT_EQ(image->DecodeImage(whole), S_OK);
    EXPECT_EQ(whole.GetWidth(), 64u);
    EXPECT_EQ(whole.GetHeight(), 48u);
    const char* why = nullptr;
    CTavThumbnailPtr made = image->MakePictureThumbnail(&why);
    ASSERT_TRUE(made.IsNotNull()) << why;
    EXPECT_EQ(made->GetWidth(), 160u);
    EXPECT_EQ(made->GetHeight(), 120u);

    image->Close();
    EXPECT_TRUE(korvi_test::IsFileFree(m_path));
    EXPECT_FALSE(image->IsOpen());
    EXPECT_EQ(image->ReadMetadata(), META_E_NOT_OPEN);
    EXPECT_EQ(image->DecodeImage(whole), META_E_NOT_OPEN);
    EXPECT_FALSE(image->MakePictureThumbnail(&why).IsNotNull());
    EXPECT_STREQ(why, "the file is not open");
    ASSERT_TRUE(image->GetMetadata().IsNotNull());
    EXPECT_EQ(Text(image->GetMetadata()->GetValue(0x0201010F)), "Korvi");
    EXPECT_TRUE(image->GetThumbnail().IsNotNull());
    image->Close();

    // Releasing an open image closes its file too.
    CTavImagePtr again;
    again.CreateInstance();
    ASSERT_EQ(again->Open(m_path.c_str()), S_OK);
    EXPECT_FALSE(korvi_test::IsFileFree(m_path));
    again.Release();
    EXPECT_TRUE(korvi_test::IsFileFree(m_path));
}

TEST_F(ImageTest, FilesThatCannotBeReadFailCleanly)
{
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        HRESULT open;
        HRESULT read;
    };
    std::vector<BYTE> junk(4096);
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = static_cast<BYTE>(i * 7 + 3);
    const Case cases[] = {
        {"junk.jpg", junk, META_E_NOT_OPEN, META_E_NOT_OPEN},
        {"empty.jpg", {}, HRESULT_FROM_WIN32(ERROR_FILE_INVALID), META_E_NOT_OPEN},
        // Recognised by its signature, then nothing to parse.
        {"stub.jpg", {kPrefix, kSoi, kPrefix}, S_OK, META_E_READ_FAILED},
    };
    for (const Case& c : cases) {
        std::string path = m_folder.AddFile(c.name, c.bytes);
        CTavImagePtr image;
        image.CreateInstance();
        EXPECT_EQ(image->Open(path.c_str()), c.open) << c.name;
        EXPECT_EQ(image->ReadMetadata(), c.read) << c.name;
        image.Release();
        EXPECT_TRUE(korvi_test::IsFileFree(path)) << c.name;
    }

    CTavImagePtr missing;
    missing.CreateInstance();
    EXPECT_EQ(missing->Open(m_folder.PathOf("missing.jpg").c_str()),
              HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
}

TEST_F(ImageTest, ParseFailureKeepsTheFileItems)
{
    // A JPEG whose first segment claims more bytes than the file has.
    std::vector<BYTE> bytes = {kPrefix, kSoi, kPrefix, kApp1, 0xFF, 0xF0, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I'};
    m_path = m_folder.AddFile("truncated.jpg", bytes);
    CTavImagePtr image;
    image.CreateInstance();
    ASSERT_EQ(image->Open(m_path.c_str()), S_OK);
    EXPECT_EQ(image->ReadMetadata(), META_E_READ_FAILED);
    ASSERT_TRUE(image->GetMetadata().IsNotNull());
    EXPECT_EQ(image->GetMetadata()->GetCount(), 8);
    EXPECT_FALSE(image->GetThumbnail().IsNotNull());
    image.Release();
    EXPECT_TRUE(korvi_test::IsFileFree(m_path));
}

TEST(ImageExifDirectories, EveryDirectoryOfTheDependencyHasAContainerNumber)
{
    int count = 0;
    for (const Exiv2::GroupInfo* group = Exiv2::ExifTags::groupList(); group && group->tagList_; ++group) {
        int number = DirectoryOfExiv2Group(group->groupName_);
        EXPECT_GT(number, 0) << group->groupName_;
        EXPECT_LE(number, kLastExtraExifDirectory) << group->groupName_;
        ++count;
    }
    EXPECT_GT(count, 100);
}

TEST_F(ImageTest, OpenImageAnswersNullForWhatCannotBeOpened)
{
    std::string good = m_folder.AddFile("good.jpg", image_test::PlainJpeg());
    std::string junk = m_folder.AddFile("junk.jpg", std::vector<BYTE>(64, 0x11));
    CTavImagePtr image = m_library.OpenImage(good.c_str());
    ASSERT_TRUE(image.IsNotNull());
    EXPECT_TRUE(image->IsOpen());
    EXPECT_EQ(image->GetRefCount(), 1);
    EXPECT_EQ(image->ReadMetadata(), S_OK);
    EXPECT_EQ(image->GetMetadata()->GetCount(), 8);

    EXPECT_FALSE(m_library.OpenImage(junk.c_str()).IsNotNull());
    EXPECT_TRUE(korvi_test::IsFileFree(junk));
    EXPECT_FALSE(m_library.OpenImage(m_folder.PathOf("missing.jpg").c_str()).IsNotNull());
    EXPECT_FALSE(m_library.OpenImage((m_folder.Path() + "\\").c_str()).IsNotNull());
    EXPECT_FALSE(m_library.OpenImage(nullptr).IsNotNull());
}

// Files the dependency would read by deep recursion, or at a cost far beyond their size, are
// refused before it reads them: listed with their file items only, with the reason. XMP it would
// take too long over is spared it: long arrays of plain items are cut, a packet still beyond the
// bounds is left out with the reason, and the rest of the file reads. Files of the same kinds
// within the bounds of real ones read.
TEST_F(ImageTest, FilesBeyondTheBoundsOfRealFilesAreRefusedAsDamaged)
{
    using image_test::CraftedOutcome;
    for (const image_test::CraftedFile& c : image_test::CraftedFiles()) {
        SCOPED_TRACE(c.what);
        const std::vector<BYTE> bytes = c.make();
        std::string path = m_folder.AddFile(c.name, bytes);
        HRESULT opened = E_FAIL;
        HRESULT read = E_FAIL;
        CTavImagePtr image = m_library.ReadImage(path.c_str(), &opened, &read);
        ASSERT_EQ(opened, S_OK);
        EXPECT_STREQ(image->GetReadError(), c.error);
        const CTavMetadata& list = *image->GetMetadata();
        if (c.outcome == CraftedOutcome::Refused || c.outcome == CraftedOutcome::RefusedByRead) {
            EXPECT_EQ(read, META_E_READ_FAILED);
            EXPECT_EQ(Ids(list).size(), 8u) << "the file items only";
            EXPECT_FALSE(image->GetThumbnail().IsNotNull());
            continue;
        }
        EXPECT_EQ(read, S_OK);
        if (c.outcome == CraftedOutcome::XmpLeftOut) {
            std::vector<DWORD> ids = Ids(list);
            EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](DWORD id) { return id == 0 || id >> 24 == 4; }), 0)
                << "no XMP";
        }
        for (DWORD id : c.shown)
            EXPECT_TRUE(list.GetValue(id).IsNotNull()) << std::hex << id;
    }
}

// The room a writer leaves in a packet for it to grow in place, blanks before its trailer, is
// taken out of the packet the dependency reads, where the structure that holds it lets it; the
// packet reads as it is.
TEST_F(ImageTest, TheRoomLeftInAnXmpPacketIsNotCopied)
{
    std::string packet = image_test::XmpPacket("<dc:format>image/tiff</dc:format>");
    packet.insert(packet.rfind("<?xpacket end"), std::string(1u << 20, ' '));
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"padded.tif", image_test::TiffWithXmp(packet)},
        {"padded.psd", image_test::PsdWithXmp(packet)},
        {"padded.png", image_test::PngWithXmp(packet, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTavImagePtr image = OpenAndRead(c.bytes, c.name);
        EXPECT_STREQ(image->GetReadError(), "");
        const CTavMetadataItem* format = FindKey(*image->GetMetadata(), "format");
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(Text(format->GetValue()), "image/tiff");
        if (c.bytes[0] != 'I')
            continue;
        CTavVarPtr read = image->GetMetadata()->GetValue(0x020102BC);
        ASSERT_TRUE(read.IsNotNull());
        EXPECT_LT(read->GetCount(), 4096);
    }
}

// A language alternative cut to what a value keeps keeps its default language, wherever the file
// has it.
TEST_F(ImageTest, ACutAlternativeKeepsItsDefault)
{
    CTavImagePtr image = OpenAndRead(image_test::TiffWithAltDefaultLast(300), "alt.tif");
    const CTavMetadataItem* rights = FindKey(*image->GetMetadata(), "rights");
    ASSERT_NE(rights, nullptr);
    const CString shown = m_library.FormatTagValue(rights->GetTagId(), rights->GetValue());
    EXPECT_NE(shown.str().find("Rights default LAST"), std::string::npos) << shown.str();
}

// An array of plain items longer than a value keeps reaches the dependency cut, and its value
// still says that the file held more; the rest of the packet and the file read as they are.
TEST_F(ImageTest, LongXmpArraysAreCutAndStillShowThatThereWasMore)
{
    const std::string ancestors = "<photoshop:DocumentAncestors><rdf:Bag>" +
                                  Repeated(100001, "<rdf:li>xmp.did:0123456789abcdef%08d</rdf:li>") +
                                  "</rdf:Bag></photoshop:DocumentAncestors>";
    const std::string packet = image_test::XmpPacket(
        ancestors + "<dc:creator><rdf:Seq><rdf:li>Korvi</rdf:li></rdf:Seq></dc:creator>",
        " xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\"");
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"ancestors.tif", image_test::TiffWithXmp(packet)},
        {"ancestors.psd", image_test::PsdWithXmp(packet)},
        {"ancestors.png", image_test::PngWithXmp(packet, false)},
    };
    for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTavImagePtr image = OpenAndRead(c.bytes, c.name);
    EXPECT_STREQ(image->GetReadError(), "");
    const CTavMetadata& list = *image->GetMetadata();
    const CTavMetadataItem* kept = FindKey(list, "DocumentAncestors");
    ASSERT_NE(kept, nullptr);
    const std::string shown = Text(kept->GetValue()).str();
    EXPECT_EQ(shown.compare(0, 32, "xmp.did:0123456789abcdef00000000"), 0);
    // The first 256 items, then the mark that there were more.
    const std::string last = "xmp.did:0123456789abcdef00000255 ...";
    ASSERT_GE(shown.size(), last.size());
    EXPECT_EQ(shown.substr(shown.size() - last.size()), last);
    const CTavMetadataItem* creator = FindKey(list, "creator");
    ASSERT_NE(creator, nullptr);
    EXPECT_EQ(Text(creator->GetValue()), "Korvi") << "what follows the array is read";
    if (c.bytes[0] != 'I')
        continue;
    // The items cut are taken out of the packet the dependency reads, not only blanked.
    CTavVarPtr read = list.GetValue(0x020102BC);
    ASSERT_TRUE(read.IsNotNull());
    EXPECT_LT(read->GetCount(), 20000);
    EXPECT_TRUE(list.GetValue(0x0201010F).IsNotNull());
    EXPECT_TRUE(list.GetValue(0x03020005).IsNotNull());
    }
}

// A file larger than the library reads whole is listed: a TIFF structure with its metadata (its
// pictures are never read for the tags, nor more than a bound of bytes nothing points at, which
// the read error then counts), anything else with its file items and the reason.
TEST_F(ImageTest, LargeFilesAreListedWithTheirMetadataOrTheReason)
{
    using image_test::TiffEntry;
    const ULONGLONG size = 600ull << 20;
    auto longBytes = [](DWORD value) {
        return std::vector<BYTE>{static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                                 static_cast<BYTE>(value >> 24)};
    };
    const char make[] = "Korvi";
    // One strip from the end of the directory's values to the end of the file.
    auto scan = [&](bool withPicture) {
        std::vector<TiffEntry> entries = {{0x0100, 4, 1, longBytes(10000)},
                                          {0x0101, 4, 1, longBytes(20971)},
                                          {0x010F, 2, sizeof make, std::vector<BYTE>(make, make + sizeof make)}};
        if (withPicture) {
            entries.push_back({0x0111, 4, 1, longBytes(4096)});
            entries.push_back({0x0117, 4, 1, longBytes(static_cast<DWORD>(size - 4096))});
        }
        return image_test::TiffWithEntries(entries);
    };
    std::vector<BYTE> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // A PNG whose image data is one chunk to the end of the file, but for its end chunk.
    std::vector<BYTE> pngData = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, 0x27, 0x10, 0, 0, 0x51, 0xEB, 8, 2, 0, 0, 0, 0, 0, 0, 0};
    const DWORD idat = static_cast<DWORD>(size - pngData.size() - 12 - 12);
    for (int i = 3; i >= 0; --i)
        pngData.push_back(static_cast<BYTE>(idat >> (8 * i)));
    pngData.insert(pngData.end(), {'I', 'D', 'A', 'T'});
    std::vector<BYTE> psd = image_test::PsdWithXmp(image_test::XmpPacket("<dc:format>image/vnd.adobe.photoshop</dc:format>"));
    // Layers beyond the bound for a whole read, in the order of a Macintosh.
    const std::vector<BYTE> layered =
        image_test::LayeredTiffOf(static_cast<DWORD>(size - 4096), kTavMaxKeptElements + 1, true).head;
    const char* const unread = "* bytes that no structure of the file points at were not read";
    struct Case {
        const char* what;
        const char* name;
        std::vector<BYTE> head;
        HRESULT read;
        const char* error;  // "*" stands for a number
        std::vector<BYTE> tail;
    } cases[] = {
        {"a 600 MiB scan", "scan.tif", scan(true), S_OK, "", {}},
        {"a 600 MiB TIFF without pictures", "nopicture.tif", scan(false), S_OK, unread, {}},
        {"a 600 MiB PNG that is no PNG", "large.png", png, META_E_READ_FAILED, "chunks beyond the bounds of a file", {}},
        {"a 600 MiB PNG", "data.png", pngData, S_OK, "", {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}},
        {"a 600 MiB Photoshop file", "large.psd", psd, S_OK, "", {}},
        {"a 600 MiB layered TIFF", "layered.tif", layered, S_OK, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = m_folder.AddSparseFile(c.name, size, c.head, c.tail);
        if (path.empty())
            GTEST_SKIP() << "the file system refuses a sparse file of " << size << " bytes";
        HRESULT opened = E_FAIL;
        HRESULT read = E_FAIL;
        CTavImagePtr image = m_library.ReadImage(path.c_str(), &opened, &read);
        ASSERT_EQ(opened, S_OK);
        EXPECT_EQ(read, c.read);
        if (c.error[0] == '*') {
            const std::string error = image->GetReadError().str();
            const size_t digits = error.find_first_not_of("0123456789");
            EXPECT_GT(digits, 0u) << error;
            EXPECT_EQ(error.substr(digits), c.error + 1);
        } else {
            EXPECT_STREQ(image->GetReadError(), c.error);
        }
        const CTavMetadata& list = *image->GetMetadata();
        CTavVarPtr fileSize = list.GetValue(0x01010005);
        ASSERT_TRUE(fileSize.IsNotNull());
        int shown = 0;
        ASSERT_TRUE(fileSize->GetElement(shown, 0));
        EXPECT_EQ(static_cast<DWORD>(shown), static_cast<DWORD>(size));
        const bool tiff = c.head[0] == 'I' || c.head[0] == 'M';
        EXPECT_EQ(list.GetValue(0x0201010F).IsNotNull(), tiff && c.read == S_OK) << "the EXIF";
        if (c.head[0] == '8') {
            EXPECT_NE(FindKey(list, "format"), nullptr) << "the XMP";
        }
        if (c.head == layered) {
            CTavVarPtr layers = list.GetValue(0x0201935C);
            ASSERT_TRUE(layers.IsNotNull()) << "the layers' tag";
            EXPECT_EQ(layers->GetCount(), kTavMaxKeptElements);
            EXPECT_TRUE(layers->IsTruncated());
        }
        image->Close();
        EXPECT_TRUE(korvi_test::IsFileFree(path));
    }
}

// A file above the size read whole is read without its pictures, and shows exactly what it shows
// read whole, whatever lies close to the pictures: each page's directory and values after its
// strips, a picture tag's value right after the strip, an XMP resource that ends the file.
TEST_F(ImageTest, LargeFilesReadWithoutTheirPicturesShowWhatTheyShowReadWhole)
{
    typedef std::vector<std::pair<uint64_t, std::vector<BYTE>>> Pieces;
    auto sparse = [](const image_test::SparseFile& file) {
        Pieces pieces;
        for (const auto& piece : file.pieces)
            pieces.emplace_back(piece.offset, piece.bytes);
        return std::make_pair(pieces, uint64_t(file.size));
    };
    auto scan = [](const image_test::ScanTiff& file) { return std::make_pair(Pieces{{0, file.head}}, uint64_t(file.size)); };
    auto whole = [](const std::vector<BYTE>& bytes) { return std::make_pair(Pieces{{0, bytes}}, uint64_t(bytes.size())); };
    // A PNG of many image chunks of 8 KiB, as libpng writes them, between its EXIF and a text.
    auto pngOfManyChunks = [](DWORD chunks) {
        std::vector<BYTE> png = image_test::PngStart();
        const char make[] = "Korvi";
        image_test::AppendPngChunk(
            png, "eXIf", image_test::TiffWithEntries({{0x010F, 2, sizeof make, std::vector<BYTE>(make, make + sizeof make)}}));
        for (DWORD i = 0; i < chunks; ++i)
            image_test::AppendPngChunk(png, "IDAT", std::vector<BYTE>(8192));
        const char text[] = "Comment\0written after the pictures";
        image_test::AppendPngChunk(png, "tEXt", std::vector<BYTE>(text, text + sizeof text - 1));
        image_test::AppendPngChunk(png, "IEND", {});
        return png;
    };
    struct Case {
        const char* what;
        const char* name;
        std::pair<Pieces, uint64_t> file;
        DWORD id;           // a tag whose text begins with shown
        const char* shown;
    } cases[] = {
        {"two pages of 27 MB in libtiff's layout", "pages.tif",
         sparse(image_test::TwoPageTiffAsImageMagickWrites(3000, 3000, 711)), 0x0201010E, "Page one"},
        {"layers right after the strip", "layers.tif", scan(image_test::LayeredTiffAfterStrip(40u << 20)), 0x0201935C,
         "65 100 111 98 101 32 80 104 111 116 111"},
        {"the raw file right after the strip of a DNG", "raw.dng", scan(image_test::DngWithRawFileAfterStrip(40u << 20)),
         0x0201C68C, "41 64 6F 62 65 20 50 68 6F 74 6F"},
        {"an odd XMP resource ending a Photoshop file of 16 MiB and 64 KiB", "oddtail.psd",
         whole(image_test::PsdWithOddXmpTail((16u << 20) + (64u << 10))), 0, nullptr},
        {"a PNG of 2,560 image chunks of 8 KiB", "chunks.png", whole(pngOfManyChunks(2560)), 0x0201010F, "Korvi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.file.second, static_cast<ULONGLONG>(CTavMemFileIo::s_planAbove)) << "read without its pictures";
        const std::string path = m_folder.AddSparseFile(c.name, c.file.second, c.file.first);
        ASSERT_FALSE(path.empty());
        // Every item but the file's own, as the front object shows it.
        auto read = [&]() {
            std::vector<std::string> shown;
            HRESULT opened = E_FAIL;
            HRESULT result = E_FAIL;
            CTavImagePtr image = m_library.ReadImage(path.c_str(), &opened, &result);
            EXPECT_EQ(opened, S_OK);
            EXPECT_EQ(result, S_OK);
            if (!image || !image->GetMetadata())
                return shown;
            EXPECT_STREQ(image->GetReadError(), "");
            const CTavMetadata& list = *image->GetMetadata();
            for (POSITION p = list.GetHeadPosition(); p; list.GetNextPosition(p)) {
                const CTavMetadataItem& item = list.GetAt(p);
                if (item.GetTagId() >> 24 != 1 && item.HasValue())
                    shown.push_back(std::to_string(item.GetTagId()) + " " + item.GetKey().str() + " " +
                                    m_library.FormatTagValue(item.GetTagId(), item.GetValue()).str());
            }
            return shown;
        };
        const std::vector<std::string> withoutPictures = read();
        std::vector<std::string> readWhole;
        {
            korvi_test::ScopedOverride<DWORD> plan(CTavMemFileIo::s_planAbove, 0xFFFFFFFF);
            readWhole = read();
        }
        EXPECT_FALSE(readWhole.empty());
        EXPECT_EQ(withoutPictures, readWhole);
        if (!c.shown)
            continue;
        const std::string prefix = std::to_string(c.id) + " ";
        auto item = std::find_if(withoutPictures.begin(), withoutPictures.end(),
                                 [&prefix](const std::string& text) { return text.compare(0, prefix.size(), prefix) == 0; });
        ASSERT_NE(item, withoutPictures.end());
        EXPECT_NE(item->find(c.shown), std::string::npos) << *item;
        if (c.id == 0x0201010E) {
            EXPECT_NE(item->find("END"), std::string::npos) << "all 711 characters";
        }
    }
}

// A value keeps the first elements of what the file holds, enough for any text shown, and says
// that there was more; nothing grows with the size of the value in the file.
TEST_F(ImageTest, ValuesKeepABoundedPartOfWhatTheFileHolds)
{
    using image_test::TiffEntry;
    std::vector<BYTE> bytes(150000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i);
    std::vector<BYTE> shorts(2 * 10000, 1);
    std::vector<BYTE> text(100000, 'a');
    text.back() = 0;
    const DWORD kUnknownBytes = 0x02019999;
    const DWORD kUnknownShorts = 0x02019998;
    const DWORD kDescription = 0x0201010E;
    const DWORD kLayers = 0x0201935C;
    CTavImagePtr image = OpenAndRead(image_test::TiffWithEntries({
        {0x9999, 7, static_cast<DWORD>(bytes.size()), bytes},
        {0x935C, 7, static_cast<DWORD>(bytes.size()), bytes},
        {0x9998, 3, 10000, shorts},
        {0x010E, 2, static_cast<DWORD>(text.size()), text},
    }), "values.tif");
    const CTavMetadata& list = *image->GetMetadata();

    struct Case {
        DWORD id;
        int count;
        const char* shown;  // the start of the display text
    } cases[] = {
        {kUnknownBytes, kTavMaxKeptElements, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
        {kLayers, kTavMaxKeptElements, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16"},
        {kUnknownShorts, kTavMaxKeptElements, "257 257 257 257"},
        {kDescription, kTavMaxKeptTextLength, "aaaa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::hex);
        SCOPED_TRACE(c.id);
        CTavVarPtr value = list.GetValue(c.id);
        ASSERT_TRUE(value.IsNotNull());
        EXPECT_EQ(value->GetCount(), c.count);
        EXPECT_TRUE(value->IsTruncated());
        CString shown = m_library.FormatTagValue(c.id, value);
        EXPECT_EQ(shown.Left(static_cast<int>(strlen(c.shown))), c.shown);
        EXPECT_EQ(shown.Right(4), " ...") << "all it keeps, and the mark that there was more";
        EXPECT_LE(shown.GetLength(), kTavMaxKeptTextLength + 4);
        CString all;
        ASSERT_TRUE(value->ToString(all, 0));
        EXPECT_EQ(all.Right(4), " ...");
        std::vector<BYTE> back(static_cast<size_t>(value->GetByteSize()) + 8);
        EXPECT_FALSE(value->ToBytes(back.data(), back.size(), TavLittleEndian));
    }
}

// A value cut at what it keeps shows the elements it keeps as the whole value would show them
// (tags the registry does not define: the dependency's printer), then " ...".
TEST_F(ImageTest, CutValuesShowTheirElementsAsTheWholeValueWould)
{
    // Appends a number of width bytes, little endian.
    auto put = [](std::vector<BYTE>& data, DWORD number, int width) {
        for (int b = 0; b < width; ++b)
            data.push_back(static_cast<BYTE>(number >> (8 * b)));
    };
    struct Type {
        const char* what;
        WORD type;
        std::function<void(std::vector<BYTE>&, int)> append;  // element i
        std::function<std::string(int)> text;                  // its text
    };
    const Type types[] = {
        {"bytes", 1, [&](std::vector<BYTE>& d, int i) { put(d, i % 256, 1); },
         [](int i) { return std::to_string(i % 256); }},
        {"undefined", 7, [&](std::vector<BYTE>& d, int i) { put(d, i % 256, 1); },
         [](int i) { return std::to_string(i % 256); }},
        {"shorts", 3, [&](std::vector<BYTE>& d, int i) { put(d, i * 3, 2); }, [](int i) { return std::to_string(i * 3); }},
        {"signed shorts", 8, [&](std::vector<BYTE>& d, int i) { put(d, static_cast<DWORD>(-i), 2); },
         [](int i) { return std::to_string(-i); }},
        {"longs", 4, [&](std::vector<BYTE>& d, int i) { put(d, i * 70000, 4); },
         [](int i) { return std::to_string(i * 70000); }},
        {"rationals", 5,
         [&](std::vector<BYTE>& d, int i) {
             put(d, i + 1, 4);
             put(d, 3, 4);
         },
         [](int i) { return std::to_string(i + 1) + "/3"; }},
        {"floats", 11,
         [&](std::vector<BYTE>& d, int i) {
             float f = i + 0.5f;
             DWORD bits;
             memcpy(&bits, &f, sizeof bits);
             put(d, bits, 4);
         },
         [](int i) { return std::to_string(i) + ".5"; }},
    };
    const DWORD kUnknown = 0x02019999;
    for (const Type& type : types) {
        for (int count : {kTavMaxKeptElements, kTavMaxKeptElements + 1}) {
            SCOPED_TRACE(std::string(type.what) + ", " + std::to_string(count));
            std::vector<BYTE> data;
            for (int i = 0; i < count; ++i)
                type.append(data, i);
            CTavImagePtr image = OpenAndRead(
                image_test::TiffWithEntries({{0x9999, type.type, static_cast<DWORD>(count), data}}),
                ("cut" + std::to_string(type.type) + "-" + std::to_string(count) + ".tif").c_str());
            CTavVarPtr value = image->GetMetadata()->GetValue(kUnknown);
            ASSERT_TRUE(value.IsNotNull());
            std::string expected;
            for (int i = 0; i < std::min(count, kTavMaxKeptElements); ++i)
                expected += (i ? " " : "") + type.text(i);
            if (count > kTavMaxKeptElements)
                expected += " ...";
            EXPECT_EQ(value->IsTruncated(), count > kTavMaxKeptElements);
            EXPECT_EQ(m_library.FormatTagValue(kUnknown, value).str(), expected);
        }
    }
}

// XMP keeps whole items: an array up to kTavMaxKeptElements of them, an array the registry
// does not define (one text of the dependency's text form) the same, a single text up to
// kTavMaxKeptTextLength characters; each shows " ..." once after what it keeps.
TEST_F(ImageTest, CutXmpValuesKeepWholeItems)
{
    auto words = [](int from, int to, const char* separator) {
        std::string text;
        for (int i = from; i < to; ++i)
            text += (i > from ? separator : "") + ("word" + std::to_string(i));
        return text;
    };
    const std::string longText(100000, 'a');
    const std::string kept(kTavMaxKeptTextLength, 'a');
    struct Case {
        const char* what;
        std::string properties;
        const char* key;
        std::string shown;
        int count;  // of the value: items of an array, characters of a text
        bool cut;
    };
    const Case cases[] = {
        {"an array", "<dc:subject><rdf:Bag>" + Repeated(5000, "<rdf:li>word%d</rdf:li>") + "</rdf:Bag></dc:subject>",
         "subject", words(0, 256, "; ") + " ...", kTavMaxKeptElements, true},
        {"an array of no definition",
         "<k:list><rdf:Bag>" + Repeated(5000, "<rdf:li>word%d</rdf:li>") + "</rdf:Bag></k:list>", "list",
         words(0, 256, ", ") + " ...", static_cast<int>(words(0, 256, ", ").size()), true},
        {"an array of no definition within the bound",
         "<k:list><rdf:Bag>" + Repeated(256, "<rdf:li>word%d</rdf:li>") + "</rdf:Bag></k:list>", "list",
         words(0, 256, ", "), static_cast<int>(words(0, 256, ", ").size()), false},
        {"a text", "<dc:source>" + longText + "</dc:source>", "source", kept + " ...", kTavMaxKeptTextLength, true},
        {"a text where an array belongs", "<dc:subject>" + longText + "</dc:subject>", "subject", kept + " ...", 1,
         true},
        {"a text of no definition", "<k:text>" + longText + "</k:text>", "text", kept + " ...",
         kTavMaxKeptTextLength, true},
        {"an item beyond the characters left",
         "<k:list><rdf:Bag><rdf:li>a</rdf:li><rdf:li>b</rdf:li><rdf:li>" + longText + "</rdf:li></rdf:Bag></k:list>",
         "list", "a, b ...", 4, true},
        {"a first item beyond the bound",
         "<dc:subject><rdf:Bag><rdf:li>" + longText + "</rdf:li><rdf:li>b</rdf:li></rdf:Bag></dc:subject>", "subject",
         kept + " ...", 1, true},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTavImagePtr image = OpenAndRead(image_test::TiffWithXmp(image_test::XmpPacket(c.properties, kKorviNamespace)),
                                         ("xmp" + std::to_string(++serial) + ".tif").c_str());
        const CTavMetadataItem* item = FindKey(*image->GetMetadata(), c.key);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetValue()->IsTruncated(), c.cut);
        EXPECT_EQ(item->GetValue()->GetCount(), c.count);
        EXPECT_EQ(m_library.FormatTagValue(item->GetTagId(), item->GetValue()).str(), c.shown);
    }
}

// Namespaces a file declares do not outlive its read: a thousand files of new namespaces leave
// the dependency as they found it.
TEST_F(ImageTest, NamespacesAFileDeclaresAreReleasedAfterItsRead)
{
    auto registered = [] {
        Exiv2::Dictionary namespaces;
        Exiv2::XmpProperties::registeredNamespaces(namespaces);
        return namespaces.size();
    };
    OpenAndRead(image_test::PlainJpeg());
    const size_t before = registered();
    for (int file = 0; file < 3; ++file) {
        std::string declared;
        std::string properties;
        for (int i = 0; i < 50; ++i) {
            declared += " xmlns:n" + std::to_string(i) + "=\"http://example.org/korvi/" + std::to_string(file) + "/" +
                        std::to_string(i) + "/\"";
            properties += "<n" + std::to_string(i) + ":p>v</n" + std::to_string(i) + ":p>";
        }
        CTavImagePtr image = OpenAndRead(image_test::TiffWithXmp(image_test::XmpPacket(properties, declared)),
                                         ("namespaces" + std::to_string(file) + ".tif").c_str());
        EXPECT_NE(FindKey(*image->GetMetadata(), "p"), nullptr) << "the properties were read";
        EXPECT_EQ(registered(), before);
    }
    // The dependency's own namespaces still serve.
    CTavImagePtr image = Read([](Exiv2::Image& file) { file.xmpData()["Xmp.dc.title"] = "Title"; });
    EXPECT_NE(FindKey(*image->GetMetadata(), "title"), nullptr);
}
