#include "metadata/image/tav_file_checks.h"

#include "metadata/values/tav_byte_order.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace TAVLib {

namespace {

const char kCiffTooDeep[] = "CIFF heaps nested too deep";
const char kCiffTooMany[] = "too many CIFF entries";

}  // namespace

const char* CheckTiffValues(const BYTE* data, DWORD length, CTavBudget& budget)
{
    // The bytes of the values the dependency reads; the count stops once past the bound.
    const ULONGLONG bound = TiffValuesBound(length);
    ULONGLONG total = 0;
    const TavWalk walked = WalkTiff(length, FetchWithin(data, length), budget, [&total, bound](const CTavTiffEntry& entry) {
        if (entry.readByDependency && entry.byteCount > 4)
            total += entry.byteCount;
        return total <= bound;
    });
    if (walked == TavWalk::BeyondBudget)
        return kTavTiffBeyondBudget;
    if (walked == TavWalk::TooDeep)
        return kTavTiffTooDeep;
    return total > bound ? kTavTiffValuesTooLarge : nullptr;
}

const char* CheckCiffHeaps(const BYTE* data, DWORD size)
{
    // "II" or "MM", the header's length, "HEAPCCDR"; the root heap fills the rest of the file.
    if (size < 14 || std::memcmp(data + 6, "HEAPCCDR", 8) != 0)
        return nullptr;
    const TavByteOrder order = data[0] == 'M' ? TavBigEndian : TavLittleEndian;
    const DWORD headerLength = ReadULong(data + 2, order);
    if (headerLength >= size)
        return nullptr;
    struct Heap {
        DWORD start;
        DWORD length;
        int depth;
    };
    // Walked without recursion, as the dependency would read them; a heap it would refuse ends
    // the walk of that branch, since the dependency's read fails there by itself.
    std::vector<Heap> pending = {{headerLength, size - headerLength, 0}};
    int entries = 0;
    while (!pending.empty()) {
        const Heap heap = pending.back();
        pending.pop_back();
        if (heap.depth > kMaxCiffNesting)
            return kCiffTooDeep;
        if (heap.length < 6)
            continue;
        const BYTE* base = data + heap.start;
        const DWORD table = ReadULong(base + heap.length - 4, order);
        if (table > heap.length - 2)
            continue;
        const DWORD count = ReadUShort(base + table, order);
        if (count * 10 > heap.length - table - 2)
            continue;
        for (DWORD i = 0; i < count; ++i) {
            if (++entries > kMaxCiffEntries)
                return kCiffTooMany;
            const BYTE* entry = base + table + 2 + i * 10;
            const DWORD tag = ReadUShort(entry, order);
            const DWORD kind = tag & 0x3800;
            if (kind != 0x2800 && kind != 0x3000)
                continue;
            if ((tag & 0xC000) == 0x4000) {
                // Its data in the entry itself.
                pending.push_back({heap.start + table + 2 + i * 10 + 2, 8, heap.depth + 1});
            } else if ((tag & 0xC000) == 0) {
                const DWORD length = ReadULong(entry + 2, order);
                const DWORD offset = ReadULong(entry + 6, order);
                if (offset <= heap.length && length <= heap.length - offset)
                    pending.push_back({heap.start + offset, length, heap.depth + 1});
            }
        }
    }
    return nullptr;
}

namespace {

// Moves what follows each cut inside [begin, end) up over it; how many bytes that freed at the end.
// cuts: in file order.
DWORD MoveOverCuts(BYTE* data, DWORD size, DWORD begin, DWORD end, const std::vector<CTavSpan>& cuts)
{
    end = std::min(end, size);
    if (begin >= end)
        return 0;
    std::vector<CTavSpan> inside;
    for (const CTavSpan& cut : cuts)
        if (cut.begin >= begin && cut.end <= end && cut.begin < cut.end &&
            (inside.empty() || cut.begin >= inside.back().end))
            inside.push_back(cut);
    if (inside.empty())
        return 0;
    DWORD to = inside.front().begin;
    DWORD removed = 0;
    for (size_t i = 0; i < inside.size(); ++i) {
        const DWORD from = inside[i].end;
        const DWORD upTo = i + 1 < inside.size() ? inside[i + 1].begin : end;
        std::memmove(data + to, data + from, upTo - from);
        to += upTo - from;
        removed += inside[i].end - inside[i].begin;
    }
    std::memset(data + to, ' ', removed);
    return removed;
}

// The XMP value (tag 700) of a TIFF structure: its count shrinks.
void CompactTiffXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts, CTavBudget& budget)
{
    const WORD kXmpTag = 0x02BC;
    std::vector<CTavTiffEntry> values;
    WalkTiff(size, FetchWithin(data, size), budget, [&values, kXmpTag](const CTavTiffEntry& entry) {
        // Bytes (BYTE or UNDEFINED), out of line.
        if (entry.tag == kXmpTag && (entry.type == 1 || entry.type == 7) && entry.byteCount > 4)
            values.push_back(entry);
        return true;
    });
    for (const CTavTiffEntry& value : values) {
        const DWORD removed = MoveOverCuts(data, size, value.valueOffset,
                                           static_cast<DWORD>(value.valueOffset + value.byteCount), cuts);
        if (removed)
            SetTiffCount(data, size, value, value.count - removed);
    }
}

