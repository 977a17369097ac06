/*
 * Checks CxImage and CxMemFile against pictures the fixtures build in code: decoding JPEG, TIFF
 * and BMP bytes with or without a named format, reduced decodes for thumbnails, refusal of
 * truncated, damaged or oversized files with an exact error text, resampling, and drawing through
 * GDI. The helpers in the unnamed namespace turn CxImage's bottom-up rows into the fixtures'
 * top-down coordinates and compare colours within a tolerance, so lossy and lossless codings share
 * one set of checks. JPEG files are cut or altered at offsets the fixtures' marker helpers find,
 * so each cut lands at a known place in a scan. The GDI tests draw into a DIB section whose bits
 * they read back directly.
 */
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "crafted_pictures.h"
#include "fixtures.h"
#include "platform/imaging/jpeg_markers.h"
#include "platform/imaging/ximage.h"
#include "support/gtest.h"

using namespace imaging_test;
using namespace jpeg_marker;

namespace {

// Pure primaries and white: each channel of a decoded pixel should sit near 0 or 255, so a red
// read where blue was written shows a swapped channel order.
const Rgb kRed = {255, 0, 0};
const Rgb kGreen = {0, 255, 0};
const Rgb kBlue = {0, 0, 255};
const Rgb kWhite = {255, 255, 255};

// Four quadrants: red top left, green top right, blue bottom left, white bottom right.
PixelSource Quadrants(uint32_t width, uint32_t height)
{
    // The split uses integer division: for width 37, columns 0 to 17 are left and 18 to 36 right;
    // for height 21, rows 0 to 9 are top and 10 to 20 bottom.
    return [=](uint32_t x, uint32_t y) {
        bool right = x >= width / 2, bottom = y >= height / 2;
        return bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
    };
}

// With the default CXIMAGE_FORMAT_UNKNOWN CxImage picks the format from the bytes; a named format
// makes it decode only as that format, as DetectsTheFormatOnlyWhenAskedTo checks.
bool Decode(CxImage& image, const std::vector<uint8_t>& bytes, DWORD format = CXIMAGE_FORMAT_UNKNOWN)
{
    return image.Decode(bytes.data(), static_cast<DWORD>(bytes.size()), format);
}

// The pixel at (x, y) counted from the top, as the fixtures count.
Rgb PixelFromTop(const CxImage& image, long x, long y)
{
    // CxImage counts rows from the bottom, so the row is flipped: in a picture 30 high, y 0 from
    // the top is row 29 and y 29 is row 0.
    RGBQUAD q = image.GetPixelColor(x, static_cast<long>(image.GetHeight()) - 1 - y);
    return {q.rgbRed, q.rgbGreen, q.rgbBlue};
}

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance)
{
    // Each uint8_t promotes to int, so the difference is signed and std::abs gives the true
    // distance; each channel is held to the tolerance on its own, not their sum.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    // The channels are streamed as int because a uint8_t would print as a character.
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << ") within " << tolerance;
}

// Checks a pixel well inside each quadrant.
void ExpectQuadrants(const CxImage& image, Rgb topLeft, Rgb topRight, Rgb bottomLeft, Rgb bottomRight, int tolerance)
{
    // Quarter points sit in the middle of each quadrant: for width 37 they are x 9 and 27 against
    // the split at 18, for height 21 y 5 and 15 against the split at 10.
    const long w = image.GetWidth(), h = image.GetHeight();
    EXPECT_TRUE(Near(PixelFromTop(image, w / 4, h / 4), topLeft, tolerance));
    EXPECT_TRUE(Near(PixelFromTop(image, 3 * w / 4, h / 4), topRight, tolerance));
    EXPECT_TRUE(Near(PixelFromTop(image, w / 4, 3 * h / 4), bottomLeft, tolerance));
    EXPECT_TRUE(Near(PixelFromTop(image, 3 * w / 4, 3 * h / 4), bottomRight, tolerance));
    // The corners too: nothing is shifted or flipped at the edges.
    EXPECT_TRUE(Near(PixelFromTop(image, 0, 0), topLeft, tolerance));
    // (w - 1, h - 1) is the bottom right corner in the fixtures' top-down count.
    EXPECT_TRUE(Near(PixelFromTop(image, w - 1, h - 1), bottomRight, tolerance));
}

// A small deterministic generator, so that a failing mutation can be replayed.
struct Lcg {
    // The whole state of the generator; the same seed gives the same sequence on every run.
    uint32_t state;
    // Unsigned arithmetic wraps modulo 2^32, so Next has no overflow to go wrong; the callers take
    // byte values from the top 8 bits with >> 24.
    uint32_t Next() { return state = state * 1664525u + 1013904223u; }
};

}  // namespace

// A buffer of length 0 is not an error; only a missing buffer is, whether from the default
// constructor or a null pointer with a non-zero length.
TEST(CxMemFile, ReportsAnErrorOnlyWithoutABuffer)
{
    const BYTE bytes[] = {1, 2, 3};
    EXPECT_NE(CxMemFile().Error(), 0);
    EXPECT_NE(CxMemFile(nullptr, 10).Error(), 0);
    EXPECT_EQ(CxMemFile(bytes, 0).Error(), 0);
    EXPECT_EQ(CxMemFile(bytes, 3).Error(), 0);
}

TEST(CxMemFile, ReadsAndSeeksWithinItsBytes)
{
    const BYTE bytes[] = {10, 11, 12, 13, 14};
    CxMemFile file(bytes, sizeof(bytes));
    BYTE out[4] = {};
    // Read takes item size then count: 2 items of 2 bytes copy 10, 11, 12, 13 and move the
    // position to 4. With one byte left an item of 2 fits none and gives 0; items of 1 then read
    // the single 14 of the 4 asked for and reach the end.
    EXPECT_EQ(file.Read(out, 2, 2), 2u);
    EXPECT_EQ(out[3], 13);
    EXPECT_EQ(file.Tell(), 4);
    EXPECT_EQ(file.Read(out, 2, 1), 0u) << "no half items";
    EXPECT_EQ(file.Read(out, 1, 4), 1u);
    EXPECT_EQ(out[0], 14);
    EXPECT_TRUE(file.Eof());

    // SEEK_END counts from the size, 5 - 2 is 3; SEEK_CUR then adds 1 to reach 4. A target of 6
    // lies past the 5 bytes and -1 before the start, so both are refused.
    EXPECT_TRUE(file.Seek(-2, SEEK_END));
    EXPECT_EQ(file.Tell(), 3);
    EXPECT_TRUE(file.Seek(1, SEEK_CUR));
    EXPECT_EQ(file.Tell(), 4);
    EXPECT_FALSE(file.Seek(6, SEEK_SET));
    EXPECT_FALSE(file.Seek(-1, SEEK_SET));
    EXPECT_EQ(file.Tell(), 4) << "a refused seek leaves the position";
    EXPECT_EQ(file.Size(), 5);
    EXPECT_EQ(file.GetBuffer(), bytes) << "the bytes are read in place";
}

