// Files of the shapes that once cost the metadata library far more than their size, or that its
// preparation of the bytes before the dependency reads them got wrong: hostile or huge files made
// in code, their sizes given by the caller. Files too large to hold come as the bytes that are not
// zeros and a size, to be written sparse.
#pragma once

#include "image_fixtures.h"

#include <string>
#include <vector>

namespace image_test {

// A file given as the pieces that are not zeros, each at its offset, and its size: zeros between
// and after the pieces, which a sparse file does not store.
struct SparseFile {
    struct Piece {
        ULONGLONG offset;
        std::vector<BYTE> bytes;
    };
    std::vector<Piece> pieces;
    ULONGLONG size = 0;
};

// --- Cuts and edits of XMP in the bytes held ---

// A Photoshop file of `size` bytes (5,416 at least) that ends with its XMP resource (0x0424), of an
// odd length and without its padding byte: a packet whose dc:subject Bag holds 258 items, the last
// of them 11 bytes (<rdf:li  />), so that cutting the array to 257 items frees 11 bytes.
std::vector<BYTE> PsdWithOddXmpTail(DWORD size);

// A TIFF whose XMP has a dc:rights Alt of `items` items in the languages l0000, l0001, ... (texts
// R0, R1, ...) and then its x-default, "Rights default LAST".
std::vector<BYTE> TiffWithAltDefaultLast(int items);

// A TIFF whose XMP has `properties` properties, each in a namespace of its own declared on it.
std::vector<BYTE> TiffWithXmpNamespaces(int properties);

// A PNG with EXIF (an eXIf chunk: a Make, "Korvi") and its XMP in a compressed iTXt chunk written
// at zlib level 0 (stored blocks, so the packet's text is there as it is), whose dc:subject Bag
// holds `items` items.
std::vector<BYTE> PngWithExifAndStoredXmp(int items);

// A PNG with EXIF (an eXIf chunk: a Make, "Korvi"), IPTC (a "Raw profile type iptc" text chunk: an
// object name, "Korvi") and XMP in a compressed iTXt chunk that inflates to `inflatedBytes` (blanks
// before the packet's trailer).
std::vector<BYTE> PngWithExifIptcAndLargeXmp(size_t inflatedBytes);

// --- Pictures and picture tags of files read without their pictures ---

// A two-page uncompressed RGB TIFF laid out as ImageMagick (libtiff) writes it: each page's strips
// of about 1 MiB, then its directory (17 entries) and its values, the ImageDescription last. Both
// pages width x height, each with an ImageDescription of descriptionLength characters ("Page one
// description ..." and "Page two ...", ending "END"); the pixels are zeros. A page holds two strips
// at least (more than 1 MiB of pixels).
SparseFile TwoPageTiffAsImageMagickWrites(DWORD width, DWORD height, size_t descriptionLength);

// A layered TIFF of one 512 x 512 RGB strip right after its directory and values, and right after
// the strip its layers (ImageSourceData, 0x935C, undefined bytes) of layerBytes, beginning
// "Adobe Photoshop Document Data Block" and zeros after their first KiB. It has a Make ("Korvi").
ScanTiff LayeredTiffAfterStrip(DWORD layerBytes);

// The same as a DNG (DNGVersion 1.4, a UniqueCameraModel) whose OriginalRawFileData (0xC68C) of
// rawBytes follows the strip, beginning as the layers above do.
ScanTiff DngWithRawFileAfterStrip(DWORD rawBytes);

// Any first bytes, the rest zeros up to size (a sample TIFF extended to hundreds of MiB).
ScanTiff HeadExtendedTo(const std::vector<BYTE>& head, ULONGLONG size);

// --- Values of many entries in one block, by routes the check of TIFF values does not follow ---
// Each file has a Make ("Korvi", or "Canon" for the maker note) and `entries` entries (at most 256
// a directory: the dependency skips larger directories) whose values all name one block of
// blockBytes, which the dependency copies for each of them.

// Entries in IFD0 of a type TIFF 6 gives no size (0, 14, 15, 16-18 of BigTIFF, 19 and up), each of
// blockBytes elements: the dependency reads them as bytes.
std::vector<BYTE> SharedBlockOfType(WORD type, WORD entries, DWORD blockBytes);

// Undefined entries in the directory that an Exif (0x8769) or SubIFDs (0x014A) pointer of type
// SLONG names.
std::vector<BYTE> SharedBlockBehindSlongPointer(WORD pointerTag, WORD entries, DWORD blockBytes);

// Undefined entries in a Canon maker note (Make "Canon", MakerNote 0x927C in the Exif directory:
// a directory whose offsets count from the TIFF header).
std::vector<BYTE> SharedBlockInCanonMakerNote(WORD entries, DWORD blockBytes);

// Undefined entries in IFD0 of the EXIF of a PNG's eXIf chunk, and of a Photoshop file's ExifInfo
// resource (0x0422).
std::vector<BYTE> SharedBlockInPngExif(WORD entries, DWORD blockBytes);
std::vector<BYTE> SharedBlockInPsdExifInfo(WORD entries, DWORD blockBytes);

// Undefined entries in four chained directories (IFD0 to IFD3) of the EXIF of a JPEG that has one
// junk byte (0x00) between its start of image and its Exif APP1 segment; the block fills what the
// segment leaves.
std::vector<BYTE> SharedBlockInJpegAfterJunk(WORD entries);

// --- Walks of the layout ---

// `directories` chained directories (at most 256) whose StripOffsets and StripByteCounts (LONG,
// `numbers` each) all name one array of zeros at the end of the file.
ScanTiff ChainedDirectoriesSharingStrips(int directories, DWORD numbers);

// One directory of 65,535 SubIFDs entries, each a pair of SHORT pointers in the entry: to another
// directory that starts 10 bytes into an entry, whose count (the pair's 0xFFFF) makes it all but as
// long, overlapping the first; and to 0xFFFF. 786,434 bytes.
std::vector<BYTE> OverlappingSubIfdDirectories();

// A PNG of one pixel with `chunks` zTXt chunks, each a keyword and an empty text compressed.
std::vector<BYTE> PngWithTinyTextChunks(int chunks);

}  // namespace image_test
