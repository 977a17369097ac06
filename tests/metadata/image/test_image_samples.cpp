// Regression over the real camera files of the samples folder, as its manifest describes them:
// what the dependency reads opens and is listed in order, thumbnails are there where the files
// have one, and damaged files fail cleanly. Skipped when the folder is absent.
#include "metadata/image/tav_dependency.h"
#include "metadata/image/tav_image.h"
#include "metadata/image/tav_io.h"
#include "metadata/registry/defs/exif_directories.h"
#include "metadata/registry/tav_library.h"
#include "metadata/values/tav_values.h"
#include "platform/imaging/jpeg_markers.h"

#include "image_fixtures.h"
#include "support/child_process.h"
#include "support/gtest.h"
#include "support/samples.h"
#include "support/scoped_override.h"
#include "support/temp_folder.h"

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using namespace TAVLib;
using korvi_test::ReadWholeFile;

namespace {

const DWORD kFNumber = 0x0202829D;
const DWORD kAperture = 0x02029202;

struct Sample {
    std::string name;  // UTF-8, as the manifest has it
    int exif = 0;
    int iptc = 0;
    int xmp = 0;
    bool thumbnail = false;
    bool readable = false;
    std::string path;
};

// The manifest is UTF-8; the library opens paths in the active code page. A name that code
// page cannot spell is opened by its short (8.3) form. Empty when the file cannot be named,
// as when the locale does not let the system see the name as it is.
std::string OpenablePath(const std::string& utf8Name)
{
    std::string folder = korvi_test::SamplesDir() + "\\";
    std::string whole = folder + utf8Name;
    int size = MultiByteToWideChar(CP_UTF8, 0, whole.c_str(), -1, nullptr, 0);
    std::vector<WCHAR> wide(static_cast<size_t>(size > 0 ? size : 1));
    MultiByteToWideChar(CP_UTF8, 0, whole.c_str(), -1, wide.data(), size);
    if (GetFileAttributesW(wide.data()) == INVALID_FILE_ATTRIBUTES)
        return std::string();
    BOOL lossy = FALSE;
    int ansiSize = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), -1, nullptr, 0, nullptr, &lossy);
    std::vector<char> ansi(static_cast<size_t>(ansiSize > 0 ? ansiSize : 1));
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), -1, ansi.data(), ansiSize, nullptr, &lossy);
    if (!lossy)
        return ansi.data();
    WCHAR shortPath[MAX_PATH];
    if (!GetShortPathNameW(wide.data(), shortPath, MAX_PATH))
        return std::string();
    WideCharToMultiByte(CP_ACP, 0, shortPath, -1, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
    return ansi.data();
}

int Number(const std::string& field)
{
    return field.empty() ? 0 : std::atoi(field.c_str());
}

// Columns: file, ending, size, origin, path, license, make and model, EXIF datums, maker-note
// datums, maker-note groups, IPTC, XMP, EXIF thumbnail, whether the dependency reads it, notes.
std::vector<Sample> LoadManifest()
{
    std::vector<Sample> samples;
    std::istringstream lines(ReadWholeFile(korvi_test::SamplePath("MANIFEST.tsv")));
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::string field;
        std::istringstream columns(line);
        while (std::getline(columns, field, '\t'))
            fields.push_back(field);
        if (fields.size() < 14)
            continue;
        Sample s;
        s.name = fields[0];
        s.exif = Number(fields[7]);
        s.iptc = Number(fields[10]);
        s.xmp = Number(fields[11]);
        s.thumbnail = fields[12] == "yes";
        s.readable = fields[13] == "yes";
        s.path = OpenablePath(s.name);
        if (s.path.empty())
            std::printf("note: %s cannot be named in this locale (LANG is no UTF-8 locale the "
                        "system has); it is left out\n", s.name.c_str());
        else
            samples.push_back(s);
    }
    return samples;
}

class SampleImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        KORVI_REQUIRE_SAMPLES();
        m_samples = LoadManifest();
        ASSERT_GT(m_samples.size(), 50u) << "MANIFEST.tsv";
    }

    // A sample opened and read as the program does; null, with a failure, when it does not
    // open or read.
    CTavImagePtr OpenAndRead(const Sample& sample)
    {
        HRESULT read = S_OK;
        CTavImagePtr image = m_library.ReadImage(sample.path.c_str(), nullptr, &read);
        EXPECT_TRUE(image.IsNotNull()) << sample.name;
        if (image && read != S_OK) {
            ADD_FAILURE() << sample.name << " does not read: " << image->GetReadError().GetString();
            image.Release();
        }
        return image;
    }

    // check(sample, image) for every sample the dependency reads, opened and read.
    template <class Check>
    void ForEachReadableSample(Check check)
    {
        for (const Sample& s : m_samples) {
            if (!s.readable)
                continue;
            SCOPED_TRACE(s.name);
            if (CTavImagePtr image = OpenAndRead(s))
                check(s, *image);
        }
    }

    // The sample of that name in the manifest; null, with a failure, when there is none.
    const Sample* FindSample(const char* name) const
    {
        for (const Sample& s : m_samples)
            if (s.name == name)
                return &s;
        ADD_FAILURE() << name << " is not in the manifest";
        return nullptr;
    }

    CTavLibrary m_library;
    std::vector<Sample> m_samples;
};

int CountGroup(const CTavMetadata& list, WORD group)
{
    int count = 0;
    for (POSITION p = list.GetHeadPosition(group); p; list.GetNextPosition(p, group))
        ++count;
    return count;
}

// What the dependency itself reads from a file (it is asked directly, as its own printer does).
struct DependencyCounts {
    int exif = 0;
    int exifEmpty = 0;
    int iptcDefined = 0;     // datasets the registry defines
    int xmp = 0;
};

DependencyCounts CountWithDependency(const Sample& sample, const CTavLibrary& library)
{
    DependencyCounts counts;
    std::string bytes = ReadWholeFile(sample.path);
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size()));
    image->readMetadata();
    for (const Exiv2::Exifdatum& datum : image->exifData()) {
        ++counts.exif;
        if (datum.size() == 0)
            ++counts.exifEmpty;
    }
    for (const Exiv2::Iptcdatum& datum : image->iptcData())
        if (datum.size() > 0 && library.FindNodeById(MakeTagId(kIptcGroup, datum.record(), datum.tag())))
            ++counts.iptcDefined;
    counts.xmp = static_cast<int>(image->xmpData().count());
    return counts;
}

}  // namespace

TEST_F(SampleImages, WhatTheDependencyReadsOpensAndTheRestFailsCleanly)
{
    // Each file is read from a copy of its own: other tests may hold the samples meanwhile,
    // and the copy shows that nothing stays open once the image is released.
    korvi_test::TempFolder folder;
    for (const Sample& s : m_samples) {
        SCOPED_TRACE(s.name);
        std::string bytes = ReadWholeFile(s.path);
        std::string copy = folder.AddFile("sample" + s.name.substr(s.name.rfind('.')), bytes);
        CTavImagePtr image = m_library.OpenImage(copy.c_str());
        if (s.readable) {
            ASSERT_TRUE(image.IsNotNull());
            EXPECT_EQ(image->ReadMetadata(), S_OK);
            ASSERT_TRUE(image->GetMetadata().IsNotNull());
        } else if (image) {
            // Recognised but not parsed: the file's own items only.
            EXPECT_EQ(image->ReadMetadata(), META_E_READ_FAILED);
            ASSERT_TRUE(image->GetMetadata().IsNotNull());
            EXPECT_EQ(image->GetMetadata()->GetCount(), 8);
        }
        image.Release();
        EXPECT_TRUE(korvi_test::IsFileFree(copy));
        EXPECT_TRUE(DeleteFileA(copy.c_str()));
    }
}