// A picture never made refuses everything: no size, unknown type, no bitmap, no resample and no
// resource load, each with null arguments.
TEST(CxImage, EmptyUntilAPictureIsMade)
{
    CxImage image;
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 0u);
    EXPECT_EQ(image.GetHeight(), 0u);
    EXPECT_EQ(image.GetType(), DWORD(CXIMAGE_FORMAT_UNKNOWN));
    EXPECT_EQ(image.MakeBitmap(nullptr), nullptr);
    EXPECT_FALSE(image.Resample(10, 10, 2, nullptr));
    EXPECT_FALSE(image.LoadResource(nullptr, CXIMAGE_FORMAT_JPG, nullptr));
}

TEST(CxImage, PixelsCountFromTheBottomRow)
{
    CxImage image;
    ASSERT_NE(image.Create(3, 2, 24), nullptr);
    EXPECT_EQ(image.Create(3, 2, 32), nullptr) << "only 24-bit pictures";
    ASSERT_NE(image.Create(3, 2, 24), nullptr);
    // RGBQUAD's field order is blue, green, red, reserved, which is why the first 255 gives blue.
    image.SetPixelColor(2, 0, RGBQUAD{255, 0, 0, 0});  // blue, bottom right
    // (5, 5) lies outside the 3 x 2 picture; the test asks only that the call returns.
    image.SetPixelColor(5, 5, RGBQUAD{255, 255, 255, 0});
    // From the top, y 1 is row 2 - 1 - 1 = 0, the bottom row where blue was set.
    EXPECT_TRUE(Near(PixelFromTop(image, 2, 1), kBlue, 0));
    EXPECT_TRUE(Near(PixelFromTop(image, 0, 0), {0, 0, 0}, 0));
    // A read outside the picture gives black.
    RGBQUAD outside = image.GetPixelColor(-1, 0);
    EXPECT_EQ(outside.rgbRed + outside.rgbGreen + outside.rgbBlue, 0);
    EXPECT_TRUE(image.Destroy());
    EXPECT_FALSE(image.IsValid());
}

struct JpegCase {
    const char* name;
    JpegKind kind;
};

// gtest calls PrintTo to show a parameter in failure messages; without it a JpegCase would print
// as raw bytes.
void PrintTo(const JpegCase& c, std::ostream* os) { *os << c.name; }

class CxImageJpeg : public ::testing::TestWithParam<JpegCase> {};

TEST_P(CxImageJpeg, DecodesSizeAndColours)
{
    // 50 x 30 is not a whole number of blocks in either direction.
    const JpegKind kind = GetParam().kind;
    CxImage image;
    // The format is named, so the JPEG decoder itself must accept each kind.
    ASSERT_TRUE(Decode(image, EncodeJpeg(50, 30, Quadrants(50, 30), kind), CXIMAGE_FORMAT_JPG)) << image.GetLastError();
    EXPECT_EQ(image.GetWidth(), 50u);
    EXPECT_EQ(image.GetHeight(), 30u);
    // Every kind, grey and CMYK included, comes out at 24 bits a pixel.
    EXPECT_EQ(image.GetBpp(), 24);
    EXPECT_EQ(image.GetType(), DWORD(CXIMAGE_FORMAT_JPG));
    // A successful decode leaves the error text empty.
    EXPECT_STREQ(image.GetLastError(), "");
    if (kind == JpegKind::Grayscale) {
        // The fixture writes the green value as the grey.
        ExpectQuadrants(image, {0, 0, 0}, kWhite, {0, 0, 0}, kWhite, 12);
    } else {
        // Tolerance 24 leaves room for the lossy coding at quality 95; grey, one channel, is held
        // to 12.
        ExpectQuadrants(image, kRed, kGreen, kBlue, kWhite, 24);
    }
}