// Writes the header of a resource or chunk no reader knows, when it lies within [at, limit).
bool PutFiller(BYTE* data, DWORD at, DWORD limit, const BYTE* header, DWORD length)
{
    if (at > limit || limit - at < length)
        return false;
    std::memcpy(data + at, header, length);
    return true;
}

// The XMP resource of a Photoshop file: its size shrinks, and a resource no reader knows fills
// the bytes freed, so that the resources after it stay where they are.
void CompactPsdXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts, CTavBudget& budget)
{
    const WORD kXmpResource = 0x0424;
    const WORD kFillerResource = 0x0FA0;  // a plug-in's
    std::vector<CTavPsdResource> resources;
    WalkPsd(size, FetchWithin(data, size), budget, [&resources, kXmpResource](const CTavPsdResource& resource) {
        if (resource.id == kXmpResource)
            resources.push_back(resource);
        return true;
    });
    for (const CTavPsdResource& resource : resources) {
        const DWORD begin = resource.dataOffset;
        const DWORD removed = MoveOverCuts(data, size, begin, begin + resource.length, cuts);
        if (!removed)
            continue;
        // The resource and its padding, then the filler: signature, id, empty name, size, its
        // bytes; all within the bytes the resource had and the bytes held.
        const DWORD kept = resource.length - removed;
        const DWORD padded = static_cast<DWORD>(std::min<ULONGLONG>(begin + ((resource.length + 1ull) & ~1ull), size));
        const DWORD filler = begin + ((kept + 1) & ~1u);
        BYTE header[12] = {'8', 'B', 'I', 'M', 0, 0, 0, 0, 0, 0, 0, 0};
        WriteUShort(header + 4, kFillerResource, TavBigEndian);
        WriteULong(header + 8, padded - std::min(padded, filler + 12), TavBigEndian);
        if (PutFiller(data, filler, padded, header, sizeof header))
            WriteULong(data + resource.sizeOffset, kept, TavBigEndian);
    }
}

// The uncompressed XMP text chunk of a PNG: its length shrinks, and a chunk no reader knows fills
// the bytes freed.
void CompactPngXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts, CTavBudget& budget)
{
    std::vector<CTavPngChunk> chunks;
    WalkPng(size, FetchWithin(data, size), budget, [&chunks](const CTavPngChunk& chunk) {
        if (chunk.Is("iTXt"))
            chunks.push_back(chunk);
        return true;
    });
    for (const CTavPngChunk& chunk : chunks) {
        const DWORD begin = chunk.DataOffset();
        const DWORD removed = MoveOverCuts(data, size, begin, begin + chunk.length, cuts);
        // Too little freed for a chunk: the blanks stay at the end of the text.
        if (removed < 12)
            continue;
        // The chunk, its check value (stale, as nothing reads it), then the filler.
        const DWORD kept = chunk.length - removed;
        BYTE header[8] = {};
        WriteULong(header, removed - 12, TavBigEndian);
        std::memcpy(header + 4, kTavUnknownPngChunk, 4);
        if (PutFiller(data, begin + kept + 4, std::min(size, begin + chunk.length), header, sizeof header))
            WriteULong(data + chunk.offset, kept, TavBigEndian);
    }
}

}  // namespace

void CompactXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts, CTavBudget& budget)
{
    if (cuts.empty() || size < 8)
        return;
    std::vector<CTavSpan> ordered = cuts;
    std::sort(ordered.begin(), ordered.end(), [](const CTavSpan& a, const CTavSpan& b) { return a.begin < b.begin; });
    if (IsPsdHeader(data, size))
        CompactPsdXmp(data, size, ordered, budget);
    else if (IsPngHeader(data, size))
        CompactPngXmp(data, size, ordered, budget);
    else
        CompactTiffXmp(data, size, ordered, budget);
}

}  // namespace TAVLib
