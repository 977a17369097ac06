// The test harness itself: programs run under Wine with the pinned locale.
#include "support/gtest.h"
#include "support/samples.h"

#include <windows.h>

TEST(Harness, RunsUnderWineWithPinnedCodePage)
{
    EXPECT_EQ(1252u, GetACP());
    char path[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    EXPECT_EQ(':', path[1]);  // Wine answers DOS paths
}

TEST(Harness, SamplesFolderIsFoundOrSkipped)
{
    KORVI_REQUIRE_SAMPLES();
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(korvi_test::SamplePath("MANIFEST.tsv").c_str()));
}
