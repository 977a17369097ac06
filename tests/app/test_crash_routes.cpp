// Child programs that really crash: one crash report, "CrashReport.exe" started with a command
// line that parses back to its arguments, and the exit code -1; none of it for a second crash.
#include "support/child_process.h"
#include "support/gtest.h"

#include "crash_test_support.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace crash_test;
using korvi_test::ReadWholeFile;

namespace {

const DWORD kExitAfterReport = 0xFFFFFFFF;

struct CrashCase {
    const char* name;
    const char* mode;
    bool standIn;          // "CrashReport.exe" beside the child
    bool dbgHelp;          // false: Wine loads no DbgHelp
    DWORD exitCode;
    const char* exception;  // as the report's second section names it
    const char* faultLine;  // the access-violation line, or nullptr when there is none
};

const char kReadNull[] = "Read from location 0000000000000000 caused an access violation.\r\n";
const char kWriteNull[] = "Write to location 0000000000000000 caused an access violation.\r\n";
const char kAccessViolation[] = "an Access Violation (0xc0000005)";
const char kCppException[] = "a Microsoft C++ Exception (0xe06d7363)";

const CrashCase kCases[] = {
    {"MainThreadFault", "main-av", true, true, kExitAfterReport, kAccessViolation, kReadNull},
    {"FaultInWmCreate", "create-av", true, false, kExitAfterReport, kAccessViolation, kWriteNull},
    {"CppExceptionHandedOnByWindowProcedure", "send-throw", true, false, kExitAfterReport,
     kCppException, nullptr},
    {"CppExceptionEscapingWindowProcedure", "escape-throw", true, false, kExitAfterReport,
     kCppException, nullptr},
    {"WorkerThreadFault", "thread-av", true, false, kExitAfterReport, kAccessViolation, kReadNull},
    {"RaisedExceptionReachesUnhandledFilter", "raise", true, false, kExitAfterReport,
     "an Unknown exception type (0xe0000001)", nullptr},
    // The filter faults again after the first report: no second report, and the system's
    // ending (the exception code) instead of -1.
    {"SecondFaultWritesNoReport", "nested", true, false, EXCEPTION_ACCESS_VIOLATION,
     kAccessViolation, kReadNull},
    {"NoCrashReportProgram", "main-av", false, false, EXCEPTION_ACCESS_VIOLATION,
     kAccessViolation, kReadNull},
};

ULONGLONG FileTimeValue(const FILETIME& time)
{
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

// "month/day/year hh:mm:ss" as a file time; 0 when it does not parse.
ULONGLONG ParseReportTime(const std::string& text)
{
    SYSTEMTIME time = {};
    int month, day, year, hour, minute, second;
    if (sscanf(text.c_str(), "%d/%d/%d %d:%d:%d", &month, &day, &year, &hour, &minute, &second) != 6)
        return 0;
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wYear = static_cast<WORD>(year);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    FILETIME fileTime;
    return SystemTimeToFileTime(&time, &fileTime) ? FileTimeValue(fileTime) : 0;
}

void PrintTo(const CrashCase& c, std::ostream* out)
{
    *out << c.mode;
}

class CrashRoutes : public testing::TestWithParam<CrashCase> {};

TEST_P(CrashRoutes, OneReportAndTheExitCode)
{
    const CrashCase& c = GetParam();
    std::string bin = FreshFolder(std::string(c.name) + "\\bin");
    std::string temp = FreshFolder(std::string(c.name) + "\\temp");
    std::string child = bin + "\\crash_child.exe";
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "crash_child.exe.so").c_str(), child.c_str(), FALSE));
    if (c.standIn) {
        ASSERT_TRUE(CopyFileA((ProgramFolder() + "crash_report_standin.exe.so").c_str(),
                              (bin + "\\CrashReport.exe").c_str(), FALSE));
    }

    // The temporary folder comes from the child's environment block, given without its
    // backslash. Wine reads the time zone and the DLL overrides from the Unix environment, which
    // the child takes over from this process. The time zone makes a second conversion to local
    // time show.
    std::vector<char> environment = EnvironmentWith({"TMP=" + temp, "TEMP=" + temp});
    setenv("TZ", "JST-9", 1);
    LetChildrenLoadDbgHelp(c.dbgHelp);

    FILETIME started;
    GetSystemTimeAsFileTime(&started);
    korvi_test::ChildRun run = korvi_test::RunChild("\"" + child + "\" " + c.mode, 60000, environment.data());
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.ended) << "the child did not end";
    EXPECT_EQ(c.exitCode, run.exitCode);

    std::string report = ReadWholeFile(temp + "\\errlog.txt");
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(0u, report.find("Application ExifKorvi2 4.00.00\r\n\r\n"));
    EXPECT_NE(std::string::npos, report.find("crash_child caused " + std::string(c.exception) +
                                             " \r\nin module "))
        << report.substr(0, 200);
    if (std::string(c.mode) != "raise") {
        EXPECT_NE(std::string::npos, report.find(" \r\nin module crash_child.exe at "));
    }
    EXPECT_NE(std::string::npos, report.find("Exception handler called in crash_child.\r\n"));
    EXPECT_NE(std::string::npos, report.find("\\bin\\crash_child.exe, run by "));
    if (c.faultLine) {
        EXPECT_NE(std::string::npos, report.find(c.faultLine));
    } else {
        EXPECT_EQ(std::string::npos, report.find("caused an access violation"));
    }
    EXPECT_NE(std::string::npos, report.find("\r\nContext:\r\nRDI:    0x"));
    EXPECT_NE(std::string::npos, report.find("\\bin\\crash_child.exe\r\nImage Base: 0x"));
    EXPECT_EQ(report.size() - strlen("\r\n===== [end of errlog.txt] =====\r\n"),
              report.find("\r\n===== [end of errlog.txt] =====\r\n"));

    // Converted to local time once: nine hours ahead of UTC, give or take the run.
    ULONGLONG reported = ParseReportTime(Between(report, "Error occurred at ", ".\r\n"));
    ULONGLONG expected = FileTimeValue(started) + 9ULL * 3600 * 10000000;
    ULONGLONG slack = 120ULL * 10000000;
    EXPECT_TRUE(reported + slack > expected && reported < expected + slack)
        << Between(report, "Error occurred at ", ".\r\n");

    LONGLONG dumpSize = FileSize(temp + "\\crash.dmp");
    if (c.dbgHelp) {
        EXPECT_GT(dumpSize, 0);
    } else {
        EXPECT_EQ(0, dumpSize);  // created, but nothing writes it
    }

    std::string standInRecord = temp + "\\standin.txt";
    if (!c.standIn) {
        EXPECT_FALSE(FileExists(standInRecord));
        return;
    }
    // Started, not waited for.
    std::string record = WaitForStandInRecord(standInRecord);
    std::string expectedCommandLine =
        "\"" + bin + "\\CrashReport.exe\" \"crash_child.exe\" \"" + temp + "\\\\\"";
    EXPECT_EQ(expectedCommandLine, Between(record, "command line: ", "\r\n"));
    EXPECT_NE(std::string::npos, record.find("argument count: 3\r\n"));
    EXPECT_NE(std::string::npos, record.find("argument 1: crash_child.exe\r\n"));
    EXPECT_NE(std::string::npos, record.find("argument 2: " + temp + "\\\r\n")) << record;
    EXPECT_NE(std::string::npos, record.find("errlog.txt: " + std::to_string(report.size()) +
                                             " bytes\r\n"));
    if (c.dbgHelp) {
        EXPECT_NE(std::string::npos, record.find("crash.dmp: " + std::to_string(dumpSize)));
    }
    EXPECT_TRUE(WaitForStandInsToEnd());
    EXPECT_EQ(1, CountOf(ReadWholeFile(standInRecord), "command line: "));
}

INSTANTIATE_TEST_SUITE_P(Child, CrashRoutes, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CrashCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
