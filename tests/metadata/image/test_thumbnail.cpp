// Thumbnails decode in the format of their class only, within a thumbnail's bounds, and
// resample from a picture.
#include "metadata/image/tav_thumbnail.h"

#include "image_test_fixture.h"
#include "support/scoped_override.h"
#include "platform/imaging/fixtures.h"

#include <string>

using namespace TAVLib;
using imaging_test::JpegKind;
using imaging_test::Rgb;
using imaging_test::SmallJpegDeclaring;

namespace {

// A solid colour with red high and blue low, which the centre-pixel checks rely on. The default 64
// x 48 is the size the decode test expects.
std::vector<uint8_t> Jpeg(uint32_t width = 64, uint32_t height = 48)
{
    return imaging_test::EncodeJpeg(width, height, imaging_test::Solid(Rgb{200, 40, 10}));
}

// A 32 x 16 solid TIFF, the format the uncompressed class accepts and the compressed one refuses.
std::vector<uint8_t> Tiff()
{
    return imaging_test::EncodeTiff(32, 16, imaging_test::Solid(Rgb{10, 40, 200}));
}

// Holds each throwaway thumbnail in a CTavThumbnailPtr for the call, so the tests can pass a bare
// new.
BOOL DecodeWith(CTavThumbnail* thumbnail, const std::vector<uint8_t>& bytes)
{
    CTavThumbnailPtr held(thumbnail);
    return held->Decode(bytes.data(), static_cast<DWORD>(bytes.size()));
}

}  // namespace

TEST(Thumbnail, EachClassDecodesItsOwnFormatOnly)
{
    std::vector<uint8_t> jpeg = Jpeg();
    std::vector<uint8_t> tiff = Tiff();
    std::vector<uint8_t> junk(100, 0x5A);

    CTavThumbnailPtr compressed(new CTavThumbnailCompressed());
    // The compressed class reads JPEG and takes its width and height from the data.
    ASSERT_TRUE(compressed->Decode(jpeg.data(), static_cast<DWORD>(jpeg.size())));
    EXPECT_EQ(compressed->GetWidth(), 64u);
    EXPECT_EQ(compressed->GetHeight(), 48u);

    CTavThumbnailPtr uncompressed(new CTavThumbnailUncompressed());
    ASSERT_TRUE(uncompressed->Decode(tiff.data(), static_cast<DWORD>(tiff.size())));
    EXPECT_EQ(uncompressed->GetWidth(), 32u);

    // Each class refuses the other's format as well as bytes of no format at all.
    EXPECT_FALSE(DecodeWith(new CTavThumbnailUncompressed(), jpeg));
    EXPECT_FALSE(DecodeWith(new CTavThumbnailCompressed(), tiff));
    EXPECT_FALSE(DecodeWith(new CTavThumbnailCompressed(), junk));
    EXPECT_FALSE(DecodeWith(new CTavThumbnailUncompressed(), junk));

    // A failed decode leaves no picture behind, even over an earlier one.
    EXPECT_FALSE(compressed->Decode(jpeg.data(), 0));
    // A zero-length decode on a thumbnail that had decoded 64 x 48 leaves it invalid, not still
    // holding the earlier picture.
    EXPECT_FALSE(compressed->IsValid());
    // A null buffer with a non-zero size is refused too.
    EXPECT_FALSE(compressed->Decode(nullptr, 10));
}

TEST(Thumbnail, ResampleFromLeavesTheSourceAlone)
{
    std::vector<uint8_t> jpeg = Jpeg(640, 480);
    CxImage source;
    // The source is decoded in full by CxImage itself, independently of any thumbnail.
    ASSERT_TRUE(source.Decode(jpeg.data(), static_cast<DWORD>(jpeg.size()), CXIMAGE_FORMAT_JPG));

    CTavThumbnailPtr thumbnail(new CTavThumbnailCompressed());
    // 640 x 480 down to 160 x 120 is a quarter of each side. The result lands in the thumbnail
    // while the source keeps its size.
    ASSERT_TRUE(thumbnail->ResampleFrom(source, 160, 120));
    EXPECT_EQ(thumbnail->GetWidth(), 160u);
    EXPECT_EQ(thumbnail->GetHeight(), 120u);
    EXPECT_EQ(source.GetWidth(), 640u);
    EXPECT_EQ(source.GetHeight(), 480u);
    // The centre pixel keeps the solid colour to within 8 levels of JPEG error.
    RGBQUAD c = thumbnail->GetPixelColor(80, 60);
    EXPECT_NEAR(c.rgbRed, 200, 8);
    EXPECT_NEAR(c.rgbBlue, 10, 8);

    CxImage empty;
    CTavThumbnailPtr none(new CTavThumbnailCompressed());
    // An empty source gives false rather than an empty thumbnail.
    EXPECT_FALSE(none->ResampleFrom(empty, 16, 16));
}

