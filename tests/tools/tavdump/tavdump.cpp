// tavdump: a console tool for tests over the metadata library.
//   tavdump --tags-out FILE   builds the library and writes its registry as a ".tags" file.
//   tavdump FILE...           lists the tag items of each image file (see dump_files.h).
// Both may be given together. Paths are Unix paths ("/...", read through Wine's Z: drive) or
// paths as Windows sees them. Exit code 0 on success, 1 when something failed (a file that
// cannot be opened or parsed included), 2 for bad usage.
#include "dump_files.h"

#include "metadata/registry/tav_library.h"

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace TAVLib;

namespace {

struct Options {
    std::string tagsOut;
    std::vector<tavdump::FileArgument> files;
};

void PrintUsage()
{
    std::fputs("usage: tavdump [--tags-out FILE] [FILE...]\n", stderr);
}

// The arguments as typed: the single-byte argv of main loses what the code page cannot spell.
std::vector<std::u16string> WideArguments()
{
    std::vector<std::u16string> arguments;
    int count = 0;
    LPWSTR* list = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!list)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t*>(list[i]));
    LocalFree(list);
    return arguments;
}

bool ParseArguments(const std::vector<std::u16string>& arguments, Options& options)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::u16string& argument = arguments[i];
        if (argument == u"--tags-out" && i + 1 < arguments.size()) {
            options.tagsOut = tavdump::MakeFileArgument(arguments[++i]).open;
        } else if (argument.size() > 1 && argument[0] == u'-') {
            std::fprintf(stderr, "tavdump: unexpected argument \"%s\"\n",
                         tavdump::MakeFileArgument(argument).shown.c_str());
            return false;
        } else {
            options.files.push_back(tavdump::MakeFileArgument(argument));
        }
    }
    if (options.tagsOut.empty() && options.files.empty()) {
        std::fputs("tavdump: nothing to do\n", stderr);
        return false;
    }
    return true;
}

bool WriteTagsFile(CTavLibrary& library, const std::string& path)
{
    if (library.GetRegistry().SaveTagsFile(path.c_str()))
        return true;
    std::fprintf(stderr, "tavdump: cannot write \"%s\" (error %lu)\n", path.c_str(),
                 static_cast<unsigned long>(GetLastError()));
    return false;
}

int Run(const Options& options)
{
    CTavLibrary library;
    bool ok = true;
    if (!options.tagsOut.empty())
        ok = WriteTagsFile(library, options.tagsOut) && ok;
    // Files are listed after the registry is written: reading them may add containers to it.
    for (const tavdump::FileArgument& file : options.files)
        ok = tavdump::DumpFile(library, file, stdout) && ok;
    std::fflush(stdout);
    return ok ? 0 : 1;
}

}  // namespace

int main(int, char**)
{
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    Options options;
    if (!ParseArguments(WideArguments(), options)) {
        PrintUsage();
        return 2;
    }
    try {
        return Run(options);
    } catch (...) {
        std::fflush(stdout);
        std::fputs("tavdump: the metadata library failed\n", stderr);
        return 1;
    }
}
