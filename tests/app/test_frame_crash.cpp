// The program's start-up and main frame in a child process that faults inside the frame's window
// procedure: one crash report, the crash-report program started once, and the exit code -1; a
// second fault while the first is reported adds nothing.
#include "support/child_process.h"
#include "support/gtest.h"

#include "crash_test_support.h"

#include <windows.h>

#include <string>
#include <vector>

using namespace crash_test;
using korvi_test::ReadWholeFile;

namespace {

struct FrameCrashCase {
    const char* name;
    const char* mode;
    bool dbgHelp;
};

const FrameCrashCase kCases[] = {
    {"FaultInTheFrameWindowProcedure", "frame-fault", false},
    // With DbgHelp the dump takes seconds: the second fault surely comes while it is written.
    {"SecondFaultWhileTheFirstIsReported", "second-fault", true},
};

void PrintTo(const FrameCrashCase& c, std::ostream* out)
{
    *out << c.mode;
}

class FrameCrash : public testing::TestWithParam<FrameCrashCase> {};

TEST_P(FrameCrash, OneReportAndExitCodeMinusOne)
{
    const FrameCrashCase& c = GetParam();
    std::string bin = FreshFolder(std::string("frame\\") + c.name + "\\bin");
    std::string temp = FreshFolder(std::string("frame\\") + c.name + "\\temp");
    // Named as the program is, so that the report names it so.
    std::string child = bin + "\\ExifKorviRoro.exe";
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "frame_crash_child.exe.so").c_str(), child.c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "crash_report_standin.exe.so").c_str(),
                          (bin + "\\CrashReport.exe").c_str(), FALSE));

    std::vector<char> environment = EnvironmentWith({"TMP=" + temp, "TEMP=" + temp});
    LetChildrenLoadDbgHelp(c.dbgHelp);

    korvi_test::ChildRun run = korvi_test::RunChild("\"" + child + "\" " + c.mode, 90000, environment.data());
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.ended) << "the child did not end";
    EXPECT_EQ(0xFFFFFFFFu, run.exitCode);

    std::string report = ReadWholeFile(temp + "\\errlog.txt");
    ASSERT_FALSE(report.empty());
    EXPECT_NE(std::string::npos,
              report.find("ExifKorviRoro caused an Access Violation (0xc0000005) \r\nin module ExifKorviRoro.exe at "))
        << report.substr(0, 300);
    EXPECT_NE(std::string::npos, report.find("Exception handler called in _tWinMain.\r\n"));
    // The frame read the request at address 16; the second fault, a read at 0, is not reported.
    EXPECT_NE(std::string::npos, report.find("Read from location 0000000000000010 caused an access violation.\r\n"));
    EXPECT_EQ(std::string::npos, report.find("Read from location 0000000000000000"));
    EXPECT_EQ(1, CountOf(report, "===== [end of errlog.txt] ====="));
    // The program's version resource, in its entry of the module list.
    EXPECT_NE(std::string::npos, report.find("ExifKorviRoro.exe\r\nImage Base: 0x"));
    EXPECT_NE(std::string::npos, report.find("   Company:    QuarnelWorks\r\n"
                                             "   Product:    Exif Korvi Roro\r\n"
                                             "   FileDesc:   Exif Korvi Roro\r\n"
                                             "   FileVer:    4.0.0.0\r\n"
                                             "   ProdVer:    4.0.0.0\r\n"));

    if (std::string(c.mode) == "second-fault") {
        EXPECT_TRUE(FileExists(temp + "\\second_fault.txt")) << "the second fault did not happen";
    }

    // Started once, not waited for.
    std::string standInRecord = temp + "\\standin.txt";
    std::string record = WaitForStandInRecord(standInRecord);
    EXPECT_EQ("\"" + bin + "\\CrashReport.exe\" \"ExifKorviRoro.exe\" \"" + temp + "\\\\\"",
              Between(record, "command line: ", "\r\n"));
    EXPECT_TRUE(WaitForStandInsToEnd());
    EXPECT_EQ(1, CountOf(ReadWholeFile(standInRecord), "command line: "));
}

INSTANTIATE_TEST_SUITE_P(Child, FrameCrash, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FrameCrashCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
