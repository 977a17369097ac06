// The layout of image files as the metadata dependency walks them: one walker per container (a
// TIFF structure with its maker notes, JPEG segments, PNG chunks, Photoshop resources, JPEG 2000
// boxes), each with the dependency's own rules for ends, padding and junk, and a budget of work;
// and, built on them, where the parts of a file lie that it never reads for the tags (its
// pictures) and the parts it does read.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace TAVLib {

// Bytes from one offset up to (not including) another.
struct CTavSpan {
    DWORD begin;
    DWORD end;
};

// Sorts spans by where they begin and makes one of those that overlap, touch or lie within gap
// bytes of each other; drops empty ones.
void SortAndMerge(std::vector<CTavSpan>& spans, DWORD gap);
// The parts of spans (in file order) that none of taken (sorted, merged) covers.
std::vector<CTavSpan> Without(const std::vector<CTavSpan>& spans, const std::vector<CTavSpan>& taken);

// The work the walks of one file may do, counted in bytes looked at: each structure, array and
// chunk once is linear in the file's size, and more than that only a file made to cost more does.
// Once spent it stays spent, and the walk that found it so stops.
class CTavBudget {
public:
    explicit CTavBudget(ULONGLONG units) : m_left(units) {}
    // Budget for a file (or structure) of this size.
    static CTavBudget ForSize(ULONGLONG size) { return CTavBudget((4ull << 20) + 4 * size); }

    // Takes units; false, and spent for good, when fewer are left.
    bool Take(ULONGLONG units)
    {
        if (units > m_left) {
            m_left = 0;
            m_spent = true;
        } else {
            m_left -= units;
        }
        return !m_spent;
    }
    bool IsSpent() const { return m_spent; }

private:
    ULONGLONG m_left;
    bool m_spent = false;
};

// Why a file's structure is refused before the dependency reads it: its walk went beyond the
// budget, or its directories nest deeper than any real file's (the dependency reads them by
// recursion).
extern const char kTavTiffBeyondBudget[];
extern const char kTavTiffTooDeep[];
extern const char kTavChunksBeyondBudget[];

// How a walk ended.
enum class TavWalk {
    Done,         // to its end, or to where the dependency stops reading
    NotThere,     // the bytes do not begin such a structure
    Stopped,      // the visitor asked to stop
    BeyondBudget, // the budget was spent
    TooDeep,      // directories nested beyond kMaxTiffDepth
};

// The bytes of a file or structure from an offset: null when they are not all there. May read
// them from a file first.
typedef std::function<const BYTE*(uint64_t offset, DWORD length)> TavFetch;
typedef TavFetch TavTiffFetch;

// The fetch of bytes held in memory whole: its bytes, where they are all within size.
TavFetch FetchWithin(const BYTE* data, DWORD size);

// Which directory of the dependency's tree an entry is in.
enum class TavTiffGroup : BYTE {
    Image,      // the chain of image directories (CTavTiffEntry::directory says which)
    Exif,
    Gps,
    Interop,
    SubImage,   // below an image directory (SubIFDs)
    MakerNote,  // a maker note's directory and those below it
    PanaRaw,    // the root directory of a Panasonic raw file
};

// One directory entry of a TIFF structure, as WalkTiff hands it over.
struct CTavTiffEntry {
    DWORD directoryOffset;
    DWORD entryOffset;
    int directory;        // along the chain of image directories: 0, 1, ...; -1 elsewhere
    TavTiffGroup group;
    WORD tag;
    WORD type;
    DWORD count;
    ULONGLONG byteCount;  // of its value as the dependency reads it: count times its size of the
                          // type (1 for a type it does not know), 0 when it reads none (a count
                          // it skips, a value not all within the structure)
    DWORD valueOffset;    // of its value: in the entry when it has at most 4 bytes
    // Its value as the entry declares it, read or not: count times the size of the type, and
    // where it would be when that is over 4 bytes.
    ULONGLONG declaredBytes;
    DWORD declaredOffset;
    bool bigEndian;       // the directory's byte order (a maker note may have its own)
    bool readByDependency;  // false on the pages past those the dependency reads (allPages)
};

// The deepest directories the dependency is let read: ifd0, Exif, a maker note and a few levels
// below it are all a real file has.
const int kMaxTiffDepth = 16;

// The most bytes the values of a TIFF structure of `length` bytes may have in all: the dependency
// copies each value, twice while it reads, so many tags naming one large block would cost that
// block for each of them; in a real file each value has bytes of its own.
const int kMaxTiffShare = 4;
inline ULONGLONG TiffValuesBound(ULONGLONG length)
{
    return length * kMaxTiffShare + (1u << 20);
}
extern const char kTavTiffValuesTooLarge[];

// Writes a new count into an entry of the structure held in data (of size bytes), in the
// entry's byte order; nothing when the entry is not within the bytes.
void SetTiffCount(BYTE* data, DWORD size, const CTavTiffEntry& entry, DWORD count);

struct CTavTiffWalkOptions {
    // Also the image directories along the chain past those the dependency reads (their entries
    // with readByDependency false), for where their pictures lie.
    bool allPages = false;
    // Called with the bytes of each directory table read (count, entries, next pointer).
    std::function<void(const CTavSpan&)> table;
};

// Walks a TIFF structure of `size` bytes as the dependency does: from the header (TIFF, and the
// raw formats' variants of it) the image directories ifd0 to ifd3 along their chain, the Exif,
// GPS, interoperability and sub-image directories, the maker note of the camera's make with the
// directories below it, each directory once and none of more than 256 entries; values as it
// sizes and bounds them. Calls visit for each entry, depth first in file order as the dependency
// reads them.
TavWalk WalkTiff(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                 const std::function<bool(const CTavTiffEntry&)>& visit,
                 const CTavTiffWalkOptions& options = CTavTiffWalkOptions());

