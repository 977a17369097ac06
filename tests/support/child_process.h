// Child programs that tests run, and the files that tests and their children write, all through
// Win32 (DOS paths).
#pragma once

#include <windows.h>

#include <string>

namespace korvi_test {

// The whole file; empty when it cannot be opened. Another process may still have it open.
std::string ReadWholeFile(const std::string& path);
// How often part occurs in text, overlapping occurrences included.
size_t CountOf(const std::string& text, const std::string& part);

struct ChildRun {
    bool started = false;
    bool ended = false;  // within the time given; otherwise the child was terminated
    DWORD exitCode = 0xFFFFFFFF;
};

// Runs a command line (the program's quoted path first), waits up to timeoutMs and terminates the
// child when it has not ended by then. environment: an ANSI environment block, null for this
// process's; output: a handle the child inherits as its standard output, null for none.
ChildRun RunChild(const std::u16string& commandLine, DWORD timeoutMs, const char* environment = nullptr,
                  HANDLE output = nullptr);
// The same for a command line in the ANSI code page.
ChildRun RunChild(const std::string& commandLine, DWORD timeoutMs, const char* environment = nullptr,
                  HANDLE output = nullptr);

}  // namespace korvi_test
