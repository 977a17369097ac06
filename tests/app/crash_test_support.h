// Folders, files and child settings of the crash-reporter tests. Their folders and files are all
// under the test program's own folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace crash_test {

// The folder of the running program, ending in a backslash.
std::string ProgramFolder();
// ProgramFolder() + "crash_runs\\" + name, created, with no files left in it; no trailing backslash.
std::string FreshFolder(const std::string& name);

bool FileExists(const std::string& path);
// -1 when the file does not exist.
LONGLONG FileSize(const std::string& path);

// The text between the first begin and the following end (to the text's end when end is absent).
std::string Between(const std::string& text, const std::string& begin, const std::string& end);
int CountOf(const std::string& text, const std::string& part);

// This process's environment block with the given "NAME=value" assignments in place of its own.
std::vector<char> EnvironmentWith(const std::vector<std::string>& assignments);

// Children take Wine's DLL overrides from this process's Unix environment: without DbgHelp the
// reporter writes no dump and a run is seconds faster.
void LetChildrenLoadDbgHelp(bool dbgHelp);

// What the stand-in for "CrashReport.exe" recorded at path, once it has recorded the dump (its
// last line), or what there is after 30 seconds.
std::string WaitForStandInRecord(const std::string& path);

// Waits (up to 30 seconds) until no "CrashReport.exe" runs any more: once the child that starts
// them has ended, every stand-in it started has recorded itself by then.
bool WaitForStandInsToEnd();

}  // namespace crash_test
