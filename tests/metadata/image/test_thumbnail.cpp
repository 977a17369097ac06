// Thumbnails decode in the format of their class only, and resample from a picture.
#include "metadata/image/tav_thumbnail.h"

#include "platform/imaging/fixtures.h"
#include "support/gtest.h"

#include <string>

using namespace TAVLib;
using imaging_test::Rgb;

namespace {

std::vector<uint8_t> Jpeg(uint32_t width = 64, uint32_t height = 48)
{
    return imaging_test::EncodeJpeg(width, height, imaging_test::Solid(Rgb{200, 40, 10}));
}

std::vector<uint8_t> Tiff()
{
    return imaging_test::EncodeTiff(32, 16, imaging_test::Solid(Rgb{10, 40, 200}));
}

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
    ASSERT_TRUE(compressed->Decode(jpeg.data(), static_cast<DWORD>(jpeg.size())));
    EXPECT_EQ(compressed->GetWidth(), 64u);
    EXPECT_EQ(compressed->GetHeight(), 48u);

    CTavThumbnailPtr uncompressed(new CTavThumbnailUncompressed());
    ASSERT_TRUE(uncompressed->Decode(tiff.data(), static_cast<DWORD>(tiff.size())));
    EXPECT_EQ(uncompressed->GetWidth(), 32u);

    EXPECT_FALSE(DecodeWith(new CTavThumbnailUncompressed(), jpeg));
    EXPECT_FALSE(DecodeWith(new CTavThumbnailCompressed(), tiff));
    EXPECT_FALSE(DecodeWith(new CTavThumbnailCompressed(), junk));
    EXPECT_FALSE(DecodeWith(new CTavThumbnailUncompressed(), junk));

    // A failed decode leaves no picture behind, even over an earlier one.
    EXPECT_FALSE(compressed->Decode(jpeg.data(), 0));
    EXPECT_FALSE(compressed->IsValid());
    EXPECT_FALSE(compressed->Decode(nullptr, 10));
}

TEST(Thumbnail, ResampleFromLeavesTheSourceAlone)
{
    std::vector<uint8_t> jpeg = Jpeg(640, 480);
    CxImage source;
    ASSERT_TRUE(source.Decode(jpeg.data(), static_cast<DWORD>(jpeg.size()), CXIMAGE_FORMAT_JPG));

    CTavThumbnailPtr thumbnail(new CTavThumbnailCompressed());
    ASSERT_TRUE(thumbnail->ResampleFrom(source, 160, 120));
    EXPECT_EQ(thumbnail->GetWidth(), 160u);
    EXPECT_EQ(thumbnail->GetHeight(), 120u);
    EXPECT_EQ(source.GetWidth(), 640u);
    EXPECT_EQ(source.GetHeight(), 480u);
    RGBQUAD c = thumbnail->GetPixelColor(80, 60);
    EXPECT_NEAR(c.rgbRed, 200, 8);
    EXPECT_NEAR(c.rgbBlue, 10, 8);

    CxImage empty;
    CTavThumbnailPtr none(new CTavThumbnailCompressed());
    EXPECT_FALSE(none->ResampleFrom(empty, 16, 16));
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