// The third argument names each instance by its case, so a failure reads as
// Kinds/CxImageJpeg.DecodesSizeAndColours/Progressive rather than by an index.
INSTANTIATE_TEST_SUITE_P(Kinds, CxImageJpeg,
                         ::testing::Values(JpegCase{"Baseline", JpegKind::Baseline},
                                           JpegCase{"Progressive", JpegKind::Progressive},
                                           JpegCase{"Grayscale", JpegKind::Grayscale},
                                           JpegCase{"AdobeCmyk", JpegKind::AdobeCmyk}),
                         [](const ::testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

struct TiffCase {
    const char* name;
    TiffKind kind;
};

void PrintTo(const TiffCase& c, std::ostream* os) { *os << c.name; }

class CxImageTiff : public ::testing::TestWithParam<TiffCase> {};

TEST_P(CxImageTiff, DecodesSizeAndExactColours)
{
    const TiffKind kind = GetParam().kind;
    CxImage image;
    // The TIFF codings are lossless, so every kind is held to exact colours at 37 x 21, an odd
    // size in both directions.
    ASSERT_TRUE(Decode(image, EncodeTiff(37, 21, Quadrants(37, 21), kind), CXIMAGE_FORMAT_TIF)) << image.GetLastError();
    EXPECT_EQ(image.GetWidth(), 37u);
    EXPECT_EQ(image.GetHeight(), 21u);
    EXPECT_EQ(image.GetType(), DWORD(CXIMAGE_FORMAT_TIF));
    // The grey and one-bit kinds are expected to show the quadrants without green as black and
    // those with full green as white.
    if (kind == TiffKind::Gray || kind == TiffKind::Fax || kind == TiffKind::Bilevel)
        ExpectQuadrants(image, {0, 0, 0}, kWhite, {0, 0, 0}, kWhite, 0);
    else
        ExpectQuadrants(image, kRed, kGreen, kBlue, kWhite, 0);
}

// gtest builds the test's full name from each returned name, so each must be letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Kinds, CxImageTiff,
                         ::testing::Values(TiffCase{"Rgb", TiffKind::Rgb}, TiffCase{"RgbLzw", TiffKind::RgbLzw},
                                           TiffCase{"RgbTiled", TiffKind::RgbTiled}, TiffCase{"Gray", TiffKind::Gray},
                                           TiffCase{"Fax", TiffKind::Fax}, TiffCase{"Bilevel", TiffKind::Bilevel}),
                         [](const ::testing::TestParamInfo<TiffCase>& info) { return std::string(info.param.name); });

TEST(CxImage, DecodesUncompressedBmp)
{
    struct {
        int bits;
        bool topDown;
    } cases[] = {{8, false}, {24, false}, {32, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        CxImage image;
        // At 13 pixels, 24-bit rows are 39 bytes padded to 40, as BMP rows are to 4 bytes, and
        // 8-bit rows 13 padded to 16; the format is detected, not named.
        ASSERT_TRUE(Decode(image, EncodeBmp(13, 7, Quadrants(13, 7), c.bits, c.topDown))) << image.GetLastError();
        EXPECT_EQ(image.GetType(), DWORD(CXIMAGE_FORMAT_BMP));
        EXPECT_EQ(image.GetWidth(), 13u);
        EXPECT_EQ(image.GetHeight(), 7u);
        // The four colours fit the 8-bit palette exactly, so every depth is held to tolerance 0.
        ExpectQuadrants(image, kRed, kGreen, kBlue, kWhite, 0);
    }
}

TEST(CxImage, DetectsTheFormatOnlyWhenAskedTo)
{
    const std::vector<uint8_t> jpeg = EncodeJpeg(16, 16, Solid(kRed));
    const std::vector<uint8_t> tiff = EncodeTiff(16, 16, Solid(kRed));
    const std::vector<uint8_t> bmp = EncodeBmp(16, 16, Solid(kRed), 24);
    // A PNG signature and a big-endian chunk length of 13: the test expects it to be detected and
    // still not decoded.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13};
    struct {
        const char* name;
        const std::vector<uint8_t>& bytes;
        DWORD format;
        DWORD decodedAs;  // 0: the decode fails
    } cases[] = {
        {"jpeg detected", jpeg, CXIMAGE_FORMAT_UNKNOWN, CXIMAGE_FORMAT_JPG},
        {"tiff detected", tiff, CXIMAGE_FORMAT_UNKNOWN, CXIMAGE_FORMAT_TIF},
        {"bmp detected", bmp, CXIMAGE_FORMAT_UNKNOWN, CXIMAGE_FORMAT_BMP},
        {"jpeg as jpeg", jpeg, CXIMAGE_FORMAT_JPG, CXIMAGE_FORMAT_JPG},
        {"tiff as tiff", tiff, CXIMAGE_FORMAT_TIF, CXIMAGE_FORMAT_TIF},
        {"jpeg as tiff", jpeg, CXIMAGE_FORMAT_TIF, 0},
        {"tiff as jpeg", tiff, CXIMAGE_FORMAT_JPG, 0},
        {"bmp as jpeg", bmp, CXIMAGE_FORMAT_JPG, 0},
        {"png detected", png, CXIMAGE_FORMAT_UNKNOWN, 0},
        {"a format not built", jpeg, 4, 0},
    };
    // A success must give the stated type and red at the centre; a failure must leave no picture
    // and a non-empty error text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CxImage image;
        EXPECT_EQ(Decode(image, c.bytes, c.format), c.decodedAs != 0) << image.GetLastError();
        if (c.decodedAs) {
            EXPECT_EQ(image.GetType(), c.decodedAs);
            // Tolerance 8 covers the JPEG's lossy red; the TIFF and BMP are exact.
            EXPECT_TRUE(Near(PixelFromTop(image, 8, 8), kRed, 8));
        } else {
            EXPECT_FALSE(image.IsValid());
            EXPECT_STRNE(image.GetLastError(), "");
        }
    }
    CxImage image;
    // A zero length is refused even with valid bytes, and a null pointer even with a length.
    EXPECT_FALSE(image.Decode(jpeg.data(), 0, CXIMAGE_FORMAT_JPG)) << "a length of 0";
    EXPECT_FALSE(image.Decode(nullptr, 100, CXIMAGE_FORMAT_UNKNOWN));
}

TEST(CxImage, AFailedDecodeLeavesNoPicture)
{
    CxImage image;
    // A red picture is loaded first, so the failed decode has a picture to clear.
    ASSERT_TRUE(Decode(image, EncodeJpeg(16, 16, Solid(kRed))));
    std::vector<uint8_t> broken = EncodeJpeg(16, 16, Solid(kBlue));
    // Only the first 20 bytes remain; the decode fails and the earlier picture is gone, not kept.
    broken.resize(20);
    EXPECT_FALSE(Decode(image, broken));
    EXPECT_FALSE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), 0u);
}

TEST(CxImage, TruncatedJpegFailsUnlessOnlyTheEndMarkerIsMissing)
{
    // 64 x 256 at quality 90 gives scan data long enough for many cuts.
    const std::vector<uint8_t> whole = EncodeJpeg(64, 256, Quadrants(64, 256), JpegKind::Baseline, 90);
    const size_t scan = FindMarker(whole, kSos);
    ASSERT_LT(scan, whole.size());

    CxImage image;
    // Dropping the last two bytes removes only the FF D9 end marker, and this baseline file still
    // decodes whole.
    std::vector<uint8_t> bytes(whole.begin(), whole.end() - 2);
    EXPECT_TRUE(Decode(image, bytes)) << image.GetLastError();
    ExpectQuadrants(image, kRed, kGreen, kBlue, kWhite, 24);

    // Cut anywhere from the start to the middle of the picture's data: always a clean failure.
    for (size_t cut = 0; cut < scan + (whole.size() - scan) / 2; cut += 7) {
        // Lengths from 0 up to half the bytes after the start-of-scan marker, every 7th;
        // SCOPED_TRACE names the failing length.
        SCOPED_TRACE(cut);
        bytes.assign(whole.begin(), whole.begin() + cut);
        EXPECT_FALSE(Decode(image, bytes));
        EXPECT_FALSE(image.IsValid());
    }
}

TEST(CxImage, TruncatedTiffFails)
{
    const std::vector<uint8_t> whole = EncodeTiff(40, 40, Quadrants(40, 40), TiffKind::RgbLzw);
    CxImage image;
    // Every 5th length, from 0 up to short of the whole file, is refused, with the TIFF decoder
    // named so each failure is its own.
    for (size_t cut = 0; cut < whole.size(); cut += 5) {
        SCOPED_TRACE(cut);
        std::vector<uint8_t> bytes(whole.begin(), whole.begin() + cut);
        EXPECT_FALSE(Decode(image, bytes, CXIMAGE_FORMAT_TIF));
    }
    // The header claims more strip bytes than the file holds.
    ASSERT_TRUE(Decode(image, HandMadeTiff(64, 64, 64 * 64))) << "the whole hand-made file";
    EXPECT_TRUE(Near(PixelFromTop(image, 5, 5), {0x80, 0x80, 0x80}, 0));
    std::vector<uint8_t> shortStrip = HandMadeTiff(64, 64, 64 * 64);
    // Cutting 1000 bytes leaves 3096 of the 4096 strip bytes the header claims, and the decode is
    // refused.
    shortStrip.resize(shortStrip.size() - 1000);
    EXPECT_FALSE(Decode(image, shortStrip));
}

