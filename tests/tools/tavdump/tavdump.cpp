// tavdump: a console tool for tests over the metadata library.
//   tavdump FILE...            lists the tag items of each image file (see dump_files.h).
//   tavdump --thumbnails FILE...  one line per file: its thumbnail's size, or why it has none.
//   tavdump --tags-in FILE     loads a ".tags" file into the registry first, as the program
//                              does at start, and prints one line: what the load found.
//   tavdump --tags-out FILE    writes the registry as a ".tags" file last, as the program does
//                              at close (so the same FILE in both is a start and a close).
// They may be given together; image files are only read. Paths are Unix paths ("/...", read
// through Wine's Z: drive) or paths as Windows sees them. Exit code 0 on success, 1 when
// something failed (a file that cannot be opened or parsed, a thumbnail missing, a ".tags" file
// that does not load or cannot be written), 2 for bad usage.
#include "dump_files.h"

#include "metadata/registry/tav_library.h"

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace TAVLib;

namespace {

struct Options {
    tavdump::FileArgument tagsIn;
    std::string tagsOut;
    bool thumbnails = false;
    std::vector<tavdump::FileArgument> files;
};

void PrintUsage()
{
    std::fputs("usage: tavdump [--tags-in FILE] [--tags-out FILE] [--thumbnails] [FILE...]\n"
               "  FILE...           list the tag items of each image file\n"
               "  --thumbnails      instead, one line per file: its thumbnail's size, or why it has none\n"
               "  --tags-in FILE    first load a \".tags\" file into the registry, as the program at start\n"
               "  --tags-out FILE   last write the registry as a \".tags\" file, as the program at close\n",
               stderr);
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
        } else if (argument == u"--tags-in" && i + 1 < arguments.size()) {
            options.tagsIn = tavdump::MakeFileArgument(arguments[++i]);
        } else if (argument == u"--thumbnails") {
            options.thumbnails = true;
        } else if (argument.size() > 1 && argument[0] == u'-') {
            std::fprintf(stderr, "tavdump: unexpected argument \"%s\"\n",
                         tavdump::MakeFileArgument(argument).shown.c_str());
            return false;
        } else {
            options.files.push_back(tavdump::MakeFileArgument(argument));
        }
    }
    if (options.tagsOut.empty() && options.tagsIn.open.empty() && options.files.empty()) {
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

// One line: what the load found at the path.
bool ReadTagsFile(CTavLibrary& library, const tavdump::FileArgument& file)
{
    typedef CTagsRegistryServer::TagsFileLoad Load;
    CTagsRegistryServer& registry = library.GetRegistry();
    BOOL loaded = registry.LoadTagsFile(file.open.c_str());
    const char* found = "not loaded";
    switch (registry.GetTagsFileLoad(file.open.c_str())) {
    case Load::Loaded: found = "loaded"; break;
    case Load::Missing: found = "no file"; break;
    case Load::NotTagsFile: found = "not a tags file"; break;
    case Load::Unreadable: found = "cannot be read"; break;
    case Load::NotLoaded: break;
    }
    std::fprintf(stdout, "tags-in %s: %s\n", file.shown.c_str(), found);
    return loaded != FALSE;
}

int Run(const Options& options)
{
    CTavLibrary library;
    bool ok = true;
    if (!options.tagsIn.open.empty())
        ok = ReadTagsFile(library, options.tagsIn) && ok;
    for (const tavdump::FileArgument& file : options.files)
        ok = (options.thumbnails ? tavdump::DumpThumbnail(library, file, stdout)
                                 : tavdump::DumpFile(library, file, stdout)) &&
             ok;
    std::fflush(stdout);
    if (!options.tagsOut.empty())
        ok = WriteTagsFile(library, options.tagsOut) && ok;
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