TEST_F(SampleImages, ListOrderAndCounts)
{
    ForEachReadableSample([&](const Sample& s, CTavImage& image) {
        const CTavMetadata& list = *image.GetMetadata();

        // 8 file items first, then groups in order with the derived Aperture closing the EXIF.
        std::vector<DWORD> ids;
        for (POSITION p = list.GetHeadPosition(); p; list.GetNextPosition(p))
            ids.push_back(list.GetAt(p).GetTagId());
        ASSERT_GE(ids.size(), 8u);
        for (DWORD i = 0; i < 8; ++i)
            EXPECT_EQ(ids[i], 0x01010001 + i);
        int lastGroup = kFileGroup;
        for (size_t i = 8; i < ids.size(); ++i) {
            int group = PropertyGroupOfId(ids[i]);
            if (ids[i] == 0)
                group = kXmpGroup;  // XMP of a schema the library does not know
            EXPECT_GE(group, lastGroup) << i;
            lastGroup = group;
        }

        // Every datum the dependency reads is listed, unless it holds nothing.
        DependencyCounts dependency = CountWithDependency(s, m_library);
        int exif = CountGroup(list, 2);
        if (list.FindItem(kAperture) && ids[8 + static_cast<size_t>(exif) - 1] == kAperture &&
            !list.FindItem(kAperture, list.FindItem(kAperture)))
            --exif;
        EXPECT_EQ(exif, dependency.exif - dependency.exifEmpty);
        EXPECT_GE(exif, s.exif - dependency.exifEmpty);  // the manifest counts named tags only
        EXPECT_EQ(CountGroup(list, 3), dependency.iptcDefined);
        EXPECT_LE(dependency.iptcDefined, s.iptc);

        // Every XMP property is listed, those of unknown schemas with tag id 0.
        int xmp = 0;
        for (POSITION p = list.GetHeadPosition(); p; list.GetNextPosition(p))
            if (!list.GetAt(p).GetKey().IsEmpty())
                ++xmp;
        EXPECT_EQ(xmp, dependency.xmp);
        EXPECT_EQ(xmp, s.xmp);
    });
}

// Some samples the manifest marks hold a placeholder where the picture was (stripped test
// files), keep their thumbnail outside the EXIF data (Photoshop image resources), or have a
// whole page in the thumbnail's directory, which the imaging kit refuses to decode whole.
bool HasExifThumbnailPicture(const Sample& sample)
{
    std::string bytes = ReadWholeFile(sample.path);
    Exiv2::Image::AutoPtr image =
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size()));
    image->readMetadata();
    Exiv2::ExifThumbC thumbnail(image->exifData());
    Exiv2::DataBuf data = thumbnail.copy();
    std::string extension = thumbnail.extension();
    if (data.size_ < 64)
        return false;
    if (extension == ".jpg")
        return data.pData_[0] == jpeg_marker::kPrefix && data.pData_[1] == jpeg_marker::kSoi;
    const Exiv2::ExifData& exif = image->exifData();
    Exiv2::ExifData::const_iterator width = exif.findKey(Exiv2::ExifKey("Exif.Thumbnail.ImageWidth"));
    Exiv2::ExifData::const_iterator height = exif.findKey(Exiv2::ExifKey("Exif.Thumbnail.ImageLength"));
    return extension == ".tif" && width != exif.end() && height != exif.end() &&
           width->toLong() <= 1024 && height->toLong() <= 1024;
}

TEST_F(SampleImages, ThumbnailsWhereTheFilesHaveOne)
{
    int decoded = 0;
    ForEachReadableSample([&](const Sample& s, CTavImage& image) {
        CTavThumbnailPtr thumbnail = image.GetThumbnail();
        EXPECT_EQ(thumbnail.IsNotNull(), s.thumbnail && HasExifThumbnailPicture(s));
        if (thumbnail) {
            EXPECT_GT(thumbnail->GetWidth(), 0u);
            EXPECT_LE(thumbnail->GetWidth(), 1024u);
            ++decoded;
        }
    });
    EXPECT_GE(decoded, 20);
}