TEST(Thumbnail, MadeFromAPictureAsTheWholePictureGaveIt)
{
    // Quadrants with a gradient, crossed by black lines every 16 pixels. The sizes and pixels
    // expected are those the thumbnail had when it was resampled from the whole decoded picture;
    // the picture is now decoded reduced. Lossless pictures agree within a few levels, JPEG ones
    // within the difference its chroma makes at a reduced scale.
    auto detailed = [](uint32_t w, uint32_t h) -> imaging_test::PixelSource {
        // Any pixel whose x or y is a multiple of 16 is black. Otherwise the top left is red, the
        // top right green, the bottom right white, and the bottom left a gradient: red rises with
        // x, green with y, blue is full.
        return [=](uint32_t x, uint32_t y) {
            if (x % 16 == 0 || y % 16 == 0)
                return Rgb{0, 0, 0};
            const bool right = x >= w / 2, bottom = y >= h / 2;
            if (!bottom)
                return right ? Rgb{0, 255, 0} : Rgb{255, 0, 0};
            return right ? Rgb{255, 255, 255} : Rgb{uint8_t(x * 255 / w), uint8_t(y * 255 / h), 255};
        };
    };
    using imaging_test::EncodeJpeg;
    using imaging_test::EncodeTiff;
    using imaging_test::TiffKind;
    // Coordinates count from the top, while GetPixelColor counts rows from the bottom; the check
    // loop flips them.
    struct Pixel {
        long x, y;  // from the top
        Rgb colour;
    };
    // The longer side becomes 160 and the shorter is scaled and truncated: 2000 * 160 / 3000 =
    // 106.7 gives 106, and 4670 * 160 / 6170 = 121.1 gives 121. For 10000 x 1, 1 * 160 / 10000
    // would truncate to 0, but the side stays 1.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        LONG width, height;
        Pixel pixels[3];
        int tolerance;
    } cases[] = {
        {"baseline JPEG of 3000 x 2000", EncodeJpeg(3000, 2000, detailed(3000, 2000), JpegKind::Baseline, 90), 160, 106,
         {{40, 26, {222, 6, 6}}, {120, 79, {224, 224, 224}}, {20, 92, {38, 195, 224}}}, 12},
        {"progressive JPEG of 2400 x 1600", EncodeJpeg(2400, 1600, detailed(2400, 1600), JpegKind::Progressive, 90),
         160, 106, {{40, 26, {222, 6, 6}}, {120, 79, {224, 224, 224}}, {20, 92, {38, 195, 224}}}, 12},
        {"TIFF of 2000 x 3000 in strips", EncodeTiff(2000, 3000, detailed(2000, 3000), TiffKind::RgbLzw), 106, 160,
         {{26, 40, {224, 0, 0}}, {79, 120, {224, 224, 224}}, {13, 140, {28, 196, 224}}}, 4},
        {"TIFF of 1500 x 1000 in tiles", EncodeTiff(1500, 1000, detailed(1500, 1000), TiffKind::RgbTiled), 160, 106,
         {{40, 26, {234, 0, 0}}, {120, 79, {227, 227, 227}}, {20, 92, {28, 195, 224}}}, 4},
        {"fax TIFF of 4670 x 6170", EncodeTiff(4670, 6170, detailed(4670, 6170), TiffKind::Fax), 121, 160,
         {{30, 40, {0, 0, 0}}, {90, 120, {224, 224, 224}}, {15, 140, {224, 224, 224}}}, 4},
        {"8-bit BMP of 1600 x 1200", imaging_test::EncodeBmp(1600, 1200, detailed(1600, 1200), 8), 160, 120,
         {{40, 30, {219, 0, 0}}, {120, 90, {232, 232, 232}}, {20, 105, {28, 108, 217}}}, 4},
        // A picture of extreme aspect keeps a side of one pixel.
        {"JPEG of 10000 x 1", EncodeJpeg(10000, 1, imaging_test::Solid(Rgb{90, 90, 90})), 160, 1,
         {{0, 0, {90, 90, 90}}, {80, 0, {90, 90, 90}}, {159, 0, {90, 90, 90}}}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const char* why = nullptr;
        // why is set on success too, to an empty string, as the next lines check.
        CTavThumbnailPtr made = MakeThumbnailFromPicture(c.bytes.data(), DWORD(c.bytes.size()), &why);
        ASSERT_TRUE(made.IsNotNull()) << why;
        EXPECT_STREQ(why, "");
        // Every format, TIFF and BMP included, comes back as the compressed class.
        EXPECT_TRUE(made->IsKindOf(TAV_RUNTIME_CLASS(CTavThumbnailCompressed)));
        EXPECT_EQ(LONG(made->GetWidth()), c.width);
        EXPECT_EQ(LONG(made->GetHeight()), c.height);
        for (const Pixel& p : c.pixels) {
            // Flips the row to count from the bottom: row 26 from the top of a 106-high thumbnail
            // is read as row 79.
            const RGBQUAD q = made->GetPixelColor(p.x, c.height - 1 - p.y);
            EXPECT_NEAR(q.rgbRed, p.colour.r, c.tolerance) << p.x << "," << p.y;
            EXPECT_NEAR(q.rgbGreen, p.colour.g, c.tolerance) << p.x << "," << p.y;
            EXPECT_NEAR(q.rgbBlue, p.colour.b, c.tolerance) << p.x << "," << p.y;
        }
    }

    // A picture that gives none says why.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* why;
    } failures[] = {
        {"a TIFF whose strip is cut", imaging_test::HandMadeTiff(5000, 5000, 100), "TIFF data ended early"},
        {"an arithmetic JPEG declaring 46000 x 46000",
         SmallJpegDeclaring(46000, 46000, JpegKind::Arithmetic, Rgb{1, 2, 3}), "picture too large"},
        {"bytes of no picture format", std::vector<uint8_t>(100, 0x5A), "unknown format"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        const char* why = nullptr;
        // Each failure gives a null pointer and always sets why to the case's reason, never
        // leaving it null.
        EXPECT_FALSE(MakeThumbnailFromPicture(f.bytes.data(), DWORD(f.bytes.size()), &why).IsNotNull());
        EXPECT_STREQ(why, f.why);
    }
}