TEST(CxImage, CorruptedBytesNeverCrash)
{
    // Random damage to valid files: the decode may succeed or fail, but it returns, and a
    // picture it accepts stays within the budget.
    const std::vector<uint8_t> sources[] = {
        EncodeJpeg(40, 24, Quadrants(40, 24)),
        EncodeJpeg(40, 24, Quadrants(40, 24), JpegKind::Progressive),
        EncodeTiff(40, 24, Quadrants(40, 24), TiffKind::RgbLzw),
        EncodeTiff(40, 24, Quadrants(40, 24), TiffKind::RgbTiled),
        EncodeBmp(40, 24, Quadrants(40, 24), 8),
    };
    // A fixed seed, so any input that breaks the decoder comes back on the next run.
    Lcg random{12345};
    for (const std::vector<uint8_t>& source : sources) {
        for (int round = 0; round < 300; ++round) {
            std::vector<uint8_t> bytes = source;
            // One to four bytes each round, at random offsets, each set to the generator's top 8
            // bits.
            const int hits = 1 + random.Next() % 4;
            for (int i = 0; i < hits; ++i)
                bytes[random.Next() % bytes.size()] = static_cast<uint8_t>(random.Next() >> 24);
            CxImage image;
            if (Decode(image, bytes)) {
                // 2^25 is 33,554,432 pixels: any picture a damaged header still decodes to must
                // fit it.
                EXPECT_LE(uint64_t(image.GetWidth()) * image.GetHeight(), uint64_t(1) << 25);
            }
        }
    }
    // Pure noise behind each signature.
    for (const std::vector<uint8_t>& prefix :
         {std::vector<uint8_t>{kPrefix, kSoi, kPrefix}, {'I', 'I', 42, 0}, {'M', 'M', 0, 42}, {'B', 'M'}}) {
        // Each prefix is a signature: JPEG start then a marker prefix, little-endian and
        // big-endian TIFF, and BMP; 2000 random bytes follow, 50 rounds each.
        for (int round = 0; round < 50; ++round) {
            std::vector<uint8_t> bytes = prefix;
            for (int i = 0; i < 2000; ++i)
                bytes.push_back(static_cast<uint8_t>(random.Next() >> 24));
            CxImage image;
            // The result is ignored: only that the decode returns matters.
            Decode(image, bytes);
        }
    }
}

TEST(CxImage, HugeDeclaredSizesAreRefusedBeforeAllocation)
{
    // 32 x 32 sources whose frame headers are rewritten below.
    const std::vector<uint8_t> baseline = EncodeJpeg(32, 32, Solid(kRed));
    const std::vector<uint8_t> progressive = EncodeJpeg(32, 32, Solid(kRed), JpegKind::Progressive);
    struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        // Even at 1/8 a 65500-pixel square is beyond the budget.
        {"baseline JPEG", WithFrameSize(baseline, 65500, 65500), "picture too large"},
        // A progressive file keeps all its coefficients at full size.
        {"progressive JPEG", WithFrameSize(progressive, 40000, 40000), "picture too large"},
        {"TIFF", HandMadeTiff(100000, 100000, 16), "picture too large"},
        {"TIFF of one enormous row", HandMadeTiff(0xFFFFFFFFu, 1, 16), "picture too large"},
    };
    // At 1/8 the 65500 square is about 8188 a side, 67 million pixels, twice the 33,554,432 of
    // 2^25; 100000 x 100000 and one row of 4294967295 pixels are past it too.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // WithFrameSize gives an empty vector when it finds no frame header, which would make the
        // case fail for the wrong reason.
        ASSERT_FALSE(c.bytes.empty());
        CxImage image;
        EXPECT_FALSE(Decode(image, c.bytes));
        EXPECT_STREQ(image.GetLastError(), c.reason);
    }
    // A claimed size the budget allows, at 1/4, still fails when the data is not there.
    CxImage image;
    // At 1/4 the 20000 square is 5000 x 5000, 25,000,000 pixels under 2^25, where 1/2 would be
    // 100,000,000; the 32 x 32 data then runs out.
    EXPECT_FALSE(Decode(image, WithFrameSize(baseline, 20000, 20000)));
    EXPECT_STREQ(image.GetLastError(), "JPEG data ended early");
}

TEST(CxImage, CraftedFilesAreRefusedOrDecodedSmall)
{
    // Files of a few hundred bytes that declare huge pictures, and files whose picture data is cut
    // or missing: refused before anything of their size is allocated or decoded, whole or reduced;
    // within the budget, decoded for a thumbnail without ever holding the picture's whole size.
    for (const CraftedPicture& c : CraftedPictures()) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes = c.make();
        ASSERT_FALSE(bytes.empty());
        // Under 8192 bytes, each file is small beside the picture it declares.
        ASSERT_LT(bytes.size(), 8192u) << "a crafted file is small";
        CxImage reduced;
        const bool decoded =
            reduced.DecodeReduced(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_UNKNOWN, kCraftedKeepSide);
        // A reason means both the reduced and the whole decode must refuse with exactly that text;
        // without one, the reduced decode must give the listed sides and white at the centre.
        if (c.reason) {
            EXPECT_FALSE(decoded);
            EXPECT_STREQ(reduced.GetLastError(), c.reason);
            CxImage whole;
            EXPECT_FALSE(Decode(whole, bytes));
            EXPECT_STREQ(whole.GetLastError(), c.reason);
        } else {
            ASSERT_TRUE(decoded) << reduced.GetLastError();
            EXPECT_EQ(reduced.GetDeclaredWidth(), c.declaredSide);
            EXPECT_EQ(reduced.GetDeclaredHeight(), c.declaredSide);
            EXPECT_EQ(reduced.GetWidth(), c.reducedSide);
            EXPECT_EQ(reduced.GetHeight(), c.reducedSide);
            EXPECT_TRUE(Near(PixelFromTop(reduced, c.reducedSide / 2, c.reducedSide / 2), kWhite, 0));
        }
    }
}

