// The crash reporter: "errlog.txt" and "crash.dmp" in the temporary folder, then the separate
// crash-report program beside the executable. It runs inside an exception filter, once per run.
#pragma once

#include <windows.h>

// Loads DbgHelp from the system folder and looks up its minidump writer. Answers FALSE only when
// the library loads without that function (then no report is written at all); without the
// library, reports are written without a dump.
BOOL InitCrashReporting();
// The same with another library in place of the system's DbgHelp.
BOOL InitCrashReportingWith(LPCSTR dbgHelpPath);
void TermCrashReporting();

// Writes the report and the dump and starts "CrashReport.exe". Answers 1 when that program was
// started (the caller's handler may run), 0 otherwise: reports impossible, not the first call of
// the run, no temporary folder, the report file not created, or the program not started.
// location names the guard that caught the exception.
int WriteCrashReport(EXCEPTION_POINTERS* info, LPCSTR location);

// "an Access Violation" and the like; "an Unknown exception type" for codes not in the table.
LPCSTR ExceptionCodeName(DWORD code);

// Version numbers and texts of one module file; zeros and empty texts when it has none.
struct ModuleVersionInfo {
    explicit ModuleVersionInfo(LPCSTR path);

    WORD fileVersion[4];     // major, minor, release, build
    WORD productVersion[4];
    char companyName[520];
    char fileDescription[520];
    char productName[520];
};

// The Windows name ("Windows XP", "unknown Windows version", ...) and "major.minor.build".
// name and version hold at least 64 characters.
void GetOsDisplayName(LPSTR name, LPSTR version);
// The name for one version record, as GetOsDisplayName chooses it.
LPCSTR OsNameForVersion(DWORD platformId, DWORD major, DWORD minor, DWORD build);

// Replaces one trailing "/" or "\\" by "\\", or appends "\\"; path has room for one more character.
void AddTrailingBackslash(LPSTR path);

// "month/day/year hh:mm:ss" in local time, seconds in two-second steps; empty when a conversion
// fails. text holds at least 64 characters.
void FormatFileTime(const FILETIME& utc, LPSTR text);