TEST_F(SampleImages, DerivedApertureFromTheFNumber)
{
    int derived = 0;
    ForEachReadableSample([&](const Sample&, CTavImage& image) {
        const CTavMetadata& list = *image.GetMetadata();
        POSITION fNumber = list.FindItem(kFNumber);
        POSITION aperture = list.FindItem(kAperture);
        if (!fNumber || !aperture || list.FindItem(kAperture, aperture))
            return;
        // Derived when it comes after the FNumber at the end of the EXIF items.
        POSITION next = aperture;
        list.GetNextPosition(next);
        if (next && PropertyGroupOfId(list.GetAt(next).GetTagId()) == kExifGroup)
            return;
        CTavVarPtr f = list.GetAt(fNumber).GetValue();
        if (!f->IsExactClass(TAV_RUNTIME_CLASS(CTavVarRational)))
            return;
        double fValue = static_cast<CTavVarRational*>(f.Get())->GetRational(0).ToDouble();
        CTavRational a = static_cast<CTavVarRational*>(list.GetAt(aperture).GetValue().Get())->GetRational(0);
        EXPECT_EQ(a.m_denominator, 10u);
        EXPECT_NEAR(a.m_numerator / 10.0, 2 * std::log2(fValue), 0.051);
        ++derived;
    });
    EXPECT_GT(derived, 5);
}

TEST_F(SampleImages, FurtherDirectoriesShowWithTheDependencysNames)
{
    const Sample* canon = FindSample("exiv2_exiv2-canon-eos-20d.jpg");
    ASSERT_NE(canon, nullptr);
    CTavImagePtr image = OpenAndRead(*canon);
    ASSERT_TRUE(image.IsNotNull());
    const CTavMetadata& list = *image->GetMetadata();

    int directory = DirectoryOfExiv2Group("CanonFi");
    ASSERT_GT(directory, kLastExifDirectory);
    WORD container = static_cast<WORD>(0x0200 | directory);
    POSITION p = list.GetHeadPosition(container);
    ASSERT_NE(p, nullptr);
    // The container exists in the registry now, named after the dependency's group, empty.
    CTagsRegNode* node = m_library.FindNodeById(container);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->GetName(), "CanonFi");
    EXPECT_EQ(m_library.GetRegistry().GetTagIdFromPath("/Exif/CanonFi"), container);
    int count = 0;
    int titled = 0;
    for (; p; list.GetNextPosition(p, container), ++count) {
        const CTavMetadataItem& item = list.GetAt(p);
        std::string label = Exiv2::ExifKey(static_cast<uint16_t>(item.GetTagId() & 0xFFFF), "CanonFi").tagLabel();
        if (!label.empty()) {
            EXPECT_EQ(m_library.GetTagTitle(item.GetTagId()), CString(label));
            ++titled;
        }
        EXPECT_FALSE(m_library.FormatTagValue(item.GetTagId(), item.GetValue()).IsEmpty());
    }
    EXPECT_GT(count, 10);
    EXPECT_GT(titled, 5);

    // The dependency's printer speaks for them, with the file's other tags at hand: FileNumber
    // as it prints it for this camera model ("766-6688", where alone it prints "(2146202)").
    CString printed;
    for (p = list.GetHeadPosition(container); p; list.GetNextPosition(p, container))
        if (list.GetAt(p).GetTagId() == (static_cast<DWORD>(container) << 16 | 0x0001))
            printed = m_library.FormatTagValue(list.GetAt(p).GetTagId(), list.GetAt(p).GetValue());
    std::string bytes = ReadWholeFile(canon->path);
    Exiv2::Image::AutoPtr dep = Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()),
                                                          static_cast<long>(bytes.size()));
    dep->readMetadata();
    Exiv2::ExifData::const_iterator fileNumber = dep->exifData().findKey(Exiv2::ExifKey("Exif.CanonFi.0x0001"));
    ASSERT_NE(fileNumber, dep->exifData().end());
    EXPECT_EQ(printed, CString(fileNumber->print(&dep->exifData())));
    EXPECT_STREQ(printed, "766-6688");
}

