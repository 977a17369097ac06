// Damaged copies of small files, crafted and real: every truncation and a fixed set of byte
// changes, each in a block of exactly its size, through the file checks and the decoders (whole and
// reduced). Nothing may fault, which the sanitizers see; each answer is a yes, or a no with a reason.
#include <sanitizer/common_interface_defs.h>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "metadata/image/crafted_files.h"
#include "metadata/image/image_fixtures.h"
#include "platform/imaging/crafted_pictures.h"
#include "platform/imaging/fixtures.h"
#include "sanitized_support.h"

using namespace imaging_test;

namespace {

struct Source {
    std::string name;
    std::function<std::vector<uint8_t>()> make;
    // A real sample, skipped when absent.
    bool sample = false;
    // Whether its bytes are changed too, besides cut. The crafted pictures are only cut: changed,
    // they are small pictures like the encoded ones, or pictures at the budget whose every decode
    // takes the sanitizers a second.
    bool changed = true;
};

std::vector<uint8_t> Bytes(const std::vector<BYTE>& bytes) { return std::vector<uint8_t>(bytes.begin(), bytes.end()); }

Rgb Gradient(uint32_t x, uint32_t y) { return {uint8_t(x * 6), uint8_t(y * 9), uint8_t((x + y) * 3)}; }

std::vector<Source> Sources()
{
    std::vector<Source> sources;
    for (const image_test::CraftedFile& file : image_test::CraftedFiles())
        sources.push_back({std::string("crafted_") + file.name, [&file] { return Bytes(file.make()); }});
    for (const CraftedPicture& picture : CraftedPictures())
        sources.push_back({std::string("crafted_") + picture.what, picture.make, false, false});

    const struct {
        const char* name;
        JpegKind kind;
    } jpegs[] = {{"baseline", JpegKind::Baseline},
                 {"progressive", JpegKind::Progressive},
                 {"grey", JpegKind::Grayscale},
                 {"cmyk", JpegKind::AdobeCmyk},
                 {"arithmetic", JpegKind::Arithmetic},
                 {"arithmetic_progressive", JpegKind::ArithmeticProgressive}};
    for (const auto& jpeg : jpegs)
        sources.push_back(
            {std::string("jpeg_") + jpeg.name, [kind = jpeg.kind] { return EncodeJpeg(40, 24, Gradient, kind); }});
    const struct {
        const char* name;
        TiffKind kind;
    } tiffs[] = {{"rgb", TiffKind::Rgb},     {"lzw", TiffKind::RgbLzw}, {"one_strip", TiffKind::RgbOneStrip},
                 {"tiled", TiffKind::RgbTiled}, {"grey", TiffKind::Gray},  {"fax", TiffKind::Fax},
                 {"bilevel", TiffKind::Bilevel}};
    for (const auto& tiff : tiffs)
        sources.push_back(
            {std::string("tiff_") + tiff.name, [kind = tiff.kind] { return EncodeTiff(40, 24, Gradient, kind); }});
    sources.push_back({"tiff_turned", [] { return EncodeTiff(40, 24, Gradient, TiffKind::Rgb, 6); }});
    for (bool sub : {false, true})
        sources.push_back({sub ? "tiff_reduced_copy_below" : "tiff_reduced_copy_after", [sub] {
                               return EncodeTiffWithReducedCopy(64, 48, Gradient, 16, 12, Gradient, sub);
                           }});
    sources.push_back({"tiff_hand_made", [] { return HandMadeTiff(32, 24, 32 * 24); }});
    for (int bits : {8, 24, 32})
        sources.push_back({"bmp_" + std::to_string(bits), [bits] { return EncodeBmp(40, 24, Gradient, bits); }});
    sources.push_back({"bmp_top_down", [] { return EncodeBmp(40, 24, Gradient, 24, true); }});
    sources.push_back({"jpeg_with_exif_thumbnail", [] {
                           auto more = [](Exiv2::Image& image) {
                               image.xmpData()["Xmp.dc.subject"] = "Korvi";
                               image.iptcData()["Iptc.Application2.Caption"] = "A caption";
                           };
                           return Bytes(image_test::JpegWithExifThumbnail(image_test::PlainJpeg(16, 12), more));
                       }});

    for (const char* name : {"exiv2_mini9.tif", "exiftool_ExifTool.tif", "exiftool_Casio2.jpg", "exiv2_exiv2-empty.jpg",
                             "exiftool_XMP.jpg", "exiftool_CanonRaw.crw", "exiftool_Nikon.nef", "exiftool_DNG.dng",
                             "mei_photoshop-8x12-rgb24-all-metadata.png"})
        sources.push_back({std::string("sample_") + name, [name] { return sanitized::Sample(name); }, true});
    return sources;
}

const std::vector<Source>& AllSources()
{
    static const std::vector<Source> sources = Sources();
    return sources;
}

// Every truncation of a file up to kEveryCutUpTo bytes; of a larger one, every truncation of its
// first KiB and cuts spread over the rest. The bytes looked at in all stay within kBudget.
const size_t kEveryCutUpTo = 16 << 10;
const size_t kBudget = size_t(16) << 20;

std::vector<size_t> Cuts(size_t size)
{
    std::vector<size_t> cuts;
    const size_t every = size <= kEveryCutUpTo ? size : 1024;
    for (size_t cut = 1; cut < every; ++cut)
        cuts.push_back(cut);
    if (every < size) {
        const size_t spread = std::max<size_t>(1, std::min<size_t>(256, kBudget / size));
        for (size_t i = 0; i < spread; ++i)
            cuts.push_back(every + (size - every) * i / spread);
    }
    return cuts;
}

struct Change {
    size_t at;
    uint8_t value;
};

// Each of the first 256 bytes (headers, directories, segment lengths) set to 0 and to 0xFF and with
// its highest bit turned; then 256 copies with one to four bytes anywhere set by a fixed generator.
// A large file gets an even share of them, within the budget.
std::vector<std::vector<Change>> Changes(const std::vector<uint8_t>& bytes)
{
    std::vector<std::vector<Change>> changes;
    for (size_t at = 0; at < std::min<size_t>(bytes.size(), 256); ++at) {
        for (uint8_t value : {uint8_t(0), uint8_t(0xFF), uint8_t(bytes[at] ^ 0x80)})
            if (value != bytes[at])
                changes.push_back({{at, value}});
    }
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int round = 0; round < 256; ++round) {
        std::vector<Change> change;
        for (uint32_t hits = 1 + next() % 4; hits > 0; --hits)
            change.push_back({next() % bytes.size(), static_cast<uint8_t>(next() >> 24)});
        changes.push_back(change);
    }
    const size_t keep = std::max<size_t>(1, std::min(changes.size(), kBudget / bytes.size()));
    std::vector<std::vector<Change>> kept;
    for (size_t i = 0; i < keep; ++i)
        kept.push_back(changes[i * changes.size() / keep]);
    return kept;
}

