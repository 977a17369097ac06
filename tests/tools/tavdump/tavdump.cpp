// tavdump: a console tool for tests over the metadata library.
//   tavdump --tags-out FILE   builds the library and writes its registry as a ".tags" file.
// Paths are taken as Windows sees them. Exit code 0 on success, 1 on failure, 2 for bad usage.
#include "metadata/registry/tav_library.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace TAVLib;

namespace {

struct Options {
    std::string tagsOut;
};

void PrintUsage()
{
    std::fputs("usage: tavdump --tags-out FILE\n", stderr);
}

// Each option takes the argument after it.
bool ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const char* option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(option, "--tags-out") == 0 && value) {
            options.tagsOut = value;
            ++i;
        } else {
            std::fprintf(stderr, "tavdump: unexpected argument \"%s\"\n", option);
            return false;
        }
    }
    if (options.tagsOut.empty()) {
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
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    try {
        return Run(options);
    } catch (...) {
        std::fputs("tavdump: the metadata library failed\n", stderr);
        return 1;
    }
}