TEST(CxImage, AReducedDecodeAveragesTheWholePicture)
{
    // Quadrants crossed by black lines one pixel wide every 4 pixels: an average over boxes of 4
    // keeps 3/4 of each colour on each axis, where a decode that skipped rows or columns would not.
    const uint32_t w = 1600, h = 1200;
    auto lined = [&](uint32_t x, uint32_t y) {
        return x % 4 == 0 || y % 4 == 0 ? Rgb{0, 0, 0} : Quadrants(w, h)(x, y);
    };
    // Lines on every 4th row and column leave 3 of 4 pixels on each axis, 9/16 of a box: 255 * 9 /
    // 16 is 2295 / 16, which integer division makes 143.
    const uint8_t mean = 255 * 9 / 16;
    const Rgb red = {mean, 0, 0}, green = {0, mean, 0}, blue = {0, 0, mean}, white = {mean, mean, mean};
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int tolerance;
        bool grey;  // the fixture keeps green only
    } cases[] = {
        {"baseline JPEG", EncodeJpeg(w, h, lined, JpegKind::Baseline, 95), 16, false},
        {"progressive JPEG", EncodeJpeg(w, h, lined, JpegKind::Progressive, 95), 16, false},
        {"arithmetic JPEG", EncodeJpeg(w, h, lined, JpegKind::Arithmetic, 95), 16, false},
        {"TIFF in strips", EncodeTiff(w, h, lined, TiffKind::RgbLzw), 1, false},
        {"TIFF in one strip, read a row at a time", EncodeTiff(w, h, lined, TiffKind::RgbOneStrip), 1, false},
        {"TIFF in tiles", EncodeTiff(w, h, lined, TiffKind::RgbTiled), 1, false},
        {"fax TIFF, one strip", EncodeTiff(w, h, lined, TiffKind::Fax), 1, true},
        {"black and white TIFF, black zero", EncodeTiff(w, h, lined, TiffKind::Bilevel), 1, true},
        {"8-bit BMP", EncodeBmp(w, h, lined, 8), 1, false},
        {"24-bit BMP, top row first", EncodeBmp(w, h, lined, 24, true), 1, false},
    };
    // The JPEG tolerance of 16 covers lossy coding of the fine lines; the others average exact
    // values and differ by at most 1 from rounding.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CxImage image;
        // Keeping a side of 400, 1600 x 1200 is reduced by 4 to 400 x 300 in every format.
        ASSERT_TRUE(image.DecodeReduced(c.bytes.data(), DWORD(c.bytes.size()), CXIMAGE_FORMAT_UNKNOWN, 400))
            << image.GetLastError();
        // A JPEG is scaled down by 4 while it is decoded, the others are averaged over boxes of 4.
        EXPECT_EQ(image.GetWidth(), 400u);
        EXPECT_EQ(image.GetHeight(), 300u);
        // The declared size stays that of the file, not of what was decoded.
        EXPECT_EQ(image.GetDeclaredWidth(), w);
        EXPECT_EQ(image.GetDeclaredHeight(), h);
        const long iw = image.GetWidth(), ih = image.GetHeight();
        // One bit a pixel keeps black where green is dark: red and blue go black, green and white white.
        const Rgb expected[] = {c.grey ? Rgb{0, 0, 0} : red, c.grey ? white : green, c.grey ? Rgb{0, 0, 0} : blue,
                                white};
        // Quarter points of the 400 x 300 result, x 100 and 300, y 75 and 225, each in the middle
        // of a quadrant.
        const long points[][2] = {{iw / 4, ih / 4}, {3 * iw / 4, ih / 4}, {iw / 4, 3 * ih / 4}, {3 * iw / 4, 3 * ih / 4}};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(PixelFromTop(image, points[i][0], points[i][1]), expected[i], c.tolerance)) << i;
    }

    // Boxes of one bit a pixel taller than 255 rows count every row: 600 white rows in one box.
    const std::vector<uint8_t> page = EncodeTiff(1000, 600, Solid(kWhite), TiffKind::Bilevel);
    CxImage dot;
    // Keeping a side of 1 makes the whole 1000 x 600 page a single box.
    ASSERT_TRUE(dot.DecodeReduced(page.data(), DWORD(page.size()), CXIMAGE_FORMAT_UNKNOWN, 1));
    EXPECT_EQ(dot.GetWidth(), 1u);
    EXPECT_EQ(dot.GetHeight(), 1u);
    EXPECT_TRUE(Near(PixelFromTop(dot, 0, 0), kWhite, 0));

    // A picture whose longer side is below the side to keep comes whole.
    const std::vector<uint8_t> whole = EncodeTiff(300, 200, Quadrants(300, 200));
    CxImage image;
    // The longer side of 300 x 200 is below 400, so nothing is reduced and the declared width
    // equals the decoded one.
    ASSERT_TRUE(image.DecodeReduced(whole.data(), DWORD(whole.size()), CXIMAGE_FORMAT_UNKNOWN, 400));
    EXPECT_EQ(image.GetWidth(), 300u);
    EXPECT_EQ(image.GetDeclaredWidth(), 300u);
    ExpectQuadrants(image, kRed, kGreen, kBlue, kWhite, 0);
}

TEST(CxImage, ATiffIsTurnedAsItsOrientationSays)
{
    // Rows stored bottom first, mirrored, or both: the picture shown is the same, whole or reduced,
    // read in strips, a row at a time, in tiles or one bit a pixel (a fax page in one strip, or
    // black and white strips).
    const struct {
        // Orientation values 1 to 4 as the TIFF tag defines them, each named for the corner where
        // the first stored row and column lie.
        uint16_t orientation;
        const char* name;
    } orientations[] = {{1, "top left"}, {2, "top right"}, {3, "bottom right"}, {4, "bottom left"}};
    for (const auto& o : orientations) {
        for (TiffKind kind :
             {TiffKind::RgbLzw, TiffKind::RgbOneStrip, TiffKind::RgbTiled, TiffKind::Fax, TiffKind::Bilevel}) {
            // The kind prints as its enum value, 0 for Rgb up to 6 for Bilevel.
            SCOPED_TRACE(std::string(o.name) + ", kind " + std::to_string(int(kind)));
            // 1200 x 900 in one strip is more than a band: it is read a row at a time.
            const std::vector<uint8_t> bytes = EncodeTiff(1200, 900, Quadrants(1200, 900), kind, o.orientation);
            // Both one-bit kinds keep only black where green is dark.
            const bool fax = kind == TiffKind::Fax || kind == TiffKind::Bilevel;
            CxImage whole, reduced;
            ASSERT_TRUE(Decode(whole, bytes)) << whole.GetLastError();
            // Keeping 300 reduces 1200 x 900 by 4, so each orientation is checked through the
            // reducing path as well.
            ASSERT_TRUE(reduced.DecodeReduced(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_UNKNOWN, 300));
            EXPECT_EQ(reduced.GetWidth(), 300u);
            for (const CxImage* image : {&whole, &reduced}) {
                // Tolerance 0 in both: rows or columns turned the wrong way would swap quadrants
                // and fail at once.
                if (fax)
                    ExpectQuadrants(*image, {0, 0, 0}, kWhite, {0, 0, 0}, kWhite, 0);
                else
                    ExpectQuadrants(*image, kRed, kGreen, kBlue, kWhite, 0);
            }
        }
    }
}

TEST(CxImage, AReducedDecodeTakesATiffsReducedCopyWhereItServes)
{
    // The first picture red, its reduced-resolution copy blue: the colour tells which was decoded.
    const Rgb red = {255, 0, 0}, blue = {0, 0, 255};
    const struct {
        const char* what;
        uint32_t copyWidth, copyHeight;
        bool asSubDirectory;
        DWORD keepSide;
        Rgb colour;
        DWORD width, height;
    } cases[] = {
        {"the next directory", 500, 375, false, 400, blue, 500, 375},
        {"a sub-directory, as raw files keep it", 500, 375, true, 400, blue, 500, 375},
        {"a copy smaller than the side to keep", 500, 375, false, 600, red, 667, 500},
        {"a copy of another aspect", 500, 500, false, 400, red, 400, 300},
    };
    // A 500 x 375 copy has the 4:3 of 2000 x 1500 and a longer side of 500, at least 400, so it is
    // decoded whole and blue. Keeping 600 it is too small, and the first picture is reduced by 3
    // to 667 x 500, 2000 / 3 rounded up. A 500 x 500 copy has another aspect, so the first picture
    // is reduced by 5 to 400 x 300.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> bytes =
            EncodeTiffWithReducedCopy(2000, 1500, Solid(red), c.copyWidth, c.copyHeight, Solid(blue), c.asSubDirectory);
        CxImage image;
        ASSERT_TRUE(image.DecodeReduced(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_UNKNOWN, c.keepSide))
            << image.GetLastError();
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        EXPECT_EQ(image.GetDeclaredWidth(), 2000u) << "the first picture's size, whichever is decoded";
        EXPECT_EQ(image.GetDeclaredHeight(), 1500u);
        EXPECT_TRUE(Near(PixelFromTop(image, 10, 10), c.colour, 0));

        CxImage whole;
        // The whole decode always takes the first picture, red and 2000 wide.
        ASSERT_TRUE(Decode(whole, bytes));
        EXPECT_EQ(whole.GetWidth(), 2000u);
        EXPECT_TRUE(Near(PixelFromTop(whole, 10, 10), red, 0));
    }
}

