// The walk of a TIFF structure as the metadata dependency reads it: the directories of its tree,
// the maker note of the camera's make, the values as it sizes and bounds them.
#include "metadata/image/tav_layout.h"

#include "metadata/values/tav_byte_order.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_set>

namespace TAVLib {

const char kTavTiffBeyondBudget[] = "TIFF structure beyond the bounds of a file";
const char kTavTiffTooDeep[] = "TIFF directories nested too deep";

namespace {

const WORD kTypeShort = 3;
const WORD kTypeLong = 4;
const WORD kTypeAscii = 2;
const WORD kTypeSignedLong = 9;
const WORD kTypeIfd = 13;

// The dependency's sizes of the TIFF field types 1-13; it takes any other type as one byte.
DWORD TypeSize(WORD type)
{
    static const BYTE kSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < std::size(kSizes) && kSizes[type] ? kSizes[type] : 1;
}

// A count from this on: the dependency skips the entry.
const DWORD kSkippedCount = 0x10000000;
// A directory of more entries the dependency does not read at all.
const WORD kMaxEntries = 256;

const WORD kMake = 0x010F;
const WORD kExifPointer = 0x8769;
const WORD kGpsPointer = 0x8825;
const WORD kInteropPointer = 0xA005;
const WORD kSubImagePointers = 0x014A;
const WORD kMakerNote = 0x927C;
const WORD kDngPrivateData = 0xC634;

// Header magic numbers: TIFF, the raw formats that vary it, and Panasonic's raw files, whose root
// directory differs.
const WORD kTiffMagic = 42;
const WORD kMagics[] = {kTiffMagic, 0x4F52, 0x5352, 0x0055};
const WORD kPanasonicRawMagic = 0x0055;

// The directories of the dependency's tree, as far as which entries point further.
enum class Dir : BYTE {
    Ifd0, Ifd1, Ifd2, Ifd3, Page, Exif, Gps, Interop, SubImage, SubThumb, PanaRaw,
    Note, NoteOlympus2, NoteNikon3, NoteSamsung2, NoteSony1, NoteFuji, NoteBelow,
};

TavTiffGroup GroupOf(Dir dir)
{
    switch (dir) {
    case Dir::Ifd0: case Dir::Ifd1: case Dir::Ifd2: case Dir::Ifd3: case Dir::Page: return TavTiffGroup::Image;
    case Dir::Exif: return TavTiffGroup::Exif;
    case Dir::Gps: return TavTiffGroup::Gps;
    case Dir::Interop: return TavTiffGroup::Interop;
    case Dir::SubImage: case Dir::SubThumb: return TavTiffGroup::SubImage;
    case Dir::PanaRaw: return TavTiffGroup::PanaRaw;
    default: return TavTiffGroup::MakerNote;
    }
}

// Where an entry of a directory points to directories of the tree (through pointers of its
// value): none when Dir::Ifd0 is answered for another tag than those.
bool SubDirectoryOf(Dir dir, WORD tag, Dir& below)
{
    static const WORD kOlympus2[] = {0x2010, 0x2020, 0x2030, 0x2031, 0x2040, 0x2050, 0x2100, 0x2200, 0x2300,
                                     0x2400, 0x2500, 0x2600, 0x2700, 0x2800, 0x2900, 0x3000};
    switch (dir) {
    case Dir::Ifd0:
    case Dir::PanaRaw:
        if (tag == kExifPointer || tag == kGpsPointer) {
            below = tag == kExifPointer ? Dir::Exif : Dir::Gps;
            return true;
        }
        if (dir == Dir::Ifd0 && tag == kSubImagePointers) {
            below = Dir::SubImage;
            return true;
        }
        return false;
    case Dir::Ifd1:
        below = Dir::SubThumb;
        return tag == kSubImagePointers;
    case Dir::Exif:
        below = Dir::Interop;
        return tag == kInteropPointer;
    case Dir::NoteOlympus2:
        below = Dir::NoteBelow;
        return std::find(std::begin(kOlympus2), std::end(kOlympus2), tag) != std::end(kOlympus2);
    case Dir::NoteNikon3:
        below = Dir::NoteBelow;
        return tag == 0x0011;
    case Dir::NoteSamsung2:
        below = Dir::NoteBelow;
        return tag == 0x0035;
    case Dir::NoteSony1:
        below = Dir::NoteBelow;
        return tag == 0xB028;
    case Dir::NoteFuji:
        below = Dir::NoteFuji;
        return tag == 0xF000;
    default:
        return false;
    }
}

bool IsMakerNoteEntry(Dir dir, WORD tag)
{
    return (dir == Dir::Exif && tag == kMakerNote) || (dir == Dir::Ifd0 && tag == kDngPrivateData);
}

// How a maker note is read: where its directory starts after the note's start, the byte order
// (0: the image's) and the base of its offsets.
struct NoteKind {
    Dir dir;
    DWORD ifdOffset;
    TavByteOrder order;
    bool ownBase;      // offsets from the note's start (plus baseExtra), else from the structure's
    DWORD baseExtra;
};

bool StartsWith(const BYTE* bytes, DWORD size, const char* text, DWORD length)
{
    return size >= length && std::memcmp(bytes, text, length) == 0;
}

// The maker note the dependency makes of a value of `size` bytes at note (`rest` bytes to the
// end of the structure) for a camera of this make; false when it makes none.
bool MakerNoteOf(const std::string& make, WORD tag, const BYTE* note, DWORD size, DWORD rest, NoteKind& kind)
{
    auto is = [&make](const char* prefix) { return make.compare(0, std::strlen(prefix), prefix) == 0; };
    auto plain = [&kind](Dir dir) {
        kind = {dir, 0, 0, false, 0};
        return true;
    };
    // The header, read from the note's start to the end of the structure, must be there.
    auto header = [&](const char* signature, DWORD compared, DWORD ifdOffset, Dir dir, TavByteOrder order, bool ownBase,
                      DWORD headerSize) {
        if (rest < headerSize || !StartsWith(note, rest, signature, compared))
            return false;
        kind = {dir, ifdOffset, order, ownBase, 0};
        return true;
    };
    if (!make.empty() && make[0] == '-')
        return false;
    if (is("Canon") || is("KONICA MINOLTA") || is("Minolta"))
        return size >= 14 && plain(Dir::Note);
    if (is("FOVEON") || is("SIGMA")) {
        if (size < 10 + 18 || rest < 10)
            return false;
        if (!StartsWith(note, rest, "SIGMA\0\0\0", 8) && !StartsWith(note, rest, "FOVEON\0\0", 8))
            return false;
        kind = {Dir::Note, 10, 0, false, 0};
        return true;
    }
    if (is("FUJI")) {
        if (size < 12 + 18 || !header("FUJIFILM", 8, 0, Dir::NoteFuji, TavLittleEndian, true, 12))
            return false;
        kind.ifdOffset = ReadULong(note + 8, TavLittleEndian);
        return true;
    }
    if (is("NIKON")) {
        if (size < 6 || std::memcmp(note, "Nikon\0", 6) != 0)
            return size >= 18 && plain(Dir::Note);
        const BYTE* tiff = note + 10;
        const bool hasTiff = size >= 18 && ((tiff[0] == 'I' && tiff[1] == 'I') || (tiff[0] == 'M' && tiff[1] == 'M')) &&
                             ReadUShort(tiff + 2, tiff[0] == 'M' ? TavBigEndian : TavLittleEndian) == kTiffMagic;
        if (!hasTiff)
            return size >= 8 + 18 && header("Nikon\0", 6, 8, Dir::Note, 0, false, 8);
        if (size < 18 + 18 || rest < 18)
            return false;
        const TavByteOrder order = tiff[0] == 'M' ? TavBigEndian : TavLittleEndian;
        kind = {Dir::NoteNikon3, 10 + ReadULong(tiff + 4, order), order, true, 10};
        return true;
    }
    if (is("OLYMPUS")) {
        if (size < 10 || std::memcmp(note, "OLYMPUS\0II", 10) != 0)
            return size >= 8 + 18 && header("OLYMP\0", 6, 8, Dir::Note, 0, false, 8);
        return size >= 12 + 18 && header("OLYMPUS\0II", 10, 12, Dir::NoteOlympus2, 0, true, 12);
    }
    if (is("OM Digital"))
        return size >= 16 + 18 && header("OM SYSTEM\0\0\0II", 14, 16, Dir::NoteOlympus2, 0, true, 16);
    if (is("Panasonic"))
        return size >= 12 + 14 && header("Panasonic", 9, 12, Dir::Note, 0, false, 12);
    auto pentax = [&]() {
        if (size > 8 && std::memcmp(note, "PENTAX \0", 8) == 0)
            return size >= 10 + 18 && header("PENTAX ", 7, 10, Dir::Note, 0, true, 10);
        if (size > 4 && std::memcmp(note, "AOC\0", 4) == 0)
            return size >= 6 + 18 && header("AOC", 3, 6, Dir::Note, 0, false, 6);
        return false;
    };
    if (is("PENTAX") || is("RICOH"))
        return pentax();
    if (is("SAMSUNG")) {
        if (size > 4 && std::memcmp(note, "AOC\0", 4) == 0)
            return pentax();
        if (size < 18)
            return false;
        kind = {Dir::NoteSamsung2, 0, 0, true, 0};
        return true;
    }
    if (is("SONY")) {
        if (size < 12 || std::memcmp(note, "SONY DSC \0\0\0", 12) != 0)
            return size >= 18 && plain(Dir::Note);
        return size >= 12 + 14 && header("SONY DSC \0\0\0", 12, 12, Dir::NoteSony1, 0, false, 12);
    }
    if (is("CASIO")) {
        if (size > 6 && std::memcmp(note, "QVC\0\0\0", 6) == 0)
            return header("QVC\0\0\0", 6, 6, Dir::Note, TavBigEndian, false, 6);
        return size >= 14 && plain(Dir::Note);
    }
    (void)tag;
    return false;
}

// One directory to read, and how.
struct Pending {
    ULONGLONG offset;
    Dir dir;
    int chain;          // index along the chain of image directories, -1 elsewhere
    int depth;
    TavByteOrder order;
    DWORD base;
    bool read;          // by the dependency
};

class TiffWalker {
public:
    TiffWalker(DWORD size, const TavFetch& fetch, CTavBudget& budget,
               const std::function<bool(const CTavTiffEntry&)>& visit, const CTavTiffWalkOptions& options)
        : m_size(size), m_fetch(fetch), m_budget(budget), m_visit(visit), m_options(options)
    {
    }