// The numbers of an entry's value (SHORT, LONG or IFD), at most max of them; empty for another
// type or a value not all there.
std::vector<DWORD> TiffNumbers(const CTavTiffEntry& entry, const TavFetch& fetch, DWORD max);

// Whether an entry of an image directory holds pictures as its value: the layers of a layered
// file (ImageSourceData), the raw file a DNG was made from (OriginalRawFileData). Bytes or
// undefined bytes, hundreds of MiB at times, of which a tag's text shows only the start.
bool IsPictureTag(const CTavTiffEntry& entry);

// One JPEG segment as the dependency walks them, from the start of image to the start of the
// picture data: any bytes before a marker are skipped, then any number of 0xFF.
struct CTavJpegSegment {
    DWORD markerOffset;  // of the marker's last byte
    BYTE marker;
    DWORD dataOffset;    // after the length field
    DWORD dataLength;    // the bytes after the length field; 0 for a marker without one
};
// Walks the segments of a JPEG of `size` bytes up to where the dependency stops (the picture
// data, the end of image, all it looks for found, a segment it gives up at). maxFill bounds the
// bytes skipped before one marker: beyond them the walk ends as if the bytes did.
TavWalk WalkJpeg(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                 const std::function<bool(const CTavJpegSegment&)>& visit, DWORD maxFill = 0xFFFFFFFF);

// One PNG chunk: its header at offset, its data after it, its check value after that.
struct CTavPngChunk {
    DWORD offset;
    DWORD length;  // of its data
    char type[4];
    DWORD DataOffset() const { return offset + 8; }
    DWORD End() const { return offset + 12 + length; }
    bool Is(const char* name) const;
};
// A chunk type no reader knows (ancillary, private, safe to copy): what a chunk left out becomes,
// and the filler of bytes freed in a chunk.
const char kTavUnknownPngChunk[4] = {'k', 'v', 'R', 'f'};

// Walks a PNG's chunks as the dependency does, up to its end chunk or the first chunk it gives
// up at (the last one visited may lack its check value).
TavWalk WalkPng(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                const std::function<bool(const CTavPngChunk&)>& visit);

// One image resource of a Photoshop file.
struct CTavPsdResource {
    DWORD offset;      // of its signature
    WORD id;
    DWORD sizeOffset;  // of its size field
    DWORD dataOffset;
    DWORD length;      // of its data, without the padding to an even size
};
// Walks a Photoshop file's image resources as the dependency does. sectionEnd gets the end of the
// resource section (when not null).
TavWalk WalkPsd(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                const std::function<bool(const CTavPsdResource&)>& visit, ULONGLONG* sectionEnd = nullptr);

// One box of a JPEG 2000 file, at the top level.
struct CTavJp2Box {
    ULONGLONG offset;
    ULONGLONG length;  // header included
    DWORD headerLength;
    char type[4];
    bool toEnd;        // its length was 0: to the end of the file, where the dependency stops
};
// Walks a JPEG 2000 file's boxes as the dependency does: at most 1,000, the last one to the end of
// the file when its length is 0, a length of 1 (a larger one would follow) taken as 1.
TavWalk WalkJp2(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                const std::function<bool(const CTavJp2Box&)>& visit);

// Whether the first bytes (at least 4) begin a TIFF structure: "II" or "MM", then the magic number
// of TIFF or of a raw format built on it.
bool IsTiffHeader(const BYTE* first, DWORD size);

// Whether the first bytes (size of them) begin a Photoshop file, a PNG, a JPEG 2000 file.
bool IsPsdHeader(const BYTE* first, DWORD size);
bool IsPngHeader(const BYTE* first, DWORD size);
bool IsJp2Header(const BYTE* first, DWORD size);

// Whether a file whose first bytes these are (at least 16 of them, fewer at its end) is of a kind
// FileLayout knows: a TIFF structure (TIFF and the raw formats built on it), a Photoshop file,
// a PNG or a JPEG 2000 file.
bool HasPictureParts(const BYTE* first, DWORD size);

// Where the parts of a file of `size` bytes lie, for reading it without its pictures.
struct CTavFileLayout {
    // What the dependency never reads for the tags: a TIFF structure's strips, tiles and JPEG data
    // and its picture tags' values but for their first keptTagBytes, everything of a Photoshop
    // file after its image resources, the data of a PNG's image chunks, a JPEG 2000 file's
    // codestream. In file order, each at least minRun bytes.
    std::vector<CTavSpan> pictures;
    // What it reads: the header, directories and values of a TIFF structure as WalkTiff walks it,
    // the EXIF thumbnail when it holds at most thumbnailBytes; of another kind everything but its
    // pictures. In file order, none within a picture.
    std::vector<CTavSpan> needed;
    // Why the walk refused the file (its budget spent, directories nested too deep, values beyond
    // TiffValuesBound); null when it did not.
    const char* refusal = nullptr;
};
CTavFileLayout FileLayout(DWORD size, const TavFetch& fetch, DWORD minRun, DWORD thumbnailBytes, DWORD keptTagBytes);

// Shortens the value of each picture tag (IsPictureTag) of the TIFF structure in data to its first
// keep bytes, in the entry's count, so that the dependency copies no more of it than a value
// keeps; also one it would skip for its size, whose start is then read. Nothing for other bytes.
void CutPictureTags(BYTE* data, DWORD size, DWORD keep, CTavBudget& budget);

}  // namespace TAVLib
