#include "metadata/image/tav_layout.h"

#include "metadata/values/tav_byte_order.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

namespace TAVLib {

namespace {

// Element sizes of the TIFF field types 1-13 (13: IFD).
const int kTypeSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
const WORD kTypeShort = 3;
const WORD kTypeLong = 4;
const WORD kTypeIfd = 13;

// Entries that point to directories: EXIF, GPS, interoperability, sub-images.
const WORD kSubDirectoryTags[] = {0x8769, 0x8825, 0xA005, 0x014A};
const size_t kMaxDirectories = 256;
const DWORD kMaxSubDirectories = 16;

// Header magic numbers: TIFF, and the raw formats that vary it.
const WORD kMagics[] = {42, 0x4F52, 0x5352, 0x0055};

// Pictures: where their pieces start and how long they are, entry by entry.
const WORD kStripOffsets = 0x0111;
const WORD kStripByteCounts = 0x0117;
const WORD kTileOffsets = 0x0144;
const WORD kTileByteCounts = 0x0145;
const WORD kJpegOffset = 0x0201;
const WORD kJpegLength = 0x0202;

// Tags of image directories whose values are pictures: ImageSourceData, OriginalRawFileData.
const WORD kPictureTags[] = {0x935C, 0xC68C};
const WORD kTypeByte = 1;
const WORD kTypeUndefined = 7;

// Chunks or boxes walked at most: each costs a read, and a page of memory where it lies alone.
const int kMaxChunks = 65536;

// Pieces of a picture closer than this are one run.
const DWORD kRunGap = 4096;
// The most pieces taken from a structure; any further ones are read as if they were metadata.
const DWORD kMaxPieces = 1u << 22;

}  // namespace

TavTiffFetch FetchWithin(const BYTE* data, DWORD size)
{
    return [data, size](uint64_t offset, DWORD length) -> const BYTE* {
        return offset + length <= size ? data + offset : nullptr;
    };
}

void SetTiffCount(BYTE* data, const CTavTiffEntry& entry, DWORD count)
{
    WriteULong(data + entry.entryOffset + 4, count, entry.bigEndian ? TavBigEndian : TavLittleEndian);
}

bool WalkTiff(DWORD size, const TavTiffFetch& fetch, const std::function<bool(const CTavTiffEntry&)>& visit)
{
    const BYTE* header = size >= 8 ? fetch(0, 8) : nullptr;
    if (!header || !IsTiffHeader(header, 8))
        return false;
    const bool bigEndian = header[0] == 'M';
    const TavByteOrder order = bigEndian ? TavBigEndian : TavLittleEndian;

    struct Pending {
        DWORD offset;
        int chain;
    };
    std::vector<Pending> pending = {{ReadULong(header + 4, order), 0}};
    std::vector<DWORD> seen;
    while (!pending.empty() && seen.size() < kMaxDirectories) {
        const Pending next = pending.back();
        pending.pop_back();
        const DWORD offset = next.offset;
        if (offset < 8 || offset >= size || std::find(seen.begin(), seen.end(), offset) != seen.end())
            continue;
        seen.push_back(offset);
        const BYTE* countBytes = fetch(offset, 2);
        if (!countBytes)
            continue;
        const DWORD count = ReadUShort(countBytes, order);
        // The entries that are there, as the dependency reads them, and the next pointer if it is.
        const ULONGLONG tableBytes = 2 + 12ull * count + 4;
        const DWORD available = static_cast<DWORD>(std::min<ULONGLONG>(tableBytes, size - offset));
        const BYTE* table = fetch(offset, available);
        if (!table)
            continue;
        // available is at least 2: the count was there.
        const DWORD entries = std::min<DWORD>(count, (available - 2) / 12);
        for (DWORD i = 0; i < entries; ++i) {
            const BYTE* field = table + 2 + 12 * i;
            CTavTiffEntry entry;
            entry.directoryOffset = offset;
            entry.entryOffset = offset + 2 + 12 * i;
            entry.directory = next.chain;
            entry.tag = ReadUShort(field, order);
            entry.type = ReadUShort(field + 2, order);
            entry.count = ReadULong(field + 4, order);
            entry.byteCount = static_cast<ULONGLONG>(entry.count) *
                              (entry.type < std::size(kTypeSizes) ? kTypeSizes[entry.type] : 0);
            entry.valueOffset = entry.byteCount > 4 ? ReadULong(field + 8, order) : offset + 2 + 12 * i + 8;
            entry.bigEndian = bigEndian;
            if (!visit(entry))
                return true;
            if (std::find(std::begin(kSubDirectoryTags), std::end(kSubDirectoryTags), entry.tag) !=
                std::end(kSubDirectoryTags)) {
                for (DWORD pointer : TiffNumbers(entry, fetch, kMaxSubDirectories))
                    pending.push_back({pointer, -1});
            }
        }
        if (available == tableBytes)
            pending.push_back({ReadULong(table + 2 + 12 * count, order), next.chain >= 0 ? next.chain + 1 : -1});
    }
    return true;
}

std::vector<DWORD> TiffNumbers(const CTavTiffEntry& entry, const TavTiffFetch& fetch, DWORD max)
{
    std::vector<DWORD> numbers;
    const DWORD size = entry.type == kTypeShort ? 2 : entry.type == kTypeLong || entry.type == kTypeIfd ? 4 : 0;
    if (size == 0)
        return numbers;
    const DWORD count = std::min(entry.count, max);
    const BYTE* bytes = fetch(entry.valueOffset, count * size);
    if (!bytes)
        return numbers;
    const TavByteOrder order = entry.bigEndian ? TavBigEndian : TavLittleEndian;
    numbers.reserve(count);
    for (DWORD i = 0; i < count; ++i)
        numbers.push_back(size == 2 ? ReadUShort(bytes + 2 * i, order) : ReadULong(bytes + 4 * i, order));
    return numbers;
}

bool IsPictureTag(const CTavTiffEntry& entry)
{
    return entry.directory >= 0 && (entry.type == kTypeByte || entry.type == kTypeUndefined) &&
           std::find(std::begin(kPictureTags), std::end(kPictureTags), entry.tag) != std::end(kPictureTags);
}

std::vector<CTavSpan> TiffPictureRuns(DWORD size, const TavTiffFetch& fetch, DWORD minRun, DWORD thumbnailBytes,
                                      DWORD keptTagBytes)
{
    // The entries that place pictures, directory by directory.
    struct Pictures {
        int directory = -1;
        CTavTiffEntry entries[6] = {};
        bool found[6] = {};
    };
    static const WORD kTags[6] = {kStripOffsets, kStripByteCounts, kTileOffsets, kTileByteCounts, kJpegOffset,
                                  kJpegLength};
    std::map<DWORD, Pictures> directories;
    std::vector<CTavSpan> pieces;
    WalkTiff(size, fetch, [&](const CTavTiffEntry& entry) {
        if (IsPictureTag(entry) && entry.byteCount > keptTagBytes && pieces.size() < kMaxPieces) {
            const ULONGLONG begin = static_cast<ULONGLONG>(entry.valueOffset) + keptTagBytes;
            const ULONGLONG end = std::min<ULONGLONG>(entry.valueOffset + entry.byteCount, size);
            if (begin < end)
                pieces.push_back({static_cast<DWORD>(begin), static_cast<DWORD>(end)});
        }
        const WORD* tag = std::find(std::begin(kTags), std::end(kTags), entry.tag);
        if (tag != std::end(kTags)) {
            Pictures& pictures = directories[entry.directoryOffset];
            const size_t index = static_cast<size_t>(tag - kTags);
            pictures.directory = entry.directory;
            pictures.entries[index] = entry;
            pictures.found[index] = true;
        }
        return true;
    });

    for (const auto& directory : directories) {
        if (pieces.size() >= kMaxPieces)
            break;
        const Pictures& pictures = directory.second;
        std::vector<CTavSpan> own;
        ULONGLONG total = 0;
        for (size_t pair = 0; pair < 6; pair += 2) {
            if (!pictures.found[pair] || !pictures.found[pair + 1])
                continue;
            const DWORD room = kMaxPieces - static_cast<DWORD>(std::min<size_t>(pieces.size() + own.size(), kMaxPieces));
            std::vector<DWORD> offsets = TiffNumbers(pictures.entries[pair], fetch, room);
            std::vector<DWORD> lengths = TiffNumbers(pictures.entries[pair + 1], fetch, room);
            if (pictures.entries[pair].tag == kJpegOffset) {
                // The offset and the length are one number each, whatever their entries' types.
                offsets.resize(std::min<size_t>(offsets.size(), 1));
                lengths.resize(std::min<size_t>(lengths.size(), 1));
            }
            const size_t count = std::min(offsets.size(), lengths.size());
            for (size_t i = 0; i < count; ++i) {
                const ULONGLONG begin = offsets[i];
                const ULONGLONG end = std::min<ULONGLONG>(begin + lengths[i], size);
                if (begin >= end)
                    continue;
                own.push_back({static_cast<DWORD>(begin), static_cast<DWORD>(end)});
                total += end - begin;
            }
        }
        if (pictures.directory == 1 && total <= thumbnailBytes)
            continue;
        pieces.insert(pieces.end(), own.begin(), own.end());
    }

    std::sort(pieces.begin(), pieces.end(), [](const CTavSpan& a, const CTavSpan& b) { return a.begin < b.begin; });
    std::vector<CTavSpan> runs;
    for (const CTavSpan& piece : pieces) {
        if (!runs.empty() && piece.begin <= static_cast<ULONGLONG>(runs.back().end) + kRunGap)
            runs.back().end = std::max(runs.back().end, piece.end);
        else
            runs.push_back(piece);
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(), [minRun](const CTavSpan& run) { return run.end - run.begin < minRun; }),
               runs.end());
    return runs;
}