// What the sanitizers' report says of the damage it came from.
char g_damage[256];

void SayDamage() { std::fprintf(stderr, "While reading %s\n", g_damage); }

void ExpectAnswers(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> checked = bytes;
    const TAVLib::CTavPreparation answer = sanitized::FileChecks(checked);
    EXPECT_TRUE(!answer.refusal || *answer.refusal) << "the file checks refuse without a reason";
    EXPECT_TRUE(!answer.xmpLeftOut || *answer.xmpLeftOut) << "XMP left out without a reason";
    ximage_detail::DecodeRequest reduced;
    reduced.keepSide = kCraftedKeepSide;
    for (const ximage_detail::DecodeRequest& request : {ximage_detail::DecodeRequest(), reduced}) {
        const char* reason = nullptr;
        EXPECT_TRUE(sanitized::DecodesOrRefuses(bytes, request, &reason));
    }
}

}  // namespace

class DamagedFiles : public ::testing::TestWithParam<size_t> {};

TEST_P(DamagedFiles, AreRefusedOrReadAndNothingFaults)
{
    const Source& source = AllSources()[GetParam()];
    const std::vector<uint8_t> whole = source.make();
    if (source.sample && whole.empty())
        GTEST_SKIP() << "sample images not found (../shared/samples or KORVI_SAMPLES)";
    ASSERT_FALSE(whole.empty());
    if (whole.size() > kBudget)
        GTEST_SKIP() << "larger than the bytes its damaged copies may take in all";
    __sanitizer_set_death_callback(SayDamage);

    for (size_t cut : Cuts(whole.size())) {
        std::snprintf(g_damage, sizeof g_damage, "%s cut to %zu bytes", source.name.c_str(), cut);
        SCOPED_TRACE(g_damage);
        ExpectAnswers(std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
    for (const std::vector<Change>& change : source.changed ? Changes(whole) : std::vector<std::vector<Change>>()) {
        std::vector<uint8_t> bytes = whole;
        int written = std::snprintf(g_damage, sizeof g_damage, "%s with", source.name.c_str());
        for (const Change& c : change) {
            bytes[c.at] = c.value;
            written += std::snprintf(g_damage + written, sizeof g_damage - std::min<size_t>(written, sizeof g_damage),
                                     " byte %zu set to 0x%02X", c.at, c.value);
        }
        SCOPED_TRACE(g_damage);
        ExpectAnswers(bytes);
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, DamagedFiles, ::testing::Range<size_t>(0, AllSources().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return sanitized::CaseName(AllSources()[info.param].name);
                         });

// Any collection of files through the same preparation and decoders: every file of the folder the
// environment variable KORVI_CORPUS names, as it is.
TEST(Corpus, EveryFileIsPreparedAndDecodedOrRefusedAndNothingFaults)
{
    const char* folder = std::getenv("KORVI_CORPUS");
    if (!folder || !*folder)
        GTEST_SKIP() << "KORVI_CORPUS names no folder";
    __sanitizer_set_death_callback(SayDamage);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << folder << " holds no files";
    for (const std::filesystem::path& path : files) {
        std::snprintf(g_damage, sizeof g_damage, "%s", path.c_str());
        SCOPED_TRACE(g_damage);
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.empty())
            continue;
        ExpectAnswers(bytes);
    }
}