    TavWalk Walk();

private:
    // Reads one directory, its entries, the directories below each entry in turn, then its next.
    TavWalk Directory(Pending directory);
    CTavTiffEntry Entry(const Pending& directory, DWORD entryOffset, const BYTE* field) const;
    TavWalk Below(const Pending& directory, const CTavTiffEntry& entry, Dir below);
    TavWalk Note(const Pending& directory, const CTavTiffEntry& entry);
    void TakeMake(const CTavTiffEntry& entry);

    DWORD m_size;
    const TavFetch& m_fetch;
    CTavBudget& m_budget;
    const std::function<bool(const CTavTiffEntry&)>& m_visit;
    const CTavTiffWalkOptions& m_options;
    std::unordered_set<uint64_t> m_seen;
    bool m_makeSeen = false;
    std::string m_make;
};

TavWalk TiffWalker::Walk()
{
    const BYTE* header = m_size >= 8 ? m_fetch(0, 8) : nullptr;
    if (!header || !IsTiffHeader(header, 8))
        return TavWalk::NotThere;
    const TavByteOrder order = header[0] == 'M' ? TavBigEndian : TavLittleEndian;
    const bool panasonic = ReadUShort(header + 2, order) == kPanasonicRawMagic;
    return Directory({ReadULong(header + 4, order), panasonic ? Dir::PanaRaw : Dir::Ifd0, panasonic ? -1 : 0, 1, order,
                      0, true});
}

CTavTiffEntry TiffWalker::Entry(const Pending& directory, DWORD entryOffset, const BYTE* field) const
{
    CTavTiffEntry entry;
    entry.directoryOffset = static_cast<DWORD>(directory.offset);
    entry.entryOffset = entryOffset;
    entry.directory = directory.chain;
    entry.group = GroupOf(directory.dir);
    entry.tag = ReadUShort(field, directory.order);
    entry.type = ReadUShort(field + 2, directory.order);
    entry.count = ReadULong(field + 4, directory.order);
    entry.bigEndian = directory.order == TavBigEndian;
    entry.readByDependency = directory.read;
    entry.valueOffset = entryOffset + 8;
    entry.declaredBytes = static_cast<ULONGLONG>(entry.count) * TypeSize(entry.type);
    entry.declaredOffset = entry.valueOffset;
    entry.byteCount = entry.count < kSkippedCount ? entry.declaredBytes : 0;
    if (entry.declaredBytes > 4) {
        // Offsets are 32-bit sums from the base; one that lands on the structure's first byte or
        // past its end leaves the value empty, as does a value not all within the structure.
        const DWORD offset = ReadULong(field + 8, directory.order);
        const DWORD wrapped = directory.base + offset;
        const ULONGLONG at = static_cast<ULONGLONG>(directory.base) + offset;
        entry.declaredOffset = wrapped;
        if (wrapped == 0 || wrapped >= m_size || at > m_size || entry.byteCount > m_size - at)
            entry.byteCount = 0;
        else if (entry.byteCount > 4)
            entry.valueOffset = static_cast<DWORD>(at);
    }
    return entry;
}

void TiffWalker::TakeMake(const CTavTiffEntry& entry)
{
    // The first make of ifd0, as text up to its first zero; of another type its text is numbers,
    // which no make begins with.
    m_makeSeen = true;
    if (entry.type != kTypeAscii || entry.count >= kSkippedCount)
        return;
    const DWORD length = static_cast<DWORD>(std::min<ULONGLONG>(entry.byteCount, 32));
    const BYTE* text = length && m_budget.Take(length) ? m_fetch(entry.valueOffset, length) : nullptr;
    if (text)
        m_make.assign(reinterpret_cast<const char*>(text), strnlen(reinterpret_cast<const char*>(text), length));
}

TavWalk TiffWalker::Below(const Pending& directory, const CTavTiffEntry& entry, Dir below)
{
    if ((entry.type != kTypeLong && entry.type != kTypeSignedLong && entry.type != kTypeIfd) || entry.count == 0 ||
        entry.count >= kSkippedCount)
        return TavWalk::Done;
    // The pointers are read from where the value is, or from the entry when the value is not
    // within the structure; one past the end stops them, and at most 9 (1 below ifd1) are read.
    const DWORD most = directory.dir == Dir::Ifd1 ? 1 : 9;
    const DWORD from = entry.byteCount > 4 ? entry.valueOffset : entry.entryOffset + 8;
    const DWORD looked = std::min(entry.count, most + 1);
    if (!m_budget.Take(4ull * looked))
        return TavWalk::BeyondBudget;
    const BYTE* pointers = nullptr;
    DWORD available = looked;
    while (available > 0 && !(pointers = m_fetch(from, 4 * available)))
        --available;
    const TavByteOrder order = directory.order;
    for (DWORD i = 0; i < available; ++i) {
        const ULONGLONG offset = static_cast<ULONGLONG>(directory.base) + ReadULong(pointers + 4 * i, order);
        if (offset > m_size || i >= most)
            break;
        TavWalk walked = Directory({offset, below, -1, directory.depth + 1, order, directory.base, directory.read});
        if (walked != TavWalk::Done)
            return walked;
    }
    return TavWalk::Done;
}

TavWalk TiffWalker::Note(const Pending& directory, const CTavTiffEntry& entry)
{
    if (!m_makeSeen || entry.count >= kSkippedCount)
        return TavWalk::Done;
    // The note's first bytes tell its kind; its header may reach past its value, not past the
    // structure.
    const DWORD start = entry.byteCount > 4 ? entry.valueOffset : entry.entryOffset + 8;
    const DWORD rest = m_size - std::min(start, m_size);
    const DWORD looked = std::min<DWORD>(rest, 20);
    if (!m_budget.Take(looked))
        return TavWalk::BeyondBudget;
    const BYTE* note = looked ? m_fetch(start, looked) : nullptr;
    NoteKind kind;
    if (!note || !MakerNoteOf(m_make, entry.tag, note, static_cast<DWORD>(entry.byteCount), looked, kind))
        return TavWalk::Done;
    Pending below;
    below.offset = static_cast<ULONGLONG>(start) + kind.ifdOffset;
    below.dir = kind.dir;
    below.chain = -1;
    below.depth = directory.depth + 1;
    below.order = kind.order ? kind.order : directory.order;
    below.base = kind.ownBase ? start + kind.baseExtra : 0;
    below.read = directory.read;
    return Directory(below);
}

TavWalk TiffWalker::Directory(Pending directory)
{
    for (;;) {
        const ULONGLONG offset = directory.offset;
        // Each directory once, wherever it is reached from; its count must be there.
        if (offset + 2 > m_size || !m_seen.insert(offset).second)
            return TavWalk::Done;
        if (directory.depth > kMaxTiffDepth)
            return TavWalk::TooDeep;
        if (!m_budget.Take(2))
            return TavWalk::BeyondBudget;
        const BYTE* countBytes = m_fetch(offset, 2);
        if (!countBytes)
            return TavWalk::Done;
        const DWORD count = ReadUShort(countBytes, directory.order);
        if (count > kMaxEntries) {
            if (m_options.table)
                m_options.table({static_cast<DWORD>(offset), static_cast<DWORD>(offset + 2)});
            return TavWalk::Done;
        }
        // The entries that are there, and the next pointer if it is.
        const DWORD entries = static_cast<DWORD>(std::min<ULONGLONG>(count, (m_size - offset - 2) / 12));
        const bool withNext = entries == count && offset + 2 + 12ull * count + 4 <= m_size;
        const DWORD tableBytes = 2 + 12 * entries + (withNext ? 4 : 0);
        if (!m_budget.Take(tableBytes))
            return TavWalk::BeyondBudget;
        const BYTE* fetched = m_fetch(offset, tableBytes);
        if (!fetched)
            return TavWalk::Done;
        // The fetch may move what an earlier one gave: the table is kept.
        const std::vector<BYTE> table(fetched, fetched + tableBytes);
        if (m_options.table)
            m_options.table({static_cast<DWORD>(offset), static_cast<DWORD>(offset + tableBytes)});

        // Where the chain goes on: ifd0 to ifd3 for the dependency, further pages for the layout.
        Pending next = directory;
        bool hasNext = false;
        if (withNext && (directory.dir == Dir::Ifd0 || directory.dir == Dir::Ifd1 || directory.dir == Dir::Ifd2 ||
                         ((directory.dir == Dir::Ifd3 || directory.dir == Dir::Page) && m_options.allPages))) {
            const DWORD pointer = ReadULong(table.data() + 2 + 12 * count, directory.order);
            next.offset = static_cast<ULONGLONG>(directory.base) + pointer;
            hasNext = pointer != 0 && next.offset <= m_size;
            next.dir = directory.dir == Dir::Ifd0 ? Dir::Ifd1
                       : directory.dir == Dir::Ifd1 ? Dir::Ifd2
                       : directory.dir == Dir::Ifd2 ? Dir::Ifd3 : Dir::Page;
            next.chain = directory.chain + 1;
            next.read = next.dir != Dir::Page;
        }

        for (DWORD i = 0; i < entries; ++i) {
            const CTavTiffEntry entry = Entry(directory, static_cast<DWORD>(offset) + 2 + 12 * i, table.data() + 2 + 12 * i);
            if (!m_visit(entry))
                return TavWalk::Stopped;
            if (directory.dir == Dir::Ifd0 && entry.tag == kMake && !m_makeSeen)
                TakeMake(entry);
            Dir below = Dir::Ifd0;
            TavWalk walked = TavWalk::Done;
            if (directory.dir != Dir::Page && SubDirectoryOf(directory.dir, entry.tag, below))
                walked = Below(directory, entry, below);
            else if (IsMakerNoteEntry(directory.dir, entry.tag))
                walked = Note(directory, entry);
            if (walked != TavWalk::Done)
                return walked;
        }
        if (!hasNext)
            return TavWalk::Done;
        directory = next;
    }
}

}  // namespace

void SetTiffCount(BYTE* data, DWORD size, const CTavTiffEntry& entry, DWORD count)
{
    if (entry.entryOffset > size || size - entry.entryOffset < 12)
        return;
    WriteULong(data + entry.entryOffset + 4, count, entry.bigEndian ? TavBigEndian : TavLittleEndian);
}

TavWalk WalkTiff(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                 const std::function<bool(const CTavTiffEntry&)>& visit, const CTavTiffWalkOptions& options)
{
    if (budget.IsSpent())
        return TavWalk::BeyondBudget;
    TiffWalker walker(size, fetch, budget, visit, options);
    return walker.Walk();
}

std::vector<DWORD> TiffNumbers(const CTavTiffEntry& entry, const TavFetch& fetch, DWORD max)
{
    std::vector<DWORD> numbers;
    const DWORD size = entry.type == kTypeShort ? 2 : entry.type == kTypeLong || entry.type == kTypeIfd ? 4 : 0;
    if (size == 0 || entry.count >= kSkippedCount)
        return numbers;
    const DWORD count = std::min(entry.count, max);
    // A value the dependency would not read is none.
    if (count * size > 4 && entry.byteCount == 0)
        return numbers;
    const BYTE* bytes = fetch(entry.valueOffset, count * size);
    if (!bytes)
        return numbers;
    const TavByteOrder order = entry.bigEndian ? TavBigEndian : TavLittleEndian;
    numbers.reserve(count);
    for (DWORD i = 0; i < count; ++i)
        numbers.push_back(size == 2 ? ReadUShort(bytes + 2 * i, order) : ReadULong(bytes + 4 * i, order));
    return numbers;
}

bool IsTiffHeader(const BYTE* first, DWORD size)
{
    if (size < 4)
        return false;
    const bool little = first[0] == 'I' && first[1] == 'I';
    if (!little && !(first[0] == 'M' && first[1] == 'M'))
        return false;
    const TavByteOrder order = little ? TavLittleEndian : TavBigEndian;
    return std::find(std::begin(kMagics), std::end(kMagics), ReadUShort(first + 2, order)) != std::end(kMagics);
}

}  // namespace TAVLib
