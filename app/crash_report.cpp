// The crash reporter. It runs inside an exception filter, so it keeps its buffers static, reads
// memory only through ReadMemory (a bad address fails instead of faulting again) and formats with
// the system's wsprintf.
#include "app/crash_report.h"

#include <dbghelp.h>

namespace {

// MiniDumpWriteDump is looked up at run time through this type, so when DbgHelp is missing or
// lacks the export, g_miniDumpWriteDump stays null and WriteDump leaves the dump file empty.
typedef BOOL(WINAPI* MiniDumpWriteDumpProc)(HANDLE process, DWORD processId, HANDLE file,
                                            MINIDUMP_TYPE type,
                                            PMINIDUMP_EXCEPTION_INFORMATION exception,
                                            PMINIDUMP_USER_STREAM_INFORMATION userStreams,
                                            PMINIDUMP_CALLBACK_INFORMATION callback);

HMODULE g_dbgHelp = nullptr;
MiniDumpWriteDumpProc g_miniDumpWriteDump = nullptr;
// FALSE only when the library loaded but had no MiniDumpWriteDump; with no library at all, text
// reports are still written, just without a dump.
BOOL g_reportsPossible = TRUE;
// The first WriteCrashReport swaps this to FALSE atomically, so a second crash, even one racing on
// another thread, returns at once instead of sharing the static buffers; nothing in this file sets
// it back to TRUE.
LONG volatile g_firstTime = TRUE;

const char kReportFileName[] = "errlog.txt";
const char kDumpFileName[] = "crash.dmp";
const char kCrashReportProgram[] = "CrashReport.exe";

// Pending report text. No piece is longer than wsprintf's 1,024 bytes, so flushing before a
// piece whenever more than 7,168 bytes wait keeps the buffer from overflowing.
const int kTextSize = 8192;
const int kPieceSize = 1024;
char g_text[kTextSize];
int g_pending = 0;
// Open only while WriteCrashReport builds errlog.txt; while it is INVALID_HANDLE_VALUE, Flush
// throws pending text away.
HANDLE g_report = INVALID_HANDLE_VALUE;

// Pending text is dropped even when there is no file or WriteFile fails, so Print's room check
// always holds afterwards.
void Flush()
{
    DWORD written = 0;
    if (g_pending > 0 && g_report != INVALID_HANDLE_VALUE)
        WriteFile(g_report, g_text, static_cast<DWORD>(g_pending), &written, nullptr);
    g_pending = 0;
}

// Windows varargs: wvsprintfA takes the Windows form of the argument list.
void WINAPIV Print(LPCSTR format, ...)
{
    if (g_pending > kTextSize - kPieceSize)
        Flush();
    __ms_va_list args;
    __ms_va_start(args, format);
    wvsprintfA(g_text + g_pending, format, args);
    __ms_va_end(args);
    // Advances by the length read back from the buffer, so the next piece starts on this piece's
    // terminating null.
    g_pending += lstrlenA(g_text + g_pending);
}

// Wine's ReadProcessMemory also reads reserved and no-access pages (as zeros or whatever they
// hold); only memory that is not mapped at all makes it fail. Memory the system does not know
// (the native libraries' mappings) is left to it.
bool IsReadable(const BYTE* address)
{
    MEMORY_BASIC_INFORMATION region;
    // When VirtualQuery knows nothing of the address, ReadProcessMemory alone decides.
    if (!VirtualQuery(address, &region, sizeof region))
        return true;
    if (region.State == MEM_RESERVE)
        return false;
    // Committed pages pass unless no-access or guard; free pages pass here and make
    // ReadProcessMemory fail.
    return region.State != MEM_COMMIT || !(region.Protect & (PAGE_NOACCESS | PAGE_GUARD));
}

bool ReadMemory(const void* address, void* out, SIZE_T size)
{
    auto begin = static_cast<const BYTE*>(address);
    // Only the first and last byte are checked; every size passed in this file is under a page, so
    // those two bytes cover every page the range can touch.
    if (!IsReadable(begin) || !IsReadable(begin + size - 1))
        return false;
    SIZE_T read = 0;
    // A partial read counts as failure, so callers never use a half-filled word or header.
    return ReadProcessMemory(GetCurrentProcess(), address, out, size, &read) && read == size;
}

// Points into the same buffer just after the last backslash, e.g. "C:\app\x.exe" gives "x.exe", a
// path with none gives itself; writing a null there cuts the path down to its folder.
LPSTR FilePart(LPSTR path)
{
    LPSTR slash = nullptr;
    for (LPSTR p = path; *p; ++p)
        if (*p == '\\')
            slash = p;
    return slash ? slash + 1 : path;
}

HANDLE CreateReportFile(LPCSTR folder, LPCSTR name)
{
    static char path[MAX_PATH * 2 + 32];
    lstrcpynA(path, folder, MAX_PATH * 2);
    lstrcatA(path, name);
    // CREATE_ALWAYS replaces an earlier report, no sharing keeps others out while it is written,
    // and write-through sends each write to the disk rather than the cache.
    return CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL | FILE_FLAG_WRITE_THROUGH, nullptr);
}

