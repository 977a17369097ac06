// Checks of a file's bytes before the metadata dependency reads them, for structures it would
// read by recursion or at a cost that grows much faster than the file, far beyond any real file;
// and the compaction of the XMP items cut out of the packets a file's structures hold.
#pragma once

#include "metadata/image/tav_layout.h"

#include <windows.h>

#include <vector>

namespace TAVLib {

// Bounds of real files, far above what the samples hold: CRW heaps nest two or three levels and
// hold a few hundred entries.
const int kMaxCiffNesting = 32;
const int kMaxCiffEntries = 100000;

// Why the dependency must not read a CRW file (bytes from its first one): its CIFF heaps nest
// deeper than kMaxCiffNesting (the dependency reads them by recursion, and thousands of levels
// exhaust the stack) or hold more than kMaxCiffEntries entries in all; null when neither.
const char* CheckCiffHeaps(const BYTE* data, DWORD size);

// Why the dependency must not read a TIFF structure of `length` bytes (a TIFF file, the EXIF of a
// JPEG's metadata part, of a PNG chunk, a Photoshop resource...): its directories, maker notes
// included, declare values of more bytes in all than kMaxTiffShare times the structure's size and
// a MiB (TiffValuesBound), as the dependency sizes them; or its walk went beyond the budget or nests too deep
// (WalkTiff). The dependency copies each value, twice while it reads, so many tags naming one
// large block would cost that block for each of them; in a real file each value has bytes of its
// own. Null when none of these, or the bytes are no TIFF structure.
const char* CheckTiffValues(const BYTE* data, DWORD length, CTavBudget& budget);

// Takes the items cut out of the XMP a file's structure holds them in, where that structure lets
// it: a TIFF's XMP value (tag 700), a Photoshop file's XMP resource, a PNG's uncompressed text
// chunk. What follows each cut moves up and the holder shrinks, so that the dependency, which
// copies the XMP several times, copies only what it reads; elsewhere the items stay blanked.
// Nothing is written outside the size bytes of data, whatever a structure claims.
void CompactXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts, CTavBudget& budget);

}  // namespace TAVLib