TEST(CxImage, ABoundOnTheSideRefusesLargerPicturesBeforeDecoding)
{
    // A thumbnail of a few hundred bytes may declare thousands of pixels a side, in any coding.
    const JpegKind codings[] = {JpegKind::Baseline, JpegKind::Progressive, JpegKind::Arithmetic,
                                JpegKind::ArithmeticProgressive};
    // Each size has a side past 2048, even where its area fits the pixel budget.
    const uint16_t sizes[][2] = {{5792, 5792}, {6000, 6000}, {2049, 16}, {16, 2049}};
    for (JpegKind coding : codings) {
        SCOPED_TRACE(int(coding));
        const std::vector<uint8_t> tiny16 = EncodeJpeg(16, 16, Solid(kRed), coding);
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::to_string(size[0]) + " x " + std::to_string(size[1]));
            const std::vector<uint8_t> bytes = WithFrameSize(tiny16, size[0], size[1]);
            ASSERT_FALSE(bytes.empty());
            CxImage image;
            // The fourth argument bounds each side; the refusal must name the bound, not the
            // budget.
            EXPECT_FALSE(image.Decode(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_JPG, 2048));
            EXPECT_STREQ(image.GetLastError(), "picture larger than the bound");
        }
        // At the bound the picture decodes.
        const std::vector<uint8_t> edge = EncodeJpeg(2048, 16, Quadrants(2048, 16), coding);
        CxImage image;
        // 2048 wide sits exactly at the bound and is accepted.
        ASSERT_TRUE(image.Decode(edge.data(), DWORD(edge.size()), CXIMAGE_FORMAT_JPG, 2048)) << image.GetLastError();
        EXPECT_EQ(image.GetWidth(), 2048u);
    }

    // The other formats alike; without a bound the same pictures decode.
    const std::vector<uint8_t> others[] = {EncodeTiff(2049, 2, Solid(kRed)), EncodeBmp(3, 2049, Solid(kRed), 24)};
    for (const std::vector<uint8_t>& bytes : others) {
        CxImage image;
        // TIFF 2049 x 2 and BMP 3 x 2049 each pass the bound by one pixel on one side.
        EXPECT_FALSE(image.Decode(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_UNKNOWN, 2048));
        EXPECT_STREQ(image.GetLastError(), "picture larger than the bound");
        // Decode passes no bound, so the same bytes decode.
        EXPECT_TRUE(Decode(image, bytes)) << image.GetLastError();
    }
}

TEST(CxImage, AMultiScanJpegFailsUnlessItsScansAreWhole)
{
    // FF D9, the end-of-image marker.
    const uint8_t endMarker[] = {kPrefix, kEoi};
    for (JpegKind coding : {JpegKind::Progressive, JpegKind::ArithmeticProgressive}) {
        const bool arithmetic = coding == JpegKind::ArithmeticProgressive;
        SCOPED_TRACE(arithmetic ? "arithmetic" : "Huffman");
        const std::vector<uint8_t> whole = EncodeJpeg(64, 64, Quadrants(64, 64), coding);
        // The frame marker shows the fixture wrote the coding asked for: SOF10 for arithmetic,
        // SOF2 for Huffman.
        ASSERT_LT(FindMarker(whole, arithmetic ? kSof10 : kSof2), whole.size()) << "the coding asked for";
        const std::vector<size_t> scans = ScanStarts(whole);
        // Every offset below is taken from these ten scans.
        ASSERT_EQ(scans.size(), 10u) << "libjpeg's progression for three components";
        const size_t firstEnd = EndOfScanData(whole, scans[0]);
        // The first scan holds the DC coefficients; the tables of the next, an AC scan, follow it.
        ASSERT_LT(firstEnd + 1, whole.size());
        ASSERT_EQ(whole[firstEnd + 1], arithmetic ? kDac : kDht);
        // The scan header's length is big-endian and counts its own two bytes but not the marker,
        // so the data starts at sos + 2 + length: a marker at 600 with length 12 puts the data at
        // 614.
        const size_t firstData = scans[0] + 2 + (size_t(whole[scans[0] + 2]) << 8 | whole[scans[0] + 3]);
        const size_t last = scans.back();
        const size_t lastEnd = EndOfScanData(whole, last);
        // The bytes before end, with the end marker appended when asked.
        auto prefix = [&](size_t end, bool withEndMarker) {
            std::vector<uint8_t> bytes(whole.begin(), whole.begin() + end);
            if (withEndMarker)
                bytes.insert(bytes.end(), endMarker, endMarker + 2);
            return bytes;
        };
        // Everything up to the first scan's data, then everything from that data's end on: a first
        // scan with no data bytes.
        std::vector<uint8_t> firstScanEmpty = prefix(firstData, false);
        firstScanEmpty.insert(firstScanEmpty.end(), whole.begin() + firstEnd, whole.end());

        const struct {
            const char* what;
            std::vector<uint8_t> bytes;
            bool decodes;
        } cases[] = {
            {"whole", whole, true},
            {"cut after its first scan", prefix(firstEnd, false), false},
            {"its first scan, then the end marker", prefix(firstEnd, true), false},
            {"every scan but the last, then the end marker", prefix(last, true), false},
            {"cut inside its last scan", prefix((last + lastEnd) / 2, false), false},
            {"only the end marker missing", prefix(lastEnd, false), false},
            // Arithmetic coding may end a scan's data early: the rest reads as zeros.
            {"the first scan's data left out", firstScanEmpty, arithmetic},
        };
        // Unlike the baseline file earlier, a progressive file missing only its end marker is
        // refused.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            CxImage image;
            EXPECT_EQ(Decode(image, c.bytes), c.decodes) << image.GetLastError();
            if (!c.decodes) {
                // Every refused case gives this one text.
                EXPECT_STREQ(image.GetLastError(), "JPEG data ended early");
                EXPECT_FALSE(image.IsValid());
            }
        }
    }
}