// Name of the module whose image holds address; a null allocation base (free memory, native
// code outside any module) must not be taken for the executable.
bool ModuleNameAt(ULONG_PTR address, LPSTR path, DWORD size)
{
    MEMORY_BASIC_INFORMATION region;
    return VirtualQuery(reinterpret_cast<LPCVOID>(address), &region, sizeof region) &&
           region.AllocationBase &&
           GetModuleFileNameA(static_cast<HMODULE>(region.AllocationBase), path, size) > 0;
}

// Rounds up to whole mebibytes: 1 byte and 0x100000 bytes both give 1, 0x100001 gives 2; the
// widening keeps the added 0xFFFFF from wrapping a 32-bit SIZE_T.
int MBytes(SIZE_T bytes)
{
    return static_cast<int>((static_cast<ULONG64>(bytes) + 0xFFFFF) >> 20);
}

void DumpSystemInfo(LPCSTR exePath)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    char time[64];
    FormatFileTime(now, time);
    Print("Error occurred at %s.\r\n", time);

    char user[200];
    // Two bytes short of the buffer, leaving room whatever GetUserNameA counts.
    DWORD userSize = 198;
    if (!GetUserNameA(user, &userSize))
        lstrcpyA(user, "Unknown");
    Print("%s, run by %s.\r\n", exePath, user);

    char osName[64];
    char osVersion[64];
    GetOsDisplayName(osName, osVersion);
    Print("Operating system:  %s (%s).\r\n", osName, osVersion);

    SYSTEM_INFO system;
    GetSystemInfo(&system);
    Print("%d processor(s), type %d.\r\n", system.dwNumberOfProcessors, system.dwProcessorType);

    MEMORYSTATUS memory = {};
    memory.dwLength = sizeof memory;
    GlobalMemoryStatus(&memory);
    Print("%d%% memory in use.\r\n", memory.dwMemoryLoad);
    Print("%d MBytes physical memory.\r\n", MBytes(memory.dwTotalPhys));
    Print("%d MBytes physical memory free.\r\n", MBytes(memory.dwAvailPhys));
    Print("%d MBytes paging file.\r\n", MBytes(memory.dwTotalPageFile));
    Print("%d MBytes paging file free.\r\n", MBytes(memory.dwAvailPageFile));
    Print("%d MBytes user address space.\r\n", MBytes(memory.dwTotalVirtual));
    Print("%d MBytes user address space free.\r\n", MBytes(memory.dwAvailVirtual));
}

void DumpRegisters(const CONTEXT& c)
{
    Print("\r\n");
    Print("Context:\r\n");
    Print("RDI:    0x%016I64x  RSI: 0x%016I64x  RAX:   0x%016I64x\r\n", c.Rdi, c.Rsi, c.Rax);
    Print("RBX:    0x%016I64x  RCX: 0x%016I64x  RDX:   0x%016I64x\r\n", c.Rbx, c.Rcx, c.Rdx);
    Print("R8:     0x%016I64x  R9:  0x%016I64x  R10:   0x%016I64x\r\n", c.R8, c.R9, c.R10);
    Print("R11:    0x%016I64x  R12: 0x%016I64x  R13:   0x%016I64x\r\n", c.R11, c.R12, c.R13);
    Print("R14:    0x%016I64x  R15: 0x%016I64x\r\n", c.R14, c.R15);
    Print("RIP:    0x%016I64x  RBP: 0x%016I64x  SegCs: 0x%08x\r\n", c.Rip, c.Rbp, c.SegCs);
    Print("EFlags: 0x%08x  RSP: 0x%016I64x  SegSs: 0x%08x\r\n", c.EFlags, c.Rsp, c.SegSs);
}

