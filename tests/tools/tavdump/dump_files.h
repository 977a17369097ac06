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
// metadata cannot be parsed gives its list and then that line, with ": <why>" after the message
// (CTavImage::GetReadError); one read with a part left out gives its list and then
// "-- <shown path>: <why>". Output is UTF-8. Answers whether the file's metadata was read.
bool DumpFile(TAVLib::CTavLibrary& library, const FileArgument& file, std::FILE* out);

// Writes one line for the file's thumbnail as the viewer would show it, with its thumbnails
// made from pictures on: "<shown path>\t" and "exif <width> x <height>" for its EXIF thumbnail;
// else "picture <width> x <height>; exif: <why>" for one made from the whole picture decoded and
// fitted into 160 x 160; else "none; exif: <why>; picture: <why>". A file that cannot be opened
// gives the "!!" line of DumpFile. Answers whether the file has a thumbnail.
bool DumpThumbnail(TAVLib::CTavLibrary& library, const FileArgument& file, std::FILE* out);

}  // namespace tavdump