TEST(CxImage, ANearlyEmptyHugeProgressiveJpegFailsAtOnce)
{
    // A few hundred bytes whose frame says 8000 x 8000: the coefficients of the full-size picture
    // fit the budget, so only the data can tell; the decode ends before they are filled. The
    // arithmetic decoder reads zeros past the data and never warns; its pictures are held to the
    // budget as declared, so at the budget (5792 x 5792) only the data can tell for it too.
    auto firstScan = [](const std::vector<uint8_t>& jpeg, bool withEndMarker) {
        // FirstScanOnly cuts at the end of the first scan's data and adds no end marker.
        std::vector<uint8_t> bytes = FirstScanOnly(jpeg);
        if (withEndMarker)
            bytes.insert(bytes.end(), {kPrefix, kEoi});
        return bytes;
    };
    const std::vector<uint8_t> huffman = SmallJpegDeclaring(8000, 8000, JpegKind::Progressive, kRed);
    // 5792 squared is 33,547,264, the largest square not above 2^25 = 33,554,432; 5793 squared is
    // 33,558,849.
    const std::vector<uint8_t> arithmetic = SmallJpegDeclaring(5792, 5792, JpegKind::ArithmeticProgressive, kRed);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"cut after its first scan", firstScan(huffman, false)},
        {"every scan there, each far too short", huffman},
        {"arithmetic, cut after its first scan", firstScan(arithmetic, false)},
        {"arithmetic, its first scan, then the end marker", firstScan(arithmetic, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CxImage image;
        EXPECT_FALSE(Decode(image, c.bytes));
        // The text is the same whether the bytes end early or every scan is there but short.
        EXPECT_STREQ(image.GetLastError(), "JPEG data ended early");
    }
}

TEST(CxImage, ATruncatedArithmeticJpegFails)
{
    // Its decoder reads zeros past the data without a warning; the end of the bytes still tells.
    const std::vector<uint8_t> whole = EncodeJpeg(64, 256, Quadrants(64, 256), JpegKind::Arithmetic);
    CxImage image;
    // The whole file decodes first, so the failure below comes from the cut alone.
    ASSERT_TRUE(Decode(image, whole)) << image.GetLastError();
    ExpectQuadrants(image, kRed, kGreen, kBlue, kWhite, 24);
    const size_t scan = ScanStarts(whole).at(0);
    // Cut halfway through the bytes after the start-of-scan marker, with no end marker.
    std::vector<uint8_t> bytes(whole.begin(), whole.begin() + scan + (whole.size() - scan) / 2);
    EXPECT_FALSE(Decode(image, bytes));
    EXPECT_STREQ(image.GetLastError(), "JPEG data ended early");
}

TEST(CxImage, LargeJpegIsDecodedScaledDown)
{
    // 8192 x 4100 is just over the budget of 2^25 pixels: it is decoded at half size.
    const std::vector<uint8_t> jpeg = EncodeJpeg(8192, 4100, Quadrants(8192, 4100), JpegKind::Baseline, 50);
    CxImage image;
    // 8192 x 4100 is 33,587,200 pixels, 32,768 over 2^25; at half size 4096 x 2050 is 8,396,800.
    ASSERT_TRUE(Decode(image, jpeg)) << image.GetLastError();
    EXPECT_EQ(image.GetWidth(), 4096u);
    EXPECT_EQ(image.GetHeight(), 2050u);
    ExpectQuadrants(image, kRed, kGreen, kBlue, kWhite, 24);
}

TEST(CxImage, EndlessScansAreCutShort)
{
    // A progressive file whose last scan repeats hundreds of times: each repetition makes the
    // decoder walk every coefficient again.
    const std::vector<uint8_t> jpeg = EncodeJpeg(256, 256, Quadrants(256, 256), JpegKind::Progressive);
    const std::vector<size_t> scans = ScanStarts(jpeg);
    ASSERT_FALSE(scans.empty());
    const size_t last = scans.back();
    // The end marker after the last scan, so last to end spans that scan's header and data.
    const size_t end = FindMarker(jpeg, kEoi, last);
    ASSERT_LT(end, jpeg.size());
    // The file without its end marker; the last scan is appended 2000 more times before FF D9 goes
    // back, 2010 scans where the file had 10.
    std::vector<uint8_t> bytes(jpeg.begin(), jpeg.begin() + end);
    for (int i = 0; i < 2000; ++i)
        bytes.insert(bytes.end(), jpeg.begin() + last, jpeg.begin() + end);
    bytes.push_back(kPrefix);
    bytes.push_back(kEoi);

    CxImage image;
    EXPECT_FALSE(Decode(image, bytes));
    // The decode stops with its own text, not a data error.
    EXPECT_STREQ(image.GetLastError(), "too many scans");
}

TEST(CxImageResample, ShrinksIntoAnotherPictureKeepingTheSource)
{
    CxImage source;
    ASSERT_TRUE(Decode(source, EncodeTiff(640, 480, Quadrants(640, 480))));
    CxImage thumbnail;
    // Mode 2 into a separate target; the source must come through unchanged.
    ASSERT_TRUE(source.Resample(160, 120, 2, &thumbnail)) << thumbnail.GetLastError();
    EXPECT_EQ(thumbnail.GetWidth(), 160u);
    EXPECT_EQ(thumbnail.GetHeight(), 120u);
    EXPECT_EQ(source.GetWidth(), 640u);
    EXPECT_EQ(source.GetHeight(), 480u);
    // Away from the seams the colours are exact; at the seams they are a blend.
    ExpectQuadrants(thumbnail, kRed, kGreen, kBlue, kWhite, 0);
    ExpectQuadrants(source, kRed, kGreen, kBlue, kWhite, 0);
    // Column 79 is the last of the left half of 160, beside the seam at 80, so the filter mixes
    // red from its left with green from its right.
    Rgb seam = PixelFromTop(thumbnail, 79, 30);
    EXPECT_GT(seam.r, 0);
    EXPECT_GT(seam.g, 0);
}

TEST(CxImageResample, SameSizeIsUnchangedAndEnlargingKeepsColours)
{
    CxImage source;
    ASSERT_NE(source.Create(23, 17, 24), nullptr);
    Lcg random{7};
    for (long y = 0; y < 17; ++y)
        for (long x = 0; x < 23; ++x) {
            uint32_t v = random.Next();
            // Bits 8 to 31 of each draw give blue, green and red.
            source.SetPixelColor(x, y, RGBQUAD{BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24), 0});
        }
    CxImage copy;
    // 23 x 17 to the same size.
    ASSERT_TRUE(source.Resample(23, 17, 2, &copy));
    for (long y = 0; y < 17; ++y)
        for (long x = 0; x < 23; ++x) {
            RGBQUAD a = source.GetPixelColor(x, y), b = copy.GetPixelColor(x, y);
            // Only the first 3 bytes, blue, green and red, are compared; the reserved byte is left
            // out.
            ASSERT_EQ(memcmp(&a, &b, 3), 0) << x << "," << y;
        }

    CxImage tiny;
    ASSERT_TRUE(Decode(tiny, EncodeBmp(8, 6, Quadrants(8, 6), 24)));
    // Without a target the picture itself becomes 80 x 60.
    ASSERT_TRUE(tiny.Resample(80, 60)) << "no target: the picture itself";
    EXPECT_EQ(tiny.GetWidth(), 80u);
    EXPECT_EQ(tiny.GetHeight(), 60u);
    // Enlarging by 10 keeps exact colours at the quarter points, which lie well away from the
    // seams.
    ExpectQuadrants(tiny, kRed, kGreen, kBlue, kWhite, 0);
}