void DumpCodeBytes(ULONG_PTR ip)
{
    Print("\r\nBytes at CS:RIP:\r\n");
    for (ULONG_PTR i = 0; i < 16; ++i) {
        BYTE byte;
        if (ReadMemory(reinterpret_cast<LPCVOID>(ip + i), &byte, 1))
            Print("%02x ", byte);
        else
            Print("?? ");
    }
}

const int kWordsPerLine = 4;

// A short last line is padded with 17 spaces per missing word, the width of one "%016I64x " field,
// so its characters line up with full lines; bytes go lowest first, and anything below 32 or above
// 126 (bytes from 0x80 up are negative here) shows as '.'.
void PrintWordCharacters(const ULONG64* words, int count)
{
    for (int i = count; i < kWordsPerLine; ++i)
        Print("                 ");
    for (int i = 0; i < count; ++i) {
        for (int b = 0; b < 8; ++b) {
            signed char c = static_cast<signed char>(words[i] >> (8 * b));
            Print("%c", c < 32 || c > 126 ? '.' : c);
        }
    }
    Print("\r\n");
}

void DumpStack(ULONG_PTR sp)
{
    Print("\r\n\r\nStack:\r\n");
    ULONG_PTR base = reinterpret_cast<ULONG_PTR>(reinterpret_cast<NT_TIB*>(NtCurrentTeb())->StackBase);
    // At most 0x3000 bytes (1536 words) are dumped, cut at the stack's base and also when the sum
    // wraps.
    ULONG_PTR end = sp + 0x3000;
    if (end < sp || end > base)
        end = base;

    ULONG64 line[kWordsPerLine];
    int count = 0;
    // The difference test stops before a last partial word that would read past end.
    for (ULONG_PTR address = sp; address < end && end - address >= 8; address += 8) {
        ULONG64 word;
        // The dump stops at the first unreadable word, leaving the line in progress without its
        // character column.
        if (!ReadMemory(reinterpret_cast<LPCVOID>(address), &word, sizeof word)) {
            Print("Exception encountered during stack dump.\r\n");
            return;
        }
        if (count == 0)
            Print("0x%016I64x: ", static_cast<ULONG64>(address));
        Print("%016I64x ", word);
        line[count++] = word;
        // Fewer than 16 bytes left means this is the last whole word: with 8 or 12 left, the next
        // step would have under 8, so the line is closed now.
        if (count == kWordsPerLine || end - address < 16) {
            PrintWordCharacters(line, count);
            count = 0;
        }
    }
    Print("\r\n");
}

