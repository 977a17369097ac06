// Checks of a file's bytes before the metadata dependency reads them, for structures it would
// read by recursion, or at a cost that grows much faster than the file, far beyond any real file.
#pragma once

#include <windows.h>

namespace TAVLib {

// Bounds of real files, far above what the samples hold: CRW heaps nest two or three levels and
// hold a few hundred entries; the largest XMP parent among the samples has about 360 properties
// and the largest packet about 3,500 nodes.
const int kMaxCiffNesting = 32;
const int kMaxCiffEntries = 100000;
const int kMaxXmpSiblings = 3000;
const int kMaxXmpNodes = 100000;
const int kMaxTiffShare = 4;

// Why the dependency must not read a CRW file (bytes from its first one): its CIFF heaps nest
// deeper than kMaxCiffNesting (the dependency reads them by recursion, and thousands of levels
// exhaust the stack) or hold more than kMaxCiffEntries entries in all; null when neither.
const char* CheckCiffHeaps(const BYTE* data, DWORD size);

// Why the dependency must not read the TIFF structure of a file (a TIFF file, or the EXIF of a
// JPEG's metadata part): its directories declare values of more bytes in all than kMaxTiffShare
// times the structure's size and a MiB. The dependency copies each value, twice while it reads, so
// many tags naming one large block would cost that block for each of them; in a real file each
// value has bytes of its own. The chain of image directories and the EXIF, GPS, interoperability
// and sub-image directories they point to are walked; maker notes are not.
const char* CheckTiffValues(const BYTE* data, DWORD size);

// Why the dependency must not read the XMP packets of a file: one with more than kMaxXmpSiblings
// properties under one parent (the properties of one namespace count as siblings: the dependency
// sorts each new one in among them, which grows with the square of their number) or more than
// kMaxXmpNodes nodes in all. Plain packets are found wherever they are; a PNG's compressed text
// chunks are inflated first. Null when no packet is beyond the bounds.
const char* CheckXmpPackets(const BYTE* data, DWORD size);

}  // namespace TAVLib