TEST(CxImageResample, RefusesWhatItCannotDo)
{
    CxImage source;
    ASSERT_NE(source.Create(10, 10, 24), nullptr);
    CxImage target;
    // Zero or negative sides, a mode other than 2, and 2^20 a side, 2^40 pixels against the budget
    // of 2^25, are each refused, leaving the target empty and the source 10 x 10.
    EXPECT_FALSE(source.Resample(0, 10, 2, &target));
    EXPECT_FALSE(source.Resample(10, -1, 2, &target));
    EXPECT_FALSE(source.Resample(10, 10, 1, &target)) << "only bicubic is built";
    EXPECT_FALSE(source.Resample(1 << 20, 1 << 20, 2, &target)) << "beyond the pixel budget";
    EXPECT_FALSE(target.IsValid());
    EXPECT_EQ(source.GetWidth(), 10u);
}

class CxImageGdi : public ::testing::Test {
protected:
    // A 32-bit top-down DIB section in a memory DC, filled with white.
    void SetUp() override
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWidth;
        // A negative height makes the DIB top-down, so row 0 of pixels_ is the top row and At
        // needs no flip.
        info.bmiHeader.biHeight = -kHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        // CreateDIBSection stores the address of the section's bits in pixels_, which At reads
        // directly.
        section_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels_), nullptr, 0);
        ASSERT_NE(section_, nullptr);
        old_ = SelectObject(dc_, section_);
        // 0xFFFFFF is white: a 32-bit DIB pixel read as uint32 on a little-endian machine is
        // 0x00RRGGBB.
        for (int i = 0; i < kWidth * kHeight; ++i)
            pixels_[i] = 0xFFFFFF;
    }
    void TearDown() override
    {
        // The original object is selected back before the DC is deleted, and the section deleted
        // last, once no DC holds it.
        if (dc_) {
            SelectObject(dc_, old_);
            DeleteDC(dc_);
        }
        if (section_)
            DeleteObject(section_);
    }
    // 0xRRGGBB of the pixel at (x, y) from the top.
    uint32_t At(int x, int y)
    {
        // GdiFlush makes GDI finish drawing it has batched before the bits are read.
        GdiFlush();
        // The top byte is masked off, so only the colour is compared.
        return pixels_[y * kWidth + x] & 0xFFFFFF;
    }

    static constexpr int kWidth = 100;
    static constexpr int kHeight = 80;
    // Set in SetUp; each stays null if its creation failed, which TearDown checks before releasing
    // it.
    HDC dc_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ old_ = nullptr;
    uint32_t* pixels_ = nullptr;
};

TEST_F(CxImageGdi, Draw2StretchesIntoTheRectangleOnly)
{
    CxImage image;
    ASSERT_TRUE(Decode(image, EncodeBmp(4, 2, Quadrants(4, 2), 24)));
    // 50 x 30 pixels, right and bottom exclusive: x 10 to 59, y 20 to 49.
    const RECT rect = {10, 20, 60, 50};
    // Draw2 gives 1 on success and 0 for an empty picture or a null DC.
    EXPECT_EQ(image.Draw2(dc_, rect), 1);
    EXPECT_EQ(At(10, 20), 0xFF0000u) << "top left quadrant, red";
    EXPECT_EQ(At(59, 20), 0x00FF00u) << "top right, green";
    EXPECT_EQ(At(10, 49), 0x0000FFu) << "bottom left, blue";
    EXPECT_EQ(At(59, 49), 0xFFFFFFu) << "bottom right, white";
    // Each pixel of the 4 x 2 picture spans 12.5 x 15 DC pixels: the left half ends at x 10 + 25 -
    // 1 = 34 and the top at y 20 + 15 - 1 = 34, so (34, 34) is still red and (35, 35) is in the
    // white quadrant.
    EXPECT_EQ(At(34, 34), 0xFF0000u);
    EXPECT_EQ(At(35, 35), 0xFFFFFFu);
    // The pixels just outside each edge keep the white of SetUp.
    EXPECT_EQ(At(9, 20), 0xFFFFFFu) << "left of the rectangle";
    EXPECT_EQ(At(60, 20), 0xFFFFFFu) << "right of it";
    EXPECT_EQ(At(10, 19), 0xFFFFFFu) << "above it";
    EXPECT_EQ(At(10, 50), 0xFFFFFFu) << "below it";

    CxImage empty;
    EXPECT_EQ(empty.Draw2(dc_, rect), 0);
    EXPECT_EQ(image.Draw2(nullptr, rect), 0);
}

TEST_F(CxImageGdi, MakeBitmapGivesABitmapOfThePictureForTheDc)
{
    CxImage image;
    ASSERT_TRUE(Decode(image, EncodeTiff(30, 20, Quadrants(30, 20))));
    // The screen DC is released as soon as the bitmap is made; the bitmap is used after.
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = image.MakeBitmap(screen);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(bitmap, nullptr);

    BITMAP header = {};
    ASSERT_EQ(GetObjectA(bitmap, sizeof(header), &header), int(sizeof(header)));
    EXPECT_EQ(header.bmWidth, 30);
    EXPECT_EQ(header.bmHeight, 20);
    EXPECT_GE(header.bmBitsPixel, 24) << "a colour bitmap, not one the memory DC's default would give";

    // Selected into a DC it copies like any bitmap: the preview's use.
    HDC source = CreateCompatibleDC(dc_);
    // The bitmap is selected into a DC compatible with the section, copied at 30 x 20 to its top
    // left, then selected out before the DC and bitmap are deleted.
    HGDIOBJ old = SelectObject(source, bitmap);
    ASSERT_TRUE(BitBlt(dc_, 0, 0, 30, 20, source, 0, 0, SRCCOPY));
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
    // The split is at x 15 and y 10, so (2, 2) and (27, 17) sit well inside their quadrants.
    EXPECT_EQ(At(2, 2), 0xFF0000u);
    EXPECT_EQ(At(27, 2), 0x00FF00u);
    EXPECT_EQ(At(2, 17), 0x0000FFu);
    EXPECT_EQ(At(27, 17), 0xFFFFFFu);

    // With no DC given, MakeBitmap works from the screen's.
    HBITMAP fromScreen = image.MakeBitmap();
    ASSERT_NE(fromScreen, nullptr) << "no DC: the screen's";
    DeleteObject(fromScreen);
}