bool DumpModuleInfo(HMODULE base, int number)
{
    static char path[520];
    // An address that is no module's base fails here, so DumpModuleList skips it without using up
    // a number.
    if (!GetModuleFileNameA(base, path, 518))
        return false;

    IMAGE_DOS_HEADER dos;
    IMAGE_NT_HEADERS nt;
    if (!ReadMemory(base, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE)
        return false;
    // e_lfanew is the NT headers' offset from the image base, read only after the DOS signature
    // matched.
    if (!ReadMemory(reinterpret_cast<const BYTE*>(base) + dos.e_lfanew, &nt, sizeof nt) ||
        nt.Signature != IMAGE_NT_SIGNATURE)
        return false;

    DWORD fileSize = 0;
    char fileTime[64] = "";
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // When the file cannot be opened, size 0 and an empty time are printed.
    if (file != INVALID_HANDLE_VALUE) {
        fileSize = GetFileSize(file, nullptr);
        FILETIME written;
        if (GetFileTime(file, nullptr, nullptr, &written))
            FormatFileTime(written, fileTime);
        CloseHandle(file);
    }

    Print("Module %d\r\n", number);
    Print("%s\r\n", path);
    Print("Image Base: 0x%016I64x  Image Size: 0x%08x\r\n",
          static_cast<ULONG64>(nt.OptionalHeader.ImageBase), nt.OptionalHeader.SizeOfImage);
    Print("Checksum:   0x%08x  Time Stamp: 0x%08x\r\n", nt.OptionalHeader.CheckSum,
          nt.FileHeader.TimeDateStamp);
    Print("File Size:  %-10d  File Time:  %s\r\n", static_cast<int>(fileSize), fileTime);
    Print("Version Information:\r\n");

    // Its fields are zeroed first, so a module without version resources prints empty strings and
    // 0.0.0.0.
    ModuleVersionInfo version(path);
    char text[198];
    // Each string is cut to 197 characters, which keeps every line's Print piece under kPieceSize.
    lstrcpynA(text, version.companyName, sizeof text);
    Print("   Company:    %s\r\n", text);
    lstrcpynA(text, version.productName, sizeof text);
    Print("   Product:    %s\r\n", text);
    lstrcpynA(text, version.fileDescription, sizeof text);
    Print("   FileDesc:   %s\r\n", text);
    const WORD* f = version.fileVersion;
    const WORD* p = version.productVersion;
    Print("   FileVer:    %d.%d.%d.%d\r\n", f[0], f[1], f[2], f[3]);
    Print("   ProdVer:    %d.%d.%d.%d\r\n", p[0], p[1], p[2], p[3]);
    Print("\r\n");
    return true;
}

// Every module mapped anywhere in the user address space, in address order.
void DumpModuleList()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    ULONG_PTR limit = reinterpret_cast<ULONG_PTR>(system.lpMaximumApplicationAddress);
    ULONG_PTR highestBase = 0;
    int number = 1;
    // Regions come in ascending address order, so allocation bases only grow.
    for (ULONG_PTR address = 0; address < limit;) {
        MEMORY_BASIC_INFORMATION region;
        if (!VirtualQuery(reinterpret_cast<LPCVOID>(address), &region, sizeof region) ||
            region.RegionSize == 0) {
            // An address VirtualQuery cannot describe is stepped over in 64 KiB units, the
            // allocation granularity.
            address += 0x10000;
            continue;
        }
        ULONG_PTR next = reinterpret_cast<ULONG_PTR>(region.BaseAddress) + region.RegionSize;
        ULONG_PTR base = reinterpret_cast<ULONG_PTR>(region.AllocationBase);
        // An image is several regions sharing one AllocationBase; comparing with the highest base
        // seen sends each allocation to DumpModuleInfo once, and only committed regions qualify.
        if (region.State == MEM_COMMIT && base > highestBase) {
            highestBase = base;
            if (DumpModuleInfo(reinterpret_cast<HMODULE>(base), number))
                ++number;
        }
        // Guarantees progress should a region end at or before the address asked about.
        address = next > address ? next : address + 0x10000;
    }
}

// A quoted command-line argument that the usual parsing gives back unchanged: the backslashes
// before the closing quotation mark are doubled, so a folder's last backslash stays a backslash.
void AppendQuoted(LPSTR commandLine, LPCSTR argument)
{
    int length = lstrlenA(commandLine);
    commandLine[length++] = '"';
    int trailing = 0;
    for (LPCSTR p = argument; *p; ++p) {
        commandLine[length++] = *p;
        trailing = *p == '\\' ? trailing + 1 : 0;
    }
    while (trailing-- > 0)
        commandLine[length++] = '\\';
    commandLine[length++] = '"';
    commandLine[length] = 0;
}

