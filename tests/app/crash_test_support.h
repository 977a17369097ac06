// Folders and files of the crash-reporter tests, all under the test program's own folder.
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
std::string ReadText(const std::string& path);

// The text between the first begin and the following end (to the text's end when end is absent).
std::string Between(const std::string& text, const std::string& begin, const std::string& end);
int CountOf(const std::string& text, const std::string& part);

// This process's environment block with the given "NAME=value" assignments in place of its own.
std::vector<char> EnvironmentWith(const std::vector<std::string>& assignments);

}  // namespace crash_test
