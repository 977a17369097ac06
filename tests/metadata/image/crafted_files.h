// Crafted files whose structure is beyond any real file's, and files of the same kinds within the
// bounds of real ones: one table, read by the image object under Wine and put straight into the
// file checks by the native build under the sanitizers.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace image_test {

// What reading a crafted file comes to.
enum class CraftedOutcome {
    Reads,
    // Its XMP is left out, found by the file checks; the rest of it reads.
    XmpLeftOut,
    // Refused by the file checks, before the dependency reads anything.
    Refused,
    // Refused by the read itself; the file checks let it through.
    RefusedByRead,
};

struct CraftedFile {
    const char* what;
    // Its file name; the extension tells the dependency its kind.
    const char* name;
    std::function<std::vector<BYTE>()> make;
    CraftedOutcome outcome;
    // The image's read error: why the file or its XMP was not read ("" when it reads whole).
    const char* error;
    // Tag ids the read lists, besides the file items, when the file is not refused.
    std::vector<DWORD> shown = {};
};

// The tags the crafted files' builders give most of them: a Make ("Korvi") in the EXIF, an object
// name ("Korvi") in the IPTC.
const DWORD kCraftedMake = 0x0201010F;
const DWORD kCraftedObjectName = 0x03020005;

const std::vector<CraftedFile>& CraftedFiles();

// What the image's read error says before the reason when a file's XMP is left out.
const char kXmpLeftOutPrefix[] = "XMP left out: ";

}  // namespace image_test