bool StartCrashReportProgram(LPCSTR exePath, LPCSTR exeFileName, LPCSTR tempFolder)
{
    static char program[MAX_PATH * 2 + 32];
    // The reporter is taken from the executable's own folder: the path is cut after its last
    // backslash and the program name appended.
    lstrcpynA(program, exePath, MAX_PATH * 2);
    *FilePart(program) = 0;
    lstrcatA(program, kCrashReportProgram);

    // CreateProcessA may write into the command line, so it is a writable static buffer rather
    // than a literal.
    static char commandLine[MAX_PATH * 8];
    commandLine[0] = 0;
    AppendQuoted(commandLine, program);
    lstrcatA(commandLine, " ");
    AppendQuoted(commandLine, exeFileName);
    lstrcatA(commandLine, " ");
    // The reporter gets the executable's file name and the temp folder holding errlog.txt and
    // crash.dmp.
    AppendQuoted(commandLine, tempFolder);

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(program, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    // Both handles are closed at once: the reporter runs on its own and nothing waits for it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void WriteDump(LPCSTR tempFolder, EXCEPTION_POINTERS* info)
{
    // The dump file is created even without MiniDumpWriteDump, so an earlier dump never survives
    // next to a new report.
    HANDLE dump = CreateReportFile(tempFolder, kDumpFileName);
    if (dump == INVALID_HANDLE_VALUE)
        return;
    if (g_miniDumpWriteDump) {
        OutputDebugStringA("writing minidump\r\n");
        MINIDUMP_EXCEPTION_INFORMATION exception;
        exception.ThreadId = GetCurrentThreadId();
        exception.ExceptionPointers = info;
        // FALSE: the exception pointers lie in this process's own memory.
        exception.ClientPointers = FALSE;
        g_miniDumpWriteDump(GetCurrentProcess(), GetCurrentProcessId(), dump, MiniDumpNormal,
                            &exception, nullptr, nullptr);
    }
    CloseHandle(dump);
}

}  // namespace

BOOL InitCrashReporting()
{
    char path[MAX_PATH + 16] = "";
    // 0 means failure and MAX_PATH or more a buffer too small; both leave the path empty, so no
    // library is loaded and reports come without a dump.
    UINT length = GetSystemDirectoryA(path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) {
        AddTrailingBackslash(path);
        lstrcatA(path, "DbgHelp.dll");
    } else {
        path[0] = 0;
    }
    return InitCrashReportingWith(path);
}

BOOL InitCrashReportingWith(LPCSTR dbgHelpPath)
{
    // Frees a library loaded by an earlier call, so initializing twice does not leak it.
    TermCrashReporting();
    g_dbgHelp = dbgHelpPath && *dbgHelpPath ? LoadLibraryA(dbgHelpPath) : nullptr;
    if (g_dbgHelp) {
        FARPROC proc = GetProcAddress(g_dbgHelp, "MiniDumpWriteDump");
        g_miniDumpWriteDump =
            reinterpret_cast<MiniDumpWriteDumpProc>(reinterpret_cast<void (*)()>(proc));
    }
    // No library gives TRUE, a library with the export TRUE, a library without it FALSE.
    g_reportsPossible = !g_dbgHelp || g_miniDumpWriteDump;
    return g_reportsPossible;
}

void TermCrashReporting()
{
    if (g_dbgHelp)
        FreeLibrary(g_dbgHelp);
    g_dbgHelp = nullptr;
    g_miniDumpWriteDump = nullptr;
}

// Returns 1 only when the reporter program was started; every earlier failure returns 0.
int WriteCrashReport(EXCEPTION_POINTERS* info, LPCSTR location)
{
    // Short-circuit order: with reports impossible, the first-time flag is not spent.
    if (!g_reportsPossible || !InterlockedExchange(&g_firstTime, FALSE))
        return 0;
    // The flag is already spent here, so an incomplete first call disables all later reports.
    if (!info || !info->ExceptionRecord || !info->ContextRecord)
        return 0;

    static char exePath[520];
    if (!GetModuleFileNameA(nullptr, exePath, 518))
        lstrcpyA(exePath, "Unknown");
    LPCSTR exeFileName = FilePart(exePath);
    static char appName[520];
    lstrcpyA(appName, exeFileName);
    LPSTR dot = nullptr;
    // Only the last extension is dropped: "x.y.exe" gives "x.y".
    for (LPSTR p = appName; *p; ++p)
        if (*p == '.')
            dot = p;
    if (dot)
        *dot = 0;

    static char tempFolder[520];
    DWORD tempLength = GetTempPathA(518, tempFolder);
    // A length of 518 or more means the path did not fit.
    if (tempLength == 0 || tempLength >= 518)
        return 0;
    AddTrailingBackslash(tempFolder);

    g_report = CreateReportFile(tempFolder, kReportFileName);
    if (g_report == INVALID_HANDLE_VALUE) {
        OutputDebugStringA("Error creating exception report\r\n");
        return 0;
    }
    // Text left pending from before this report is discarded, not written into it.
    g_pending = 0;

    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    const CONTEXT& context = *info->ContextRecord;
    Print("Application %s %u.%02u.%02u\r\n\r\n", "ExifKorvi2", 4, 0, 0);

    static char crashModulePath[520];
    LPCSTR crashModule = "Unknown";
    // The module is found by the faulting instruction's address; "Unknown" when no module contains
    // it.
    if (ModuleNameAt(context.Rip, crashModulePath, 518))
        crashModule = FilePart(crashModulePath);
    Print("%s caused %s (0x%08x) \r\nin module %s at %04x:%016I64x.\r\n\r\n", appName,
          ExceptionCodeName(record.ExceptionCode), record.ExceptionCode, crashModule,
          context.SegCs, context.Rip);
    Print("Exception handler called in %s.\r\n", location);

    DumpSystemInfo(exePath);

    // The first parameter tells a read (0) from other accesses, the second gives the address.
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2) {
        char line[128];
        wsprintfA(line, "%s location %016I64x caused an access violation.\r\n",
                  record.ExceptionInformation[0] == 0 ? "Read from" : "Write to",
                  static_cast<ULONG64>(record.ExceptionInformation[1]));
        Print("%s", line);
    }

    DumpRegisters(context);
    DumpCodeBytes(context.Rip);
    DumpStack(context.Rsp);
    DumpModuleList();
    Print("\r\n===== [end of %s] =====\r\n", kReportFileName);
    // Pending text must go out before the handle is closed, or the end of the report is lost.
    Flush();
    CloseHandle(g_report);
    g_report = INVALID_HANDLE_VALUE;

    // The dump is written after the report is closed, so a failing dump cannot cost the text
    // report.
    WriteDump(tempFolder, info);
    return StartCrashReportProgram(exePath, exeFileName, tempFolder) ? 1 : 0;
}