namespace {

const BYTE kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const BYTE kJp2Signature[] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n'};

}  // namespace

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

namespace {

// A Photoshop file: the header, the colour mode data and the image resources are read; layers
// and pixels follow.
std::vector<CTavSpan> PsdPictureParts(DWORD size, const TavTiffFetch& fetch)
{
    const BYTE* colourMode = fetch(26, 4);
    if (!colourMode)
        return {};
    const ULONGLONG resources = 30ull + ReadULong(colourMode, TavBigEndian);
    const BYTE* length = fetch(resources, 4);
    if (!length)
        return {};
    const ULONGLONG end = resources + 4 + ReadULong(length, TavBigEndian);
    if (end >= size)
        return {};
    return {{static_cast<DWORD>(end), size}};
}

// A PNG: chunk by chunk, the data of the image chunks (IDAT) are passed over.
std::vector<CTavSpan> PngPictureParts(DWORD size, const TavTiffFetch& fetch)
{
    std::vector<CTavSpan> parts;
    ULONGLONG position = sizeof kPngSignature;
    for (int chunk = 0; chunk < kMaxChunks && position + 12 <= size; ++chunk) {
        const BYTE* header = fetch(position, 8);
        if (!header)
            break;
        const ULONGLONG length = ReadULong(header, TavBigEndian);
        const ULONGLONG next = position + 12 + length;
        if (next > size)
            break;
        if (std::memcmp(header + 4, "IDAT", 4) == 0 && length > 0) {
            const DWORD begin = static_cast<DWORD>(position + 8);
            // Image chunks one after the other are one part: the check value and header between
            // them were read on the way.
            if (!parts.empty() && parts.back().end + 4 + 8 == begin)
                parts.back().end = begin + static_cast<DWORD>(length);
            else
                parts.push_back({begin, begin + static_cast<DWORD>(length)});
        }
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            break;
        position = next;
    }
    return parts;
}

// A JPEG 2000 file: box by box, the codestream (jp2c) is passed over.
std::vector<CTavSpan> Jp2PictureParts(DWORD size, const TavTiffFetch& fetch)
{
    std::vector<CTavSpan> parts;
    ULONGLONG position = 0;
    for (int box = 0; box < kMaxChunks && position + 8 <= size; ++box) {
        const BYTE* header = fetch(position, 8);
        if (!header)
            break;
        ULONGLONG length = ReadULong(header, TavBigEndian);
        ULONGLONG headerLength = 8;
        if (length == 1) {
            const BYTE* large = fetch(position + 8, 8);
            if (!large)
                break;
            length = static_cast<ULONGLONG>(ReadULong(large, TavBigEndian)) << 32 | ReadULong(large + 4, TavBigEndian);
            headerLength = 16;
        } else if (length == 0) {
            length = size - position;
        }
        if (length < headerLength || length > size - position)
            break;
        if (std::memcmp(header + 4, "jp2c", 4) == 0 && length > headerLength)
            parts.push_back({static_cast<DWORD>(position + headerLength), static_cast<DWORD>(position + length)});
        position += length;
    }
    return parts;
}

}  // namespace

