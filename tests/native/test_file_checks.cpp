// The crafted files, straight into the preparation the image makes: each is refused with its
// reason, has its XMP left out with the reason, or is let through (to be read, or refused by the
// read itself).
#include "metadata/image/crafted_files.h"
#include "metadata/image/image_fixtures.h"
#include "metadata/values/tav_byte_order.h"
#include "sanitized_support.h"

#include <string>

class CraftedFiles : public ::testing::TestWithParam<size_t> {};

TEST_P(CraftedFiles, AreRefusedOrSparedByTheFileChecksOrLetThrough)
{
    using image_test::CraftedOutcome;
    const image_test::CraftedFile& file = image_test::CraftedFiles()[GetParam()];
    const std::vector<BYTE> made = file.make();
    std::vector<uint8_t> bytes(made.begin(), made.end());
    const TAVLib::CTavPreparation answer = sanitized::FileChecks(bytes);
    const std::string error = file.error;
    const std::string prefix = image_test::kXmpLeftOutPrefix;
    EXPECT_STREQ(answer.refusal, file.outcome == CraftedOutcome::Refused ? file.error : nullptr);
    EXPECT_STREQ(answer.xmpLeftOut,
                 file.outcome == CraftedOutcome::XmpLeftOut && error.compare(0, prefix.size(), prefix) == 0
                     ? file.error + prefix.size()
                     : nullptr);
    // The XMP scan looks at each character a few times at most, however the packets are shaped:
    // once for the packets in plain text, twice for those in UTF-16, and each packet it scans.
    EXPECT_LE(answer.xmpLooked, 8ull * made.size() + 4096);
}

INSTANTIATE_TEST_SUITE_P(Table, CraftedFiles, ::testing::Range<size_t>(0, image_test::CraftedFiles().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return sanitized::CaseName(image_test::CraftedFiles()[info.param].name);
                         });

// A picture tag's count is shortened in the structure's own byte order: read back in that order,
// it says what a value keeps.
TEST(PictureTags, AreShortenedInTheStructuresByteOrder)
{
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        const image_test::ScanTiff layered = image_test::LayeredTiffOf(512u << 10, 512u << 10, bigEndian);
        std::vector<uint8_t> bytes(layered.head.begin(), layered.head.end());
        ASSERT_EQ(sanitized::FileChecks(bytes).refusal, nullptr);
        const TAVLib::TavByteOrder order = bigEndian ? TAVLib::TavBigEndian : TAVLib::TavLittleEndian;
        const DWORD entries = TAVLib::ReadUShort(bytes.data() + 8, order);
        bool found = false;
        for (DWORD i = 0; i < entries; ++i) {
            const uint8_t* entry = bytes.data() + 10 + 12 * i;
            if (TAVLib::ReadUShort(entry, order) != 0x935C)
                continue;
            found = true;
            EXPECT_EQ(TAVLib::ReadULong(entry + 4, order), 256u + 1);
        }
        EXPECT_TRUE(found);
    }
}
