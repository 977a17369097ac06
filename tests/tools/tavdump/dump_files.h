// Lists the tag items of image files, one line per item, for tests and for comparing with the
// metadata dependency's own printer.
#pragma once

#include "metadata/registry/tav_library.h"

#include <cstdio>
#include <string>

namespace tavdump {

// A path as the user gave it, in UTF-8, and the path to open: a Unix path ("/...") becomes
// the DOS path Wine maps it to (Z:), any other is kept. A name the active code page cannot
// spell is replaced by its short (8.3) form, so that it can still be opened.
struct FileArgument {
    std::string shown;
    std::string open;
};

FileArgument MakeFileArgument(const std::u16string& argument);

// Writes "== <shown path>" and one line per item in list order: the tag id as 0x%08x, the
// registry path (XMP items: the key text), the title and the display text, separated by tabs;
// tabs, line ends and other control characters in texts are written as \t, \n, \r, \xNN.
// A file that cannot be opened gives "!! <shown path>: 0x%08x <message>" alone; one whose
// metadata cannot be parsed gives its list and then that line. Output is UTF-8. Answers
// whether the file was listed whole.
bool DumpFile(TAVLib::CTavLibrary& library, const FileArgument& file, std::FILE* out);

}  // namespace tavdump
