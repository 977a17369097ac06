// The report itself, written in this process from exception records made up here. Each test is
// its own process, so each may use the reporter's one report of the run. DbgHelp is not loaded
// unless a test asks for it, so no dump is written and the reports take no time.
#include "support/child_process.h"
#include "support/gtest.h"

#include "app/crash_report.h"
#include "crash_test_support.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace crash_test;

namespace {

// Formats a 64-bit value as 16 lowercase hex digits padded with zeros, the way the report prints
// addresses and registers; for example 0x1f becomes "000000000000001f".
std::string Hex16(ULONG64 value)
{
    char text[32];
    snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A temporary folder of the test's own, and the report written into it.
class CrashReport : public testing::Test {
protected:
    // The order matters. The check for "CrashReport.exe" comes first, because with that program
    // beside the test the reporter would also start it. TMP and TEMP then point at a folder named
    // after the test, so errlog.txt and crash.dmp land where ReportPath finds them and no two
    // tests share files.
    void SetUp() override
    {
        ASSERT_FALSE(FileExists(ProgramFolder() + "CrashReport.exe"));
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        m_temp = FreshFolder(std::string("InProcess\\") + test->name());
        SetEnvironmentVariableA("TMP", m_temp.c_str());
        SetEnvironmentVariableA("TEMP", m_temp.c_str());
        // Captured once with real segment selectors and flags. Tests overwrite only the registers
        // they check, and Write replaces Rip.
        RtlCaptureContext(&m_context);
    }

    // Builds an exception record whose address is ip and whose parameters are copied in order. For
    // an access violation the first parameter is the read/write flag and the second is the
    // address: {0, 0} reports "Read from location 0000000000000000" and {1, 8} reports "Write to
    // location 0000000000000008".
    int Write(DWORD code, ULONG_PTR ip, std::vector<ULONG_PTR> parameters = {})
    {
        EXCEPTION_RECORD record = {};
        record.ExceptionCode = code;
        record.ExceptionAddress = reinterpret_cast<PVOID>(ip);
        record.NumberParameters = static_cast<DWORD>(parameters.size());
        for (size_t i = 0; i < parameters.size(); ++i)
            record.ExceptionInformation[i] = parameters[i];
        // Rip is set equal to the exception address, so the report's RIP and its "Bytes at CS:RIP"
        // both follow ip.
        m_context.Rip = ip;
        EXCEPTION_POINTERS pointers = {&record, &m_context};
        // The return value is the reporter's own. Every test here expects 0, whether or not a
        // report was written.
        return WriteCrashReport(&pointers, "TestLocation");
    }

    // Reports from a thread of its own, five words below the top of its stack.
    static DWORD WINAPI ReportNearStackBase(LPVOID parameter)
    {
        // CreateThread passes the fixture, so the results land in fields the main thread reads
        // after the join.
        CrashReport& test = *static_cast<CrashReport*>(parameter);
        // The base of this new thread's stack, not the main thread's. It is stored so the test can
        // rebuild the expected addresses afterwards.
        test.m_stackBase = StackBase();
        // Five 8-byte words (40 bytes) below the top, so the stack dump runs out after five words.
        test.m_context.Rsp = test.m_stackBase - 40;
        test.Write(EXCEPTION_ACCESS_VIOLATION, 0, {1, 8});
        return 0;
    }

    static ULONG_PTR StackBase()
    {
        // The stack base in the thread information block is the address just past the highest byte
        // of the calling thread's stack.
        return reinterpret_cast<ULONG_PTR>(reinterpret_cast<NT_TIB*>(NtCurrentTeb())->StackBase);
    }

    std::string ReportPath() const { return m_temp + "\\errlog.txt"; }
    std::string Report() const { return korvi_test::ReadWholeFile(ReportPath()); }

    std::string m_temp;
    CONTEXT m_context;
    ULONG_PTR m_stackBase = 0;
};

// Code bytes at the end of a readable page, followed by a page that cannot be read.
struct CodeAtPageEnd {
    // Reserves and commits two pages as read-write, then copies eight code bytes into the last
    // eight bytes of the first page. It then makes the second page unreadable, so a 16-byte read
    // at Address() has exactly eight readable bytes followed by eight that fail.
    CodeAtPageEnd()
    {
        pages = static_cast<BYTE*>(VirtualAlloc(nullptr, 0x2000, MEM_RESERVE | MEM_COMMIT,
                                                PAGE_READWRITE));
        const BYTE code[8] = {0x48, 0x8b, 0x04, 0x25, 0x00, 0x00, 0x00, 0x00};
        memcpy(pages + 0x1000 - sizeof code, code, sizeof code);
        DWORD old;
        VirtualProtect(pages + 0x1000, 0x1000, PAGE_NOACCESS, &old);
    }
    // With MEM_RELEASE the size must be 0, which frees the whole two-page allocation.
    ~CodeAtPageEnd() { VirtualFree(pages, 0, MEM_RELEASE); }
    ULONG_PTR Address() const { return reinterpret_cast<ULONG_PTR>(pages + 0x1000 - 8); }
    BYTE* pages;
};

TEST_F(CrashReport, WritesEverySection)
{
    CodeAtPageEnd code;
    // Six words placed at Rsp. The first four fill the first dump line, with a character column of
    // one character per byte, low byte first and unprintable bytes as dots. Only the start of the
    // second line is checked, because the dump continues past this array into the test's real
    // frame.
    ULONG64 stack[6] = {0x4847464544434241, 0, 0x0041251f807f7e20, 0xffffffffffffffff, 1, 2};
    // A distinct value for each register, so a register printed in the wrong slot of the Context
    // section fails the match.
    m_context.Rdi = 0xa000000000000001;
    m_context.Rsi = 0xa000000000000002;
    m_context.Rax = 0xa000000000000003;
    m_context.Rbx = 0xa000000000000004;
    m_context.Rcx = 0xa000000000000005;
    m_context.Rdx = 0xa000000000000006;
    m_context.R8 = 0xa000000000000007;
    m_context.R9 = 0xa000000000000008;
    m_context.R10 = 0xa000000000000009;
    m_context.R11 = 0xa00000000000000a;
    m_context.R12 = 0xa00000000000000b;
    m_context.R13 = 0xa00000000000000c;
    m_context.R14 = 0xa00000000000000d;
    m_context.R15 = 0xa00000000000000e;
    m_context.Rbp = 0xa00000000000000f;
    m_context.Rsp = reinterpret_cast<ULONG64>(stack);
    // Expected in the report as 0x00000246, padded to eight digits.
    m_context.EFlags = 0x246;

    // No "CrashReport.exe" beside this program: written, but not started.
    EXPECT_EQ(0, Write(EXCEPTION_ACCESS_VIOLATION, code.Address(), {0, 0}));
    std::string report = Report();
    ASSERT_FALSE(report.empty());

    char exePath[MAX_PATH];
    GetModuleFileNameA(nullptr, exePath, MAX_PATH);
    char segments[64];
    // The code selector is printed as four hex digits ahead of the faulting address, as in "0033:"
    // followed by the 16 digits.
    snprintf(segments, sizeof segments, "%04x:", m_context.SegCs);
    // A position of 0 pins this header to the very start of the report. The time after "Error
    // occurred at" varies, so it is not checked.
    EXPECT_EQ(0u, report.find("Application ExifKorvi2 4.00.00\r\n\r\n"
                              "test_crash_report caused an Access Violation (0xc0000005) \r\n"
                              "in module Unknown at " +
                              std::string(segments) + Hex16(code.Address()) + ".\r\n\r\n"
                              "Exception handler called in TestLocation.\r\n"
                              "Error occurred at "));
    EXPECT_NE(std::string::npos, report.find(std::string(exePath) + ", run by "));

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    // The expected line is built from the same version call and OsNameForVersion. This checks the
    // line's layout, not the name table.
    GetVersionExA(&version);
    char osLine[128];
    snprintf(osLine, sizeof osLine, "Operating system:  %s (%u.%u.%u).\r\n",
             OsNameForVersion(version.dwPlatformId, version.dwMajorVersion,
                              version.dwMinorVersion, LOWORD(version.dwBuildNumber)),
             static_cast<unsigned>(version.dwMajorVersion),
             static_cast<unsigned>(version.dwMinorVersion),
             static_cast<unsigned>(LOWORD(version.dwBuildNumber)));
    EXPECT_NE(std::string::npos, report.find(osLine));
    // 8664 is the x64 processor type.
    EXPECT_NE(std::string::npos, report.find(" processor(s), type 8664.\r\n"));
    EXPECT_NE(std::string::npos, report.find("% memory in use.\r\n"));

    char registers[256];
    snprintf(registers, sizeof registers, "RIP:    0x%s  RBP: 0xa00000000000000f  SegCs: 0x%08x\r\n"
             "EFlags: 0x00000246  RSP: 0x%s  SegSs: 0x%08x\r\n",
             Hex16(code.Address()).c_str(), m_context.SegCs, Hex16(m_context.Rsp).c_str(),
             m_context.SegSs);
    EXPECT_NE(std::string::npos,
              report.find(
                  "MBytes user address space free.\r\n"
                  "Read from location 0000000000000000 caused an access violation.\r\n"
                  "\r\n"
                  "Context:\r\n"
                  "RDI:    0xa000000000000001  RSI: 0xa000000000000002  RAX:   0xa000000000000003\r\n"
                  "RBX:    0xa000000000000004  RCX: 0xa000000000000005  RDX:   0xa000000000000006\r\n"
                  "R8:     0xa000000000000007  R9:  0xa000000000000008  R10:   0xa000000000000009\r\n"
                  "R11:    0xa00000000000000a  R12: 0xa00000000000000b  R13:   0xa00000000000000c\r\n"
                  "R14:    0xa00000000000000d  R15: 0xa00000000000000e\r\n" +
                  std::string(registers) +
                  "\r\n"
                  "Bytes at CS:RIP:\r\n"
                  "48 8b 04 25 00 00 00 00 ?? ?? ?? ?? ?? ?? ?? ?? \r\n"
                  "\r\n"
                  "Stack:\r\n"
                  "0x" + Hex16(m_context.Rsp) + ": 4847464544434241 0000000000000000 "
                  "0041251f807f7e20 ffffffffffffffff ABCDEFGH........ ~...%A.........\r\n"
                  "0x" + Hex16(m_context.Rsp + 32) + ": 0000000000000001 0000000000000002 "))
        << report.substr(0, 2000);

    // 8-byte words up to 12 KiB above the stack pointer or the stack's base, four to a line.
    ULONG_PTR end = std::min<ULONG_PTR>(StackBase(), m_context.Rsp + 0x3000);
    // Between's result ends before the final CRLF, so the line count is the number of CRLFs plus
    // one.
    std::string stackLines = Between(report, "\r\nStack:\r\n", "\r\n\r\n");
    // The stack has (end - Rsp) / 8 words, rounded up to whole lines of four. For example, 10
    // words gives (10 + 3) / 4 = 3 lines.
    EXPECT_EQ(static_cast<int>((end - m_context.Rsp) / 8 + 3) / 4, CountOf(stackLines, "\r\n") + 1);

    // The module list: numbered from 1 in address order, this program among them, with no
    // version information.
    ULONG64 lastBase = 0;
    int modules = 0;
    // Walks "Module 1", "Module 2" and so on until an entry is missing.
    for (;; ++modules) {
        std::string entry = Between(report, "\r\nModule " + std::to_string(modules + 1) + "\r\n",
                                    "\r\n\r\n");
        if (entry.empty())
            break;
        // Each image base must be strictly above the previous one, which checks address order and
        // rules out duplicates.
        ULONG64 imageBase = std::stoull(Between(entry, "Image Base: 0x", " "), nullptr, 16);
        EXPECT_GT(imageBase, lastBase) << entry;
        lastBase = imageBase;
    }
    // Any process with kernel32, user32 and the runtime loads more than five modules, so a short
    // list means the enumeration stopped early.
    EXPECT_GT(modules, 5);
    // Numbering has no gaps: no entry exists after the first missing number.
    EXPECT_EQ(std::string::npos, report.find("Module " + std::to_string(modules + 1) + "\r\n"));
    // This program's entry is found by its full path directly followed by its Image Base line.
    std::string self = Between(report, std::string(exePath) + "\r\nImage Base: ", "\r\n\r\n");
    EXPECT_NE(std::string::npos, self.find("Version Information:\r\n"
                                           "   Company:    \r\n"
                                           "   Product:    \r\n"
                                           "   FileDesc:   \r\n"
                                           "   FileVer:    0.0.0.0\r\n"
                                           "   ProdVer:    0.0.0.0"))
        << self;
    EXPECT_NE(std::string::npos, report.find("\\kernel32.dll\r\nImage Base: 0x"));
    const std::string endLine = "\r\n===== [end of errlog.txt] =====\r\n";
    // The end marker is the last text in the report, so nothing is appended after it.
    EXPECT_EQ(report.size() - endLine.size(), report.find(endLine));

    // Without DbgHelp the dump file is made, empty.
    EXPECT_EQ(0, FileSize(m_temp + "\\crash.dmp"));
}

TEST_F(CrashReport, FaultInASystemModuleNamesThatModule)
{
    // A real address inside user32, so the module is named and the 16 bytes at RIP are all
    // readable.
    auto sendMessage = reinterpret_cast<const BYTE*>(
        GetProcAddress(GetModuleHandleA("user32.dll"), "SendMessageA"));
    // No parameters are passed, so no access-violation line may appear.
    Write(EXCEPTION_INT_DIVIDE_BY_ZERO, reinterpret_cast<ULONG_PTR>(sendMessage));
    std::string report = Report();
    EXPECT_NE(std::string::npos,
              report.find("caused an Integer Divide by Zero (0xc0000094) \r\nin module user32.dll at "));
    EXPECT_EQ(std::string::npos, report.find("caused an access violation"));
    std::string bytes;
    // The expected bytes are read straight from the function and formatted "%02x " like the
    // report.
    for (int i = 0; i < 16; ++i) {
        char text[8];
        snprintf(text, sizeof text, "%02x ", sendMessage[i]);
        bytes += text;
    }
    EXPECT_NE(std::string::npos, report.find("Bytes at CS:RIP:\r\n" + bytes + "\r\n"));
}

TEST_F(CrashReport, StackEndsAtTheThreadsStackBase)
{
    // The report runs on a thread of its own so its stack pointer can sit five words from the top.
    // The test waits for the thread to finish before reading the fields it set.
    HANDLE thread = CreateThread(nullptr, 0, ReportNearStackBase, this, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);

    std::string report = Report();
    EXPECT_NE(std::string::npos,
              report.find("Write to location 0000000000000008 caused an access violation.\r\n"));
    std::string stack = Between(report, "\r\nStack:\r\n", "\r\n\r\n");
    size_t lineEnd = stack.find("\r\n");
    ASSERT_NE(std::string::npos, lineEnd);
    std::string first = stack.substr(0, lineEnd);
    std::string last = stack.substr(lineEnd + 2);
    // The dump starts at the stack pointer the thread set, 40 bytes below the base.
    EXPECT_EQ(0u, first.find("0x" + Hex16(m_stackBase - 40) + ": "));
    // A full line is 20 characters of address ("0x", 16 digits, ": "), then four words of 17
    // characters (16 digits and a space), then 32 characters, one per byte: 20 + 68 + 32 = 120.
    EXPECT_EQ(20u + 4 * 17 + 32, first.size());
    // One word, then nine blanks' worth of room (now seventeen) for each missing word.
    EXPECT_EQ(0u, last.find("0x" + Hex16(m_stackBase - 8) + ": "));
    // The last line holds the fifth word at base - 8. The three missing words are padded with 17
    // spaces each, and the character column has only that word's 8 bytes: 20 + 17 + 51 + 8 = 96.
    EXPECT_EQ(std::string(3 * 17, ' '), last.substr(20 + 17, 3 * 17));
    EXPECT_EQ(20u + 4 * 17 + 8, last.size());
}

TEST_F(CrashReport, SecondReportOfARunWritesNothing)
{
    // The first report is written and then both files are deleted. The second call still returns 0
    // but recreates neither file, so once a process has reported, later crashes leave nothing.
    EXPECT_EQ(0, Write(EXCEPTION_ACCESS_VIOLATION, 0, {0, 0}));
    ASSERT_TRUE(FileExists(ReportPath()));
    DeleteFileA(ReportPath().c_str());
    DeleteFileA((m_temp + "\\crash.dmp").c_str());
    EXPECT_EQ(0, Write(EXCEPTION_ACCESS_VIOLATION, 0, {0, 0}));
    EXPECT_FALSE(FileExists(ReportPath()));
    EXPECT_FALSE(FileExists(m_temp + "\\crash.dmp"));
}

std::string SystemPath(const char* file)
{
    char folder[MAX_PATH];
    // Builds a full path in the system directory, so the tests compare against or load system
    // copies rather than any file beside the program.
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + file;
}

TEST_F(CrashReport, DbgHelpIsLoadedFromTheSystemFolder)
{
    // Precondition: DbgHelp must not already be in the process, or the load checks that follow
    // would prove nothing.
    ASSERT_EQ(nullptr, GetModuleHandleA("dbghelp.dll"));
    EXPECT_TRUE(InitCrashReporting());
    HMODULE dbgHelp = GetModuleHandleA("dbghelp.dll");
    ASSERT_NE(nullptr, dbgHelp);
    char path[MAX_PATH];
    GetModuleFileNameA(dbgHelp, path, MAX_PATH);
    // The comparison ignores case, since the loaded path and the system directory may differ only
    // in letter case.
    EXPECT_EQ(CSTR_EQUAL, CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, path, -1,
                                         SystemPath("dbghelp.dll").c_str(), -1))
        << path;
    // Ending crash reporting unloads DbgHelp entirely, so the module handle disappears.
    TermCrashReporting();
    EXPECT_EQ(nullptr, GetModuleHandleA("dbghelp.dll"));
}

TEST_F(CrashReport, LibraryWithoutMinidumpWriterMeansNoReport)
{
    // version.dll loads, but the test expects setup to fail for a library without a minidump
    // writer. After that failure a crash writes no report, though Write still returns 0, and Term
    // is still called.
    EXPECT_FALSE(InitCrashReportingWith(SystemPath("version.dll").c_str()));
    EXPECT_EQ(0, Write(EXCEPTION_ACCESS_VIOLATION, 0, {0, 0}));
    EXPECT_FALSE(FileExists(ReportPath()));
    TermCrashReporting();
}

TEST(CrashReportPieces, ExceptionCodeNames)
{
    // Each name carries its own article as given, and any code not in the table, including 0 and
    // 0xC0000409, gets "an Unknown exception type".
    const struct {
        DWORD code;
        const char* name;
    } cases[] = {
        {0x40010005, "a Control-C"},          {0xC0000005, "an Access Violation"},
        {0xC000008C, "a Array Bounds Exceeded"}, {0xC00000FD, "a Stack Overflow"},
        {0xE06D7363, "a Microsoft C++ Exception"}, {0xC0000142, "a DLL Initialization Failed"},
        {0, "an Unknown exception type"},     {0xC0000409, "an Unknown exception type"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.name, ExceptionCodeName(c.code)) << std::hex << c.code;
}

TEST(CrashReportPieces, OsNames)
{
    // Paired cases sit on either side of a boundary, such as 949/950 and 1080/1081 on platform 1,
    // so off-by-one thresholds fail. Platform 3 gives Windows CE whatever the version numbers are.
    const struct {
        DWORD platform, major, minor, build;
        const char* name;
    } cases[] = {
        {1, 4, 0, 949, "unknown Windows version"}, {1, 4, 0, 950, "Windows 95"},
        {1, 4, 0, 951, "Windows 95 SP1"},          {1, 4, 3, 1080, "Windows 95 SP1"},
        {1, 4, 0, 1081, "Windows 95 OSR2"},        {1, 4, 10, 1997, "unknown Windows version"},
        {1, 4, 10, 1998, "Windows 98"},            {1, 4, 10, 2182, "Windows 98 SP1"},
        {1, 4, 10, 2183, "Windows 98 SE"},         {1, 4, 90, 3000, "Windows ME"},
        {1, 4, 50, 950, "unknown Windows version"}, {2, 3, 51, 1057, "Windows NT 3.51"},
        {2, 4, 0, 1381, "Windows NT 4"},           {2, 5, 0, 2195, "Windows 2000"},
        {2, 5, 1, 2600, "Windows XP"},             {2, 5, 2, 3790, "Windows 2003 Server"},
        {2, 6, 1, 7601, "unknown Windows version"}, {3, 9, 9, 1, "Windows CE"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.name, OsNameForVersion(c.platform, c.major, c.minor, c.build))
            << c.platform << " " << c.major << "." << c.minor << "." << c.build;

    char name[64];
    char version[64];
    // The version text is major.minor followed by only the low word of the build number, matching
    // the report's OS line.
    GetOsDisplayName(name, version);
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    GetVersionExA(&info);
    EXPECT_EQ(std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) +
                  "." + std::to_string(LOWORD(info.dwBuildNumber)),
              version);
}

TEST(CrashReportPieces, AddTrailingBackslash)
{
    // A backslash is appended only when the last character is not already one. A forward slash
    // does not count, and an empty path becomes "\".
    const struct {
        const char* path;
        const char* result;
    } cases[] = {
        {"C:\\Temp", "C:\\Temp\\"}, {"C:\\Temp\\", "C:\\Temp\\"}, {"C:/Temp/", "C:/Temp\\"},
        {"C:\\Temp\\\\", "C:\\Temp\\\\"}, {"", "\\"},
    };
    for (const auto& c : cases) {
        char path[32];
        strcpy(path, c.path);
        AddTrailingBackslash(path);
        EXPECT_STREQ(c.result, path) << c.path;
    }
}

TEST(CrashReportPieces, FormatFileTimeInLocalTime)
{
    // A local time is converted to UTC before the call. The expected text shows it back in local
    // time, with month and day unpadded and the time zero-padded.
    SYSTEMTIME local = {};
    local.wYear = 2007;
    local.wMonth = 3;
    local.wDay = 5;
    local.wHour = 4;
    local.wMinute = 7;
    local.wSecond = 9;
    FILETIME localTime;
    FILETIME utc;
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localTime));
    ASSERT_TRUE(LocalFileTimeToFileTime(&localTime, &utc));
    char text[64];
    FormatFileTime(utc, text);
    // 9 seconds prints as 08 because the DOS time form keeps only even seconds.
    EXPECT_STREQ("3/5/2007 04:07:08", text);

    // Before 1980 there is no DOS form.
    FILETIME early = {0, 0x01000000};
    FormatFileTime(early, text);
    EXPECT_STREQ("", text);
}

TEST(CrashReportPieces, ModuleVersionInfo)
{
    // kernel32 carries a version resource, so the leading version parts are nonzero and the
    // strings are filled in.
    ModuleVersionInfo kernel(SystemPath("kernel32.dll").c_str());
    EXPECT_GT(kernel.fileVersion[0], 0);
    EXPECT_GT(kernel.productVersion[0], 0);
    EXPECT_STRNE("", kernel.companyName);
    EXPECT_STRNE("", kernel.fileDescription);
    EXPECT_STRNE("", kernel.productName);

    // A file that does not exist gives all-zero versions and empty strings.
    ModuleVersionInfo none((ProgramFolder() + "no such module.dll").c_str());
    const WORD zeros[4] = {};
    EXPECT_EQ(0, memcmp(zeros, none.fileVersion, sizeof zeros));
    EXPECT_EQ(0, memcmp(zeros, none.productVersion, sizeof zeros));
    EXPECT_STREQ("", none.companyName);
}

}  // namespace
