// The crafted files, straight into the file checks: each is refused by them with its reason, has its
// XMP left out with the reason, or is let through (to be read, or refused by the read itself).
#include "metadata/image/crafted_files.h"
#include "sanitized_support.h"

#include <string>

class CraftedFiles : public ::testing::TestWithParam<size_t> {};

TEST_P(CraftedFiles, AreRefusedOrSparedByTheFileChecksOrLetThrough)
{
    using image_test::CraftedOutcome;
    const image_test::CraftedFile& file = image_test::CraftedFiles()[GetParam()];
    const std::vector<BYTE> made = file.make();
    std::vector<uint8_t> bytes(made.begin(), made.end());
    const sanitized::ChecksAnswer answer = sanitized::FileChecks(bytes);
    const std::string error = file.error;
    const std::string prefix = image_test::kXmpLeftOutPrefix;
    EXPECT_STREQ(answer.refusal, file.outcome == CraftedOutcome::Refused ? file.error : nullptr);
    EXPECT_STREQ(answer.xmpLeftOut,
                 file.outcome == CraftedOutcome::XmpLeftOut && error.compare(0, prefix.size(), prefix) == 0
                     ? file.error + prefix.size()
                     : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, CraftedFiles, ::testing::Range<size_t>(0, image_test::CraftedFiles().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return sanitized::CaseName(image_test::CraftedFiles()[info.param].name);
                         });