// A linear search in a fixed table; each name carries its article so the report reads "caused an
// ...", and codes not listed get the generic text.
LPCSTR ExceptionCodeName(DWORD code)
{
    static const struct {
        DWORD code;
        LPCSTR name;
    } names[] = {
        {0x40010005, "a Control-C"},
        {0x40010008, "a Control-Break"},
        {0x80000002, "a Datatype Misalignment"},
        {0x80000003, "a Breakpoint"},
        {0xC0000005, "an Access Violation"},
        {0xC0000006, "an In Page Error"},
        {0xC0000017, "a No Memory"},
        {0xC000001D, "an Illegal Instruction"},
        {0xC0000025, "a Noncontinuable Exception"},
        {0xC0000026, "an Invalid Disposition"},
        {0xC000008C, "a Array Bounds Exceeded"},
        {0xC000008D, "a Float Denormal Operand"},
        {0xC000008E, "a Float Divide by Zero"},
        {0xC000008F, "a Float Inexact Result"},
        {0xC0000090, "a Float Invalid Operation"},
        {0xC0000091, "a Float Overflow"},
        {0xC0000092, "a Float Stack Check"},
        {0xC0000093, "a Float Underflow"},
        {0xC0000094, "an Integer Divide by Zero"},
        {0xC0000095, "an Integer Overflow"},
        {0xC0000096, "a Privileged Instruction"},
        {0xC00000FD, "a Stack Overflow"},
        {0xC0000142, "a DLL Initialization Failed"},
        {0xE06D7363, "a Microsoft C++ Exception"},
    };
    for (const auto& entry : names)
        if (entry.code == code)
            return entry.name;
    return "an Unknown exception type";
}

namespace {

void QueryVersionText(const void* data, WORD language, WORD codePage, LPCSTR name, LPSTR out)
{
    char query[128];
    // Language and code page each give four hex digits of the StringFileInfo block name.
    wsprintfA(query, "\\StringFileInfo\\%04x%04x\\%s", language, codePage, name);
    LPVOID value = nullptr;
    UINT length = 0;
    // On failure out is left as it was, which after the constructor's zeroing is an empty string.
    if (VerQueryValueA(data, query, &value, &length) && value && length > 0)
        lstrcpynA(out, static_cast<LPCSTR>(value), 520);
}

}  // namespace

ModuleVersionInfo::ModuleVersionInfo(LPCSTR path)
{
    // Zeroing the whole object relies on its members being plain arrays and numbers.
    ZeroMemory(this, sizeof *this);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    if (size == 0)
        return;
    // Not from the heap: the crash may have broken it.
    void* data = VirtualAlloc(nullptr, size + 1, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!data)
        return;
    if (GetFileVersionInfoA(path, 0, size, data)) {
        LPVOID value = nullptr;
        UINT length = 0;
        if (VerQueryValueA(data, "\\", &value, &length) && value &&
            length >= sizeof(VS_FIXEDFILEINFO)) {
            const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
            fileVersion[0] = HIWORD(fixed->dwFileVersionMS);
            fileVersion[1] = LOWORD(fixed->dwFileVersionMS);
            fileVersion[2] = HIWORD(fixed->dwFileVersionLS);
            fileVersion[3] = LOWORD(fixed->dwFileVersionLS);
            productVersion[0] = HIWORD(fixed->dwProductVersionMS);
            productVersion[1] = LOWORD(fixed->dwProductVersionMS);
            productVersion[2] = HIWORD(fixed->dwProductVersionLS);
            productVersion[3] = LOWORD(fixed->dwProductVersionLS);
        }
        // Only the first translation listed is used for the three strings.
        if (VerQueryValueA(data, "\\VarFileInfo\\Translation", &value, &length) && value &&
            length >= sizeof(DWORD)) {
            DWORD translation = *static_cast<const DWORD*>(value);
            WORD language = LOWORD(translation);
            WORD codePage = HIWORD(translation);
            QueryVersionText(data, language, codePage, "CompanyName", companyName);
            QueryVersionText(data, language, codePage, "FileDescription", fileDescription);
            QueryVersionText(data, language, codePage, "ProductName", productName);
        }
    }
    VirtualFree(data, 0, MEM_RELEASE);
}

