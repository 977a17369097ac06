// Preparing a file's bytes for the metadata dependency: every check of what it would read, and
// every change that spares it a cost, in one place that the image and the sanitized tests call.
#pragma once

#include "metadata/image/tav_layout.h"

#include <windows.h>

#include <vector>

namespace TAVLib {

// What preparing a file came to.
struct CTavPreparation {
    // Why the dependency must not read the file at all: it is refused as damaged. Null when it
    // may.
    const char* refusal = nullptr;
    // Why a packet of XMP was left out (the first one); null when none was.
    const char* xmpLeftOut = nullptr;
    // Why a PNG text chunk other than XMP was left out (the first one); null when none was.
    const char* textLeftOut = nullptr;
    // The characters the XMP scan looked at, in all.
    unsigned long long xmpLooked = 0;
};

// Checks the bytes held of a file (data, size bytes of which the spans held are read, the others
// zeros) as the dependency will read them, and changes them in memory so that it reads them
// within bounds:
// - a CRW's CIFF heaps, every TIFF structure that carries EXIF (a TIFF or raw file, the first
//   EXIF segment of a JPEG, a PNG's EXIF chunks and raw profiles, a Photoshop file's EXIF
//   resource, a JPEG 2000 file's EXIF box, or one found in the bytes of another kind), with their
//   maker notes: a file beyond the bounds of real files is refused (CheckCiffHeaps,
//   CheckTiffValues) and nothing is changed;
// - pictures kept as tag values are shortened to keepItems bytes (CutPictureTags);
// - a PNG's compressed text the dependency could not inflate, or whose XMP is beyond the bounds,
//   is left out whole;
// - XMP: arrays of plain items longer than keepItems are cut and taken out of the structure that
//   holds them (CheckXmpBytes, CompactXmp); a packet still beyond the bounds is left out.
// Every walk has the budget of one file; a file beyond it is refused.
CTavPreparation PrepareForDependency(BYTE* data, DWORD size, const std::vector<CTavSpan>& held, DWORD keepItems);

}  // namespace TAVLib
