// The crafted pictures, straight through the decoders, whole and reduced: refused with their
// reason, or decoded as small as the table says; resampling; and the memory file the TIFF decoder
// reads through.
#include "platform/imaging/crafted_pictures.h"
#include "platform/imaging/xmemfile.h"
#include "sanitized_support.h"

#include <climits>
#include <cstdio>
#include <string>

using namespace ximage_detail;
using imaging_test::CraftedPicture;

class CraftedPictures : public ::testing::TestWithParam<size_t> {};

TEST_P(CraftedPictures, AreRefusedOrDecodedSmall)
{
    const CraftedPicture& c = imaging_test::CraftedPictures()[GetParam()];
    const std::vector<uint8_t> bytes = c.make();
    ASSERT_LT(bytes.size(), 8192u) << "a crafted file is small";
    DecodeRequest whole;
    DecodeRequest reduced;
    reduced.keepSide = imaging_test::kCraftedKeepSide;
    for (const DecodeRequest& request : {whole, reduced}) {
        SCOPED_TRACE(request.keepSide ? "reduced" : "whole");
        const char* reason = nullptr;
        Picture picture;
        ASSERT_TRUE(sanitized::DecodesOrRefuses(bytes, request, &reason, &picture));
        EXPECT_STREQ(reason, c.reason);
        if (!c.reason && request.keepSide) {
            EXPECT_EQ(picture.declaredWidth, c.declaredSide);
            EXPECT_EQ(picture.declaredHeight, c.declaredSide);
            EXPECT_EQ(picture.width, c.reducedSide);
            EXPECT_EQ(picture.height, c.reducedSide);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CraftedPictures,
                         ::testing::Range<size_t>(0, imaging_test::CraftedPictures().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return sanitized::CaseName(imaging_test::CraftedPictures()[info.param].what);
                         });

// Resampling reads only within the source's rows, whatever the shapes: a side of one pixel, extreme
// aspects, shrinking and enlarging. Its first pass, every source row at the new width, may be
// beyond the decoders' budget, and is then refused.
TEST(Resample, ReadsOnlyWithinTheSourceWhateverTheShapes)
{
    const uint32_t sides[][2] = {{1, 1}, {1, 1000}, {1000, 1}, {3, 2}, {300, 7}};
    for (const auto& from : sides) {
        Picture source;
        const char* error = nullptr;
        ASSERT_TRUE(AllocatePicture(source, from[0], from[1], &error));
        for (size_t i = 0; i < source.bits.size(); ++i)
            source.bits[i] = static_cast<uint8_t>(i * 7);
        for (const auto& to : sides) {
            SCOPED_TRACE(std::to_string(from[0]) + " x " + std::to_string(from[1]) + " to " + std::to_string(to[0]) +
                         " x " + std::to_string(to[1]));
            Picture result;
            if (!Resample(source.bits.data(), source.width, source.height, to[0], to[1], result, &error)) {
                EXPECT_STREQ(error, kTooLarge);
                continue;
            }
            EXPECT_EQ(result.width, to[0]);
            EXPECT_EQ(result.height, to[1]);
            EXPECT_EQ(result.bits.size(), RowStride(to[0]) * to[1]);
        }
    }
}

// The memory file libtiff reads through: a seek anywhere outside its bytes is refused, however far.
TEST(CxMemFile, RefusesSeeksOutsideItsBytesHoweverFar)
{
    const BYTE bytes[] = {10, 11, 12, 13, 14};
    const struct {
        long offset;
        int origin;
    } seeks[] = {{LONG_MAX, SEEK_SET}, {LONG_MAX, SEEK_CUR}, {LONG_MAX, SEEK_END}, {LONG_MAX - 2, SEEK_END},
                 {LONG_MIN, SEEK_SET}, {LONG_MIN, SEEK_CUR}, {LONG_MIN, SEEK_END}, {6, SEEK_SET},
                 {4, SEEK_CUR},       {1, SEEK_END},       {-6, SEEK_END}};
    for (const auto& seek : seeks) {
        SCOPED_TRACE(seek.offset);
        SCOPED_TRACE(seek.origin);
        CxMemFile file(bytes, sizeof bytes);
        ASSERT_TRUE(file.Seek(2, SEEK_SET));
        EXPECT_FALSE(file.Seek(seek.offset, seek.origin));
        EXPECT_EQ(file.Tell(), 2);
    }
}