namespace {
const DWORD kPlatformWindowsCe = 3;
}  // namespace

LPCSTR OsNameForVersion(DWORD platformId, DWORD major, DWORD minor, DWORD build)
{
    const LPCSTR unknown = "unknown Windows version";
    // Worked example: platform 1, version 4.10, build 2222 is past 2183, so "Windows 98 SE";
    // version 4.10 with a build below 1998 matches no branch and ends as unknown.
    if (platformId == VER_PLATFORM_WIN32_WINDOWS && major == 4) {
        if (minor < 10) {
            if (build == 950)
                return "Windows 95";
            if (build > 950 && build <= 1080)
                return "Windows 95 SP1";
            if (build > 1080)
                return "Windows 95 OSR2";
        } else if (minor == 10) {
            if (build == 1998)
                return "Windows 98";
            if (build > 1998 && build < 2183)
                return "Windows 98 SP1";
            if (build >= 2183)
                return "Windows 98 SE";
        } else if (minor == 90) {
            return "Windows ME";
        }
    } else if (platformId == VER_PLATFORM_WIN32_NT) {
        if (major == 3 && minor == 51)
            return "Windows NT 3.51";
        if (major == 4 && minor == 0)
            return "Windows NT 4";
        if (major == 5 && minor == 0)
            return "Windows 2000";
        if (major == 5 && minor == 1)
            return "Windows XP";
        if (major == 5 && minor == 2)
            return "Windows 2003 Server";
    } else if (platformId == kPlatformWindowsCe) {
        return "Windows CE";
    }
    return unknown;
}

void GetOsDisplayName(LPSTR name, LPSTR version)
{
    // Defaults come first, so a failing GetVersionExA leaves "unknown Windows version" and an
    // empty version.
    lstrcpyA(name, "unknown Windows version");
    version[0] = 0;
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info))
        return;
    // Only the low word of the build number is kept and printed.
    DWORD build = LOWORD(info.dwBuildNumber);
    wsprintfA(version, "%u.%u.%u", info.dwMajorVersion, info.dwMinorVersion, build);
    lstrcpyA(name, OsNameForVersion(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion,
                                    build));
}

// A trailing '/' or '\' is replaced by one '\', otherwise one is appended, so the buffer needs a
// spare byte; "C:\tmp" gives "C:\tmp\", "C:/tmp/" gives "C:/tmp\", and an empty string gives "\".
void AddTrailingBackslash(LPSTR path)
{
    int length = lstrlenA(path);
    if (length > 0 && (path[length - 1] == '/' || path[length - 1] == '\\'))
        --length;
    path[length] = '\\';
    path[length + 1] = 0;
}

// The text is month/day/year with a 24-hour clock; a time the DOS format cannot hold makes the
// conversion fail and leaves an empty string.
void FormatFileTime(const FILETIME& utc, LPSTR text)
{
    text[0] = 0;
    FILETIME local;
    WORD date = 0;
    WORD time = 0;
    if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToDosDateTime(&local, &date, &time))
        return;
    // DOS fields: day in bits 0–4, month 5–8, years since 1980 from bit 9; seconds halved in bits
    // 0–4, minutes 5–10, hours 11–15, so times show even seconds only, e.g. (13<<11)|(5<<5)|10
    // gives 13:05:20.
    wsprintfA(text, "%d/%d/%d %02d:%02d:%02d", (date >> 5) & 15, date & 31, (date >> 9) + 1980,
              time >> 11, (time >> 5) & 63, (time & 31) * 2);
}