bool IsPsdHeader(const BYTE* first, DWORD size)
{
    return size >= 4 && std::memcmp(first, "8BPS", 4) == 0;
}

bool IsPngHeader(const BYTE* first, DWORD size)
{
    return size >= sizeof kPngSignature && std::memcmp(first, kPngSignature, sizeof kPngSignature) == 0;
}

namespace {

bool IsJp2Header(const BYTE* first, DWORD size)
{
    return size >= sizeof kJp2Signature && std::memcmp(first, kJp2Signature, sizeof kJp2Signature) == 0;
}

}  // namespace

bool HasPictureParts(const BYTE* first, DWORD size)
{
    return IsTiffHeader(first, size) || IsPsdHeader(first, size) || IsPngHeader(first, size) || IsJp2Header(first, size);
}

std::vector<CTavSpan> PictureParts(DWORD size, const TavTiffFetch& fetch, DWORD minRun, DWORD thumbnailBytes,
                                   DWORD keptTagBytes)
{
    const BYTE* first = fetch(0, std::min<DWORD>(size, 16));
    const DWORD firstSize = std::min<DWORD>(size, 16);
    if (!first)
        return {};
    std::vector<CTavSpan> parts;
    if (IsTiffHeader(first, firstSize))
        return TiffPictureRuns(size, fetch, minRun, thumbnailBytes, keptTagBytes);
    if (IsPsdHeader(first, firstSize))
        parts = PsdPictureParts(size, fetch);
    else if (IsPngHeader(first, firstSize))
        parts = PngPictureParts(size, fetch);
    else if (IsJp2Header(first, firstSize))
        parts = Jp2PictureParts(size, fetch);
    parts.erase(std::remove_if(parts.begin(), parts.end(), [minRun](const CTavSpan& part) { return part.end - part.begin < minRun; }),
                parts.end());
    return parts;
}

void CutPictureTags(BYTE* data, DWORD size, DWORD keep)
{
    // A value of at most 4 bytes would lie in its entry.
    if (keep <= 4)
        return;
    std::vector<CTavTiffEntry> cut;
    WalkTiff(size, FetchWithin(data, size), [&cut, keep](const CTavTiffEntry& entry) {
        if (IsPictureTag(entry) && entry.count > keep)
            cut.push_back(entry);
        return true;
    });
    for (const CTavTiffEntry& entry : cut)
        SetTiffCount(data, entry, keep);
}

}  // namespace TAVLib