// Texts of real files as the dependency's own printer shows them: numbers in a type other than
// the registry's, signed shorts and tags whose printer consults the file's other tags, UTF-8
// IPTC, a user comment of no character code (its first line).
TEST_F(SampleImages, DisplayTextsOfRealFiles)
{
    auto exif = [](const char* group, DWORD number) {
        return MakeTagId(kExifGroup, DirectoryOfExiv2Group(group), number);
    };
    struct Case {
        const char* file;
        DWORD id;
        const char* text;
    };
    const Case cases[] = {
        {"exiv2_imagemagick.png", 0x02029201, "1/4 s"},
        {"exiv2_imagemagick.png", 0x02029204, "0.3 EV"},
        {"exiv2_exiv2-bug1026.jpg", exif("NikonWt", 0x0000), "UTC +01:00"},
        {"exifr_canon-dslr.jpg", exif("CanonFi", 0x0014), "1.82 m"},
        {"exifr_canon-dslr.jpg", exif("CanonFi", 0x0015), "1.13 m"},
        {"mei_Olympus PEN E-P3.jpg", exif("OlympusCs", 0x050F), "Normal, User-Selected"},
        {"mei_Olympus PEN E-P3.jpg", exif("OlympusCs", 0x0527), "Standard"},
        {"exiftool_Nikon.nef", exif("NikonAf", 0x0002), "Center"},
        {"exiftool_Nikon.nef", exif("NikonLd2", 0x000B), "Nikon AF-S DX Zoom-Nikkor 18-70mm f/3.5-4.5G IF-ED"},
        {"exiv2_exiv2-bug884a.jpg", exif("Pentax", 0x003F), "Tamron SP AF 17-50mm F2.8 XR Di II"},
        {"exiv2_Reagan.jpg", 0x03020050, "Photographer\xEDs Mate 3rd Class ("},
        {"exiv2_ReaganSmallPng.png", 0x02029286, "040621-N-6536T-062"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Sample* sample = FindSample(c.file);
        ASSERT_NE(sample, nullptr);
        CTavImagePtr image = OpenAndRead(*sample);
        ASSERT_TRUE(image.IsNotNull());
        image->Close();
        CTavVarPtr value = image->GetMetadata()->GetValue(c.id);
        ASSERT_TRUE(value.IsNotNull()) << std::hex << c.id;
        CString shown = m_library.FormatTagValue(c.id, value);
        int lineEnd = shown.Find('\n');
        EXPECT_STREQ(c.text, lineEnd < 0 ? shown : shown.Left(lineEnd)) << std::hex << c.id;
    }
}

// A value the file held more of than it keeps shows the start of what the dependency prints for
// the whole datum, in the same notation, then " ...".
TEST_F(SampleImages, CutValuesShowTheStartOfTheWholeValuesText)
{
    int cut = 0;
    ForEachReadableSample([&](const Sample& sample, CTavImage& image) {
        std::string bytes = ReadWholeFile(sample.path);
        Exiv2::Image::AutoPtr dependency = Exiv2::ImageFactory::open(
            reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size()));
        dependency->readMetadata();
        const Exiv2::ExifData& exif = dependency->exifData();
        const CTavMetadata& list = *image.GetMetadata();
        for (const Exiv2::Exifdatum& datum : exif) {
            UINT32 id = MakeTagId(kExifGroup, ExifContainerOf(datum), datum.tag());
            CTavVarPtr value = list.GetValue(id);
            if (!value || !value->IsTruncated() || m_library.FindNodeById(id) ||
                datum.typeId() == Exiv2::asciiString)
                continue;
            SCOPED_TRACE(datum.key());
            std::string shown = m_library.FormatTagValue(id, value).str();
            ASSERT_GT(shown.size(), 4u);
            EXPECT_EQ(shown.substr(shown.size() - 4), " ...");
            std::string whole = datum.print(&exif);
            EXPECT_EQ(whole.compare(0, shown.size() - 4, shown, 0, shown.size() - 4), 0) << shown.substr(0, 80);
            ++cut;
        }
    });
    EXPECT_GT(cut, 30);
}