TEST(Thumbnail, ClassRecords)
{
    CTavThumbnailPtr compressed(new CTavThumbnailCompressed());
    CTavThumbnailPtr uncompressed(new CTavThumbnailUncompressed());
    EXPECT_STREQ(compressed->GetRuntimeClass()->m_className, "TAVLib::CTavThumbnailCompressed");
    EXPECT_STREQ(uncompressed->GetRuntimeClass()->m_className, "TAVLib::CTavThumbnailUncompressed");
    EXPECT_TRUE(compressed->IsKindOf(TAV_RUNTIME_CLASS(CTavThumbnail)));
    EXPECT_FALSE(compressed->IsKindOf(TAV_RUNTIME_CLASS(CTavThumbnailUncompressed)));
    EXPECT_FALSE(compressed->IsValid());
}

// The crafted EXIF thumbnails of a few hundred bytes that once cost hundreds of megabytes: the
// declared size is bounded before anything is decoded, in every coding, and data that ends after
// the first scan is no thumbnail.
TEST_F(ImageTest, CraftedExifThumbnailsAreRefusedAtOnce)
{
    const Rgb dark = {9, 9, 9};
    // Kept whole so the last case can cut it after its first scan.
    std::vector<uint8_t> progressive = imaging_test::EncodeJpeg(160, 120, imaging_test::Solid(Rgb{1, 2, 3}),
                                                                JpegKind::Progressive);
    // The bound on a side passes 2048 and refuses 2049. 5792 and 6000 a side are refused under
    // baseline, progressive and both arithmetic codings, so the declared size is checked before
    // any decoding.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* why;  // null: a thumbnail of the declared size
    } cases[] = {
        {"baseline", Jpeg(160, 120), nullptr},
        {"progressive", progressive, nullptr},
        {"2048 a side", imaging_test::EncodeJpeg(2048, 16, imaging_test::Solid(Rgb{1, 2, 3})), nullptr},
        {"progressive declaring 5792 x 5792", SmallJpegDeclaring(5792, 5792, JpegKind::Progressive, dark),
         "picture larger than the bound"},
        {"arithmetic declaring 5792 x 5792", SmallJpegDeclaring(5792, 5792, JpegKind::Arithmetic, dark),
         "picture larger than the bound"},
        {"arithmetic progressive declaring 5792 x 5792",
         SmallJpegDeclaring(5792, 5792, JpegKind::ArithmeticProgressive, dark), "picture larger than the bound"},
        {"baseline declaring 6000 x 6000", SmallJpegDeclaring(6000, 6000, JpegKind::Baseline, dark),
         "picture larger than the bound"},
        {"baseline declaring 2049 x 16", SmallJpegDeclaring(2049, 16, JpegKind::Baseline, dark),
         "picture larger than the bound"},
        {"progressive cut after its first scan", imaging_test::FirstScanOnly(progressive), "JPEG data ended early"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each JPEG is embedded as the EXIF thumbnail of a host JPEG and read through the image.
        CTavImagePtr image = OpenAndRead(image_test::JpegWithExifThumbnail(c.bytes));
        // Right after reading, the error is still empty. The thumbnail is decoded only when
        // GetThumbnail is called, and only then is a reason recorded.
        EXPECT_STREQ(image->GetThumbnailError(), "");
        CTavThumbnailPtr thumbnail = image->GetThumbnail();
        if (c.why) {
            EXPECT_FALSE(thumbnail.IsNotNull());
            EXPECT_STREQ(image->GetThumbnailError(), c.why);
        } else {
            ASSERT_TRUE(thumbnail.IsNotNull()) << image->GetThumbnailError();
            EXPECT_STREQ(image->GetThumbnailError(), "");
        }
    }

    // A file without EXIF has no thumbnail, and says so.
    CTavImagePtr plain = OpenAndRead(image_test::PlainJpeg());
    // Even with no EXIF block, GetThumbnail records a reason instead of leaving the error empty.
    EXPECT_FALSE(plain->GetThumbnail().IsNotNull());
    EXPECT_STREQ(plain->GetThumbnailError(), "no EXIF thumbnail");
}

