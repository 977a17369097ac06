/*
 * Reads files whole, counts substrings and runs child processes with a deadline. The ANSI RunChild
 * widens its command line through the ANSI code page and passes it to the UTF-16 RunChild. That
 * one starts the child, waits for it and terminates it when time runs out, always answering a
 * ChildRun that says how far it got.
 */
#include "support/child_process.h"

#include <vector>

namespace korvi_test {

std::string ReadWholeFile(const std::string& path)
{
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[65536];
    DWORD read = 0;
    // The loop stops on a failed read or on a read of zero bytes, which marks the end of the file;
    // each chunk is appended as it comes, up to 64 KiB at a time.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // The next search starts one past the last match, so overlapping matches count: "aaa" with
    // "aa" matches at 0 and 1, giving 2. An empty part matches at every position 0 to size, giving
    // size + 1.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

ChildRun RunChild(const std::u16string& commandLine, DWORD timeoutMs, const char* environment, HANDLE output)
{
    ChildRun run;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (output) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = output;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    }
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into its command-line argument, so it gets a modifiable copy with
    // its own terminating zero.
    std::vector<WCHAR> line(commandLine.begin(), commandLine.end());
    line.push_back(0);
    // Handles are inherited only when an output handle is given. No CREATE_UNICODE_ENVIRONMENT
    // flag is passed, so the environment block is read as ANSI.
    run.started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, output != nullptr, 0,
                                 const_cast<char*>(environment), nullptr, &startup, &process);
    if (!run.started)
        return run;
    // ended is true only when the process is signalled within timeoutMs; a timeout or a failed
    // wait leads to termination with code 99.
    run.ended = WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0;
    if (!run.ended)
        TerminateProcess(process.hProcess, 99);
    // When this call fails, exitCode keeps the ChildRun default.
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

ChildRun RunChild(const std::string& commandLine, DWORD timeoutMs, const char* environment, HANDLE output)
{
    // The first call only measures. A size of 0, from an empty command line or a failed
    // conversion, leaves the wide string empty and skips the second call.
    int size = MultiByteToWideChar(CP_ACP, 0, commandLine.c_str(), static_cast<int>(commandLine.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(size > 0 ? size : 0), u'\0');
    if (size > 0)
        MultiByteToWideChar(CP_ACP, 0, commandLine.c_str(), static_cast<int>(commandLine.size()),
                            reinterpret_cast<WCHAR*>(&wide[0]), size);
    return RunChild(wide, timeoutMs, environment, output);
}

}  // namespace korvi_test
