// Stands in for the crash-report program: appends its command line, its arguments as parsed, and
// what it finds of the report to "standin.txt" in the folder of its last argument.
#include <windows.h>

#include <string>

static std::string Describe(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return "missing";
    return std::to_string(data.nFileSizeLow) + " bytes";
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    std::string folder = argv[argc - 1];
    std::string record = "command line: " + std::string(GetCommandLineA()) + "\r\n";
    record += "argument count: " + std::to_string(argc) + "\r\n";
    for (int i = 1; i < argc; ++i)
        record += "argument " + std::to_string(i) + ": " + argv[i] + "\r\n";
    record += "errlog.txt: " + Describe(folder + "errlog.txt") + "\r\n";
    record += "crash.dmp: " + Describe(folder + "crash.dmp") + "\r\n";

    HANDLE file = CreateFileA((folder + "standin.txt").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    DWORD written = 0;
    WriteFile(file, record.data(), static_cast<DWORD>(record.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