// The picture of a file read without its pictures is read only when it may give a thumbnail: a
// size declared beyond the budget is told from the bytes held, and nothing more is read.
TEST_F(ImageTest, APictureThatGivesNoThumbnailIsNotRead)
{
    // With s_planAbove at 0, the file opens not whole, as the assert after Open checks.
    korvi_test::ScopedOverride<DWORD> plan(CTavMemFileIo::s_planAbove, 0);
    struct Case {
        const char* what;
        image_test::ScanTiff tiff;
        HRESULT read;
        const char* why;
    } cases[] = {
        {"a scan declared beyond the budget", image_test::ScanTiffOf(10000, 10000, 16, false), META_E_DECODE_FAILED,
         "picture too large"},
        {"a scan within it", image_test::ScanTiffOf(1000, 300, 16, false), S_OK, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Creates a file of the declared size holding only the TIFF head bytes.
        std::string path = m_folder.AddSparseFile("scan.tif", c.tiff.size, c.tiff.head);
        ASSERT_FALSE(path.empty());
        CTavMemFileIo file(path.c_str());
        ASSERT_EQ(file.Open(TavIoRead), S_OK);
        ASSERT_FALSE(file.IsWhole());
        const char* why = nullptr;
        // ReadPictureOf decides from the held head alone. The 10000 x 10000 scan is refused with a
        // reason and the file stays not whole; the 1000 x 300 scan is read, which makes the file
        // whole.
        EXPECT_EQ(ReadPictureOf(file, &why), c.read);
        EXPECT_EQ(file.IsWhole(), c.read == S_OK);
        if (c.why) {
            ASSERT_NE(why, nullptr);
            EXPECT_STREQ(why, c.why);
        } else {
            // The bytes read give a thumbnail, so the refusal above came from the size alone.
            EXPECT_TRUE(MakeThumbnailFromPicture(file.GetData(), file.GetSize()).IsNotNull());
        }
    }
}

// A large file whose bytes after its picture nothing points at gives its thumbnail without them:
// its picture is read, they are not.
TEST_F(ImageTest, ThePictureOfAFileIsReadWithoutTheBytesNothingPointsAt)
{
    const std::vector<uint8_t> tiff = imaging_test::EncodeTiff(
        400, 300, [](uint32_t x, uint32_t y) { return imaging_test::Rgb{uint8_t(x), uint8_t(y), 90}; },
        imaging_test::TiffKind::Rgb);
    // A 200 MiB file that starts with the 400 x 300 TIFF, followed by bytes that no part of the
    // TIFF points at.
    const std::string path =
        m_folder.AddSparseFile("tail.tif", 200ull << 20, std::vector<BYTE>(tiff.begin(), tiff.end()));
    ASSERT_FALSE(path.empty());
    // With s_planAbove at 1 MiB, the 200 MiB file opens with bytes unread, as the next assert
    // checks.
    korvi_test::ScopedOverride<DWORD> plan(CTavMemFileIo::s_planAbove, 1u << 20);
    CTavMemFileIo file(path.c_str());
    ASSERT_EQ(file.Open(TavIoRead), S_OK);
    ASSERT_GT(file.GetUnreadBytes(), 0u);
    // The picture is read, yet the file stays not whole: the trailing bytes are never read.
    EXPECT_EQ(ReadPictureOf(file), S_OK);
    EXPECT_FALSE(file.IsWhole());
    CTavThumbnailPtr thumbnail = MakeThumbnailFromPicture(file.GetData(), file.GetSize());
    ASSERT_TRUE(thumbnail.IsNotNull());
    // 400 x 300 scales its longer side to 160.
    EXPECT_EQ(thumbnail->GetWidth(), 160u);
}
