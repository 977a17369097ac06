// Checks of a file's bytes before the metadata dependency reads them, for structures it would
// read by recursion, or at a cost that grows much faster than the file, far beyond any real file.
#pragma once

#include "metadata/image/tav_layout.h"

#include <windows.h>

#include <vector>

namespace TAVLib {

// Bounds of real files, far above what the samples hold: CRW heaps nest two or three levels and
// hold a few hundred entries.
const int kMaxCiffNesting = 32;
const int kMaxCiffEntries = 100000;
const int kMaxTiffShare = 4;

// What the dependency's XMP toolkit may be asked to build, where its time for that starts to be
// felt (about 100 ms). It looks a property up among its siblings one by one for every node below
// them, so a parent with n children and s nodes in all below it costs about n x s
// (kMaxXmpSiblingCost: 4,000 plain properties of one namespace, or 1,000 arrays of three items);
// and it takes some 2 microseconds a node (kMaxXmpNodes: an edit history of 8,000 events).
// The largest XMP parent among the samples has about 360 properties and the largest packet about
// 3,500 nodes. Items of an array of plain items beyond those a value keeps are not read at all.
const unsigned long long kMaxXmpSiblingCost = 16000000;
const int kMaxXmpNodes = 50000;

// A change to the bytes held, before the dependency reads them (in memory only, never in the
// file): count characters written from offset on, each one byte, or two in UTF-16 (in big-endian
// order when bigEndian is set).
struct CTavByteEdit {
    DWORD offset;
    DWORD count;
    char character;
    BYTE unitSize;
    bool bigEndian;
};
void ApplyByteEdit(BYTE* data, DWORD size, const CTavByteEdit& edit);

// Why the dependency must not read a CRW file (bytes from its first one): its CIFF heaps nest
// deeper than kMaxCiffNesting (the dependency reads them by recursion, and thousands of levels
// exhaust the stack) or hold more than kMaxCiffEntries entries in all; null when neither.
const char* CheckCiffHeaps(const BYTE* data, DWORD size);

// Why the dependency must not read the TIFF structure of a file (a TIFF file, or the EXIF of a
// JPEG's metadata part): its directories declare values of more bytes in all than kMaxTiffShare
// times the structure's size and a MiB. The dependency copies each value, twice while it reads, so
// many tags naming one large block would cost that block for each of them; in a real file each
// value has bytes of its own. The directories of WalkTiff are counted; maker notes are not.
const char* CheckTiffValues(const BYTE* data, DWORD size);

// What reading a file's XMP would cost the dependency, and how it is spared: the arrays of plain
// items longer than keepItems are cut to keepItems items (edits that blank the rest); a packet
// whose cost is still beyond kMaxXmpSiblingCost or kMaxXmpNodes is left out (edits that make its
// RDF namespace another, so that the toolkit finds no RDF in it, or for a packet in a compressed
// PNG chunk, the chunk's keyword another), and leftOut says why (for the first such packet).
// Plain and UTF-16 packets are found wherever they are in the bytes held; a PNG's compressed text
// chunks are inflated first.
struct CTavXmpCheck {
    const char* leftOut = nullptr;
    std::vector<CTavByteEdit> edits;
    std::vector<CTavSpan> cuts;  // the bytes of the items cut, in file order
};
CTavXmpCheck CheckXmpPackets(const BYTE* data, DWORD size, const std::vector<CTavSpan>& held, DWORD keepItems);

// Takes the items cut out of the XMP a file's structure holds them in, where that structure lets
// it: a TIFF's XMP value (tag 700), a Photoshop file's XMP resource, a PNG's uncompressed text
// chunk. What follows each cut moves up and the holder shrinks, so that the dependency, which
// copies the XMP several times, copies only what it reads; elsewhere the items stay blanked.
void CompactXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts);

}  // namespace TAVLib