// No user comment is left to show as raw bytes: the comment class takes every one.
TEST_F(SampleImages, EveryUserCommentIsReadAsAComment)
{
    const DWORD kUserComment = 0x02029286;
    int comments = 0;
    ForEachReadableSample([&](const Sample&, CTavImage& image) {
        const CTavMetadata& list = *image.GetMetadata();
        for (POSITION p = list.FindItem(kUserComment); p; p = list.FindItem(kUserComment, p)) {
            EXPECT_TRUE(list.GetAt(p).GetValue()->IsExactClass(TAV_RUNTIME_CLASS(CTavVarExifComment)));
            ++comments;
        }
    });
    EXPECT_GT(comments, 10);
}

// A file read without its pictures (a TIFF structure's, a Photoshop file's, a PNG's, a JPEG 2000
// file's) gives the same list, texts and thumbnail as the same file read whole: the dependency
// reads nothing of the pictures for the tags.
TEST_F(SampleImages, FilesReadWithoutTheirPicturesReadTheSame)
{
    auto listing = [this](const Sample& sample, bool& thumbnail) {
        std::vector<std::string> lines;
        HRESULT read = S_OK;
        CTavImagePtr image = m_library.ReadImage(sample.path.c_str(), nullptr, &read);
        if (!image)
            return lines;
        lines.push_back("read " + std::to_string(read) + " " + image->GetReadError().str());
        if (CTavMetadataPtr list = image->GetMetadata()) {
            for (POSITION p = list->GetHeadPosition(); p; list->GetNextPosition(p)) {
                const CTavMetadataItem& item = list->GetAt(p);
                char id[16];
                std::snprintf(id, sizeof id, "%08x ", static_cast<unsigned>(item.GetTagId()));
                lines.push_back(id + item.GetKey().str() + " " +
                                m_library.FormatTagValue(item.GetTagId(), item.GetValue()).str());
            }
        }
        thumbnail = image->GetThumbnail().IsNotNull();
        return lines;
    };
    int compared = 0;
    for (const Sample& s : m_samples) {
        const std::string head = ReadWholeFile(s.path).substr(0, 16);
        if (!HasPictureParts(reinterpret_cast<const BYTE*>(head.data()), static_cast<DWORD>(head.size())))
            continue;
        SCOPED_TRACE(s.name);
        bool wholeThumbnail = false;
        bool plannedThumbnail = false;
        std::vector<std::string> whole = listing(s, wholeThumbnail);
        std::vector<std::string> planned;
        {
            korvi_test::ScopedOverride<DWORD> plan(CTavMemFileIo::s_planAbove, 0);
            planned = listing(s, plannedThumbnail);
        }
        // The file's last access time may differ between the two reads.
        auto withoutAccess = [](std::vector<std::string> lines) {
            lines.erase(std::remove_if(lines.begin(), lines.end(),
                                       [](const std::string& line) { return line.compare(0, 8, "01010007") == 0; }),
                        lines.end());
            return lines;
        };
        EXPECT_EQ(withoutAccess(whole), withoutAccess(planned));
        EXPECT_EQ(wholeThumbnail, plannedThumbnail);
        ++compared;
    }
    EXPECT_GE(compared, 25);
}
