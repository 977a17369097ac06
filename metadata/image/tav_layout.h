// The layout of image files as the metadata dependency walks them: a TIFF structure's directories,
// and where the parts of a file lie that it never reads for the tags (its pictures).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace TAVLib {

// Bytes held in memory from one offset up to (not including) another.
struct CTavSpan {
    DWORD begin;
    DWORD end;
};

// One directory entry of a TIFF structure, as WalkTiff hands it over.
struct CTavTiffEntry {
    DWORD directoryOffset;
    DWORD entryOffset;
    int directory;        // its directory: 0, 1, ... along the chain of image directories, -1 below them
    WORD tag;
    WORD type;
    DWORD count;
    ULONGLONG byteCount;  // of its value: count times the size of its type (0 for an unknown type)
    DWORD valueOffset;    // of its value: in the entry when it has at most 4 bytes
    bool bigEndian;       // the structure's byte order
};

// The bytes of a file or structure from an offset: null when they are not all there. May read
// them from a file first.
typedef std::function<const BYTE*(uint64_t offset, DWORD length)> TavTiffFetch;

// The fetch of a structure held in memory whole: its bytes, where they are all within size.
TavTiffFetch FetchWithin(const BYTE* data, DWORD size);

// Writes a new count into an entry of the structure held in data, in the structure's byte order.
void SetTiffCount(BYTE* data, const CTavTiffEntry& entry, DWORD count);

// Walks a TIFF structure of `size` bytes as the dependency does: from the header (TIFF, and the
// raw formats' variants of it), the chain of image directories and the EXIF, GPS,
// interoperability and sub-image directories they point to, each once and 256 at most; maker
// notes are not walked. Calls visit for each entry; false stops the walk. False when the bytes
// do not begin a TIFF structure.
bool WalkTiff(DWORD size, const TavTiffFetch& fetch, const std::function<bool(const CTavTiffEntry&)>& visit);

// The numbers of an entry's value (SHORT, LONG or IFD), at most max of them; empty for another
// type or a value not all there.
std::vector<DWORD> TiffNumbers(const CTavTiffEntry& entry, const TavTiffFetch& fetch, DWORD max);

// Whether an entry of an image directory holds pictures as its value: the layers of a layered
// file (ImageSourceData), the raw file a DNG was made from (OriginalRawFileData). Bytes or
// undefined bytes, hundreds of MiB at times, of which a tag's text shows only the start.
bool IsPictureTag(const CTavTiffEntry& entry);

// Where the pictures of a TIFF structure lie: the strips, tiles and JPEG data of its directories
// and the values of its picture tags but for their first keptTagBytes, runs that lie close
// together taken as one, each run at least minRun bytes, in file order. The pictures of the second
// image directory (the EXIF thumbnail) are left out when they hold at most thumbnailBytes: the
// dependency reads them for the thumbnail. Empty when the bytes are no TIFF.
std::vector<CTavSpan> TiffPictureRuns(DWORD size, const TavTiffFetch& fetch, DWORD minRun, DWORD thumbnailBytes,
                                      DWORD keptTagBytes);

// Whether the first bytes (at least 4) begin a TIFF structure: "II" or "MM", then the magic number
// of TIFF or of a raw format built on it.
bool IsTiffHeader(const BYTE* first, DWORD size);

// Whether the first bytes (size of them) begin a Photoshop file, a PNG.
bool IsPsdHeader(const BYTE* first, DWORD size);
bool IsPngHeader(const BYTE* first, DWORD size);

// Whether a file whose first bytes these are (at least 16 of them, fewer at its end) is of a kind
// PictureParts knows: a TIFF structure (TIFF and the raw formats built on it), a Photoshop file,
// a PNG or a JPEG 2000 file.
bool HasPictureParts(const BYTE* first, DWORD size);

// The parts of a file of `size` bytes that the dependency never reads for the tags, in file order:
// a TIFF structure's pictures (TiffPictureRuns), everything of a Photoshop file after its image
// resources, the data of a PNG's image chunks, a JPEG 2000 file's codestream. Each at least
// minRun bytes. Empty when the bytes are none of these.
std::vector<CTavSpan> PictureParts(DWORD size, const TavTiffFetch& fetch, DWORD minRun, DWORD thumbnailBytes,
                                   DWORD keptTagBytes);

// Shortens the value of each picture tag (IsPictureTag) of the TIFF structure in data to its first
// keep bytes, in the entry's count, so that the dependency copies no more of it than a value
// keeps. Nothing for other bytes.
void CutPictureTags(BYTE* data, DWORD size, DWORD keep);

}  // namespace TAVLib
