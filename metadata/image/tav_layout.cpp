#include "metadata/image/tav_layout.h"

#include "metadata/values/tav_byte_order.h"
#include "platform/imaging/jpeg_markers.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <tuple>

namespace TAVLib {

const char kTavChunksBeyondBudget[] = "chunks beyond the bounds of a file";
const char kTavTiffValuesTooLarge[] = "TIFF values larger than the file";

namespace {

const BYTE kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const BYTE kJp2Signature[] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', '\r', '\n', 0x87, '\n'};

// What a chunk, resource or box costs the dependency beyond its bytes: a file of many tiny ones
// costs far more than one of few large ones.
const DWORD kChunkCost = 1024;

}  // namespace

TavFetch FetchWithin(const BYTE* data, DWORD size)
{
    return [data, size](uint64_t offset, DWORD length) -> const BYTE* {
        return offset <= size && length <= size - offset ? data + offset : nullptr;
    };
}

bool IsPictureTag(const CTavTiffEntry& entry)
{
    static const WORD kPictureTags[] = {0x935C, 0xC68C};  // ImageSourceData, OriginalRawFileData
    return entry.directory >= 0 && (entry.type == 1 || entry.type == 7) &&
           std::find(std::begin(kPictureTags), std::end(kPictureTags), entry.tag) != std::end(kPictureTags);
}

// JPEG segments.

namespace {

// Markers followed by a length: the frame headers and their range, the application segments,
// the tables, the restart interval, comments and the start of scan.
bool HasLength(BYTE marker)
{
    return (marker >= jpeg_marker::kSof0 && marker <= jpeg_marker::kSof15) || (marker >= 0xE0 && marker <= 0xEF) ||
           marker == jpeg_marker::kDqt || marker == 0xDD || marker == 0xFE || marker == jpeg_marker::kSos;
}

}  // namespace

TavWalk WalkJpeg(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                 const std::function<bool(const CTavJpegSegment&)>& visit, DWORD maxFill)
{
    const BYTE* start = size >= 2 ? fetch(0, 2) : nullptr;
    if (!start || start[0] != jpeg_marker::kPrefix || start[1] != jpeg_marker::kSoi)
        return TavWalk::NotThere;
    DWORD position = 2;
    // Reads the byte at position, counting it; false at the end.
    auto next = [&](BYTE& value) {
        if (position >= size || !budget.Take(1))
            return false;
        const BYTE* byte = fetch(position++, 1);
        if (!byte)
            return false;
        value = *byte;
        return true;
    };
    // Any bytes, then any number of 0xFF, before a marker; false when the bytes end first.
    auto advance = [&](BYTE& marker) {
        DWORD fill = 0;
        BYTE value = 0;
        do {
            if (!next(value) || fill++ > maxFill)
                return false;
        } while (value != jpeg_marker::kPrefix);
        do {
            if (!next(value))
                return false;
        } while (value == jpeg_marker::kPrefix);
        marker = value;
        return true;
    };
    // What the dependency looks for, one each (comments while the first is empty), before it
    // stops: the EXIF, the XMP, the colour profile, a comment, the IPTC, the picture's size.
    int search = 6;
    bool exif = false;
    bool xmp = false;
    bool icc = false;
    bool comment = false;
    bool height = false;
    BYTE marker = 0;
    if (!advance(marker))
        return budget.IsSpent() ? TavWalk::BeyondBudget : TavWalk::Done;
    while (marker != jpeg_marker::kSos && marker != jpeg_marker::kEoi && search > 0) {
        CTavJpegSegment segment = {position - 1, marker, position, 0};
        DWORD length = 0;
        if (HasLength(marker)) {
            const BYTE* field = static_cast<ULONGLONG>(position) + 2 <= size ? fetch(position, 2) : nullptr;
            if (!field)
                return TavWalk::Done;
            length = static_cast<DWORD>(field[0]) << 8 | field[1];
            // The dependency gives up on a length below 2 or a segment past the end.
            if (length < 2 || length > size - position || !budget.Take(length))
                return budget.IsSpent() ? TavWalk::BeyondBudget : TavWalk::Done;
            segment.dataOffset = position + 2;
            segment.dataLength = length - 2;
            position += length;
        }
        if (!visit(segment))
            return TavWalk::Stopped;
        const DWORD looked = std::min<DWORD>(segment.dataLength, 31);
        const BYTE* data = looked ? fetch(segment.dataOffset, looked) : nullptr;
        auto begins = [&](const char* text, DWORD textLength, DWORD least) {
            return length >= least && data && looked >= textLength && std::memcmp(data, text, textLength) == 0;
        };
        if (!exif && marker == jpeg_marker::kApp1 && begins("Exif\0\0", 6, 8)) {
            exif = true;
            --search;
        } else if (!xmp && marker == jpeg_marker::kApp1 && begins("http://ns.adobe.com/xap/1.0/\0", 29, 31)) {
            xmp = true;
            --search;
        } else if (marker == 0xED && begins("Photoshop 3.0\0", 14, 16)) {
            // Counted once whole, which the walk does not tell; it walks on as if it were not.
        } else if (marker == 0xFE && !comment) {
            // The comment without its trailing zeros; one of zeros only leaves it to be looked for.
            const BYTE* text = segment.dataLength ? fetch(segment.dataOffset, segment.dataLength) : nullptr;
            DWORD kept = text ? segment.dataLength : 0;
            while (kept > 0 && text[kept - 1] == 0)
                --kept;
            comment = kept > 0;
            --search;
        } else if (marker == 0xE2 && begins("ICC_PROFILE", 11, 13)) {
            if (length < 2 + 14 + 4)
                return TavWalk::Done;
            if (!icc) {
                icc = true;
                --search;
            }
        } else if (!height && ((marker >= jpeg_marker::kSof0 && marker <= 0xC3) ||
                               (marker >= 0xC5 && marker <= jpeg_marker::kSof15))) {
            if (length < 8)
                return TavWalk::Done;
            if (data && looked >= 3 && (data[1] | data[2]) != 0) {
                height = true;
                --search;
            }
        }
        if (!advance(marker))
            return budget.IsSpent() ? TavWalk::BeyondBudget : TavWalk::Done;
    }
    return TavWalk::Done;
}

// PNG chunks.

bool CTavPngChunk::Is(const char* name) const
{
    return std::memcmp(type, name, 4) == 0;
}

TavWalk WalkPng(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                const std::function<bool(const CTavPngChunk&)>& visit)
{
    const BYTE* signature = size >= sizeof kPngSignature ? fetch(0, sizeof kPngSignature) : nullptr;
    if (!signature || !IsPngHeader(signature, sizeof kPngSignature))
        return TavWalk::NotThere;
    ULONGLONG position = sizeof kPngSignature;
    // The dependency reads a chunk whose data is there, then gives up where its check value is
    // not, or no chunk follows; it stops at the end chunk.
    while (position + 8 <= size) {
        if (!budget.Take(kChunkCost))
            return TavWalk::BeyondBudget;
        const BYTE* header = fetch(position, 8);
        if (!header)
            return TavWalk::Done;
        CTavPngChunk chunk;
        chunk.offset = static_cast<DWORD>(position);
        chunk.length = ReadULong(header, TavBigEndian);
        std::memcpy(chunk.type, header + 4, 4);
        if (chunk.length > 0x7FFFFFFF || chunk.length > size - position - 8)
            return TavWalk::Done;
        if (!visit(chunk))
            return TavWalk::Stopped;
        if (chunk.Is("IEND"))
            return TavWalk::Done;
        position = static_cast<ULONGLONG>(chunk.offset) + 12 + chunk.length;
    }
    return TavWalk::Done;
}

// Photoshop resources.

TavWalk WalkPsd(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                const std::function<bool(const CTavPsdResource&)>& visit, ULONGLONG* sectionEnd)
{
    const BYTE* header = size >= 30 ? fetch(0, 30) : nullptr;
    if (!header || !IsPsdHeader(header, 4))
        return TavWalk::NotThere;
    const ULONGLONG lengthField = 30ull + ReadULong(header + 26, TavBigEndian);
    const BYTE* lengthBytes = lengthField + 4 <= size ? fetch(lengthField, 4) : nullptr;
    if (!lengthBytes)
        return TavWalk::Done;
    ULONGLONG left = ReadULong(lengthBytes, TavBigEndian);
    if (left >= size)
        return TavWalk::Done;
    ULONGLONG position = lengthField + 4;
    if (sectionEnd)
        *sectionEnd = position + left;
    // Each resource: a signature, its id, a name padded to an even size, its size, its data
    // padded to an even size; all of it within the section, as the dependency insists.
    static const char* const kSignatures[] = {"8BIM", "AgHg", "DCSR", "PHUT"};
    while (left > 0) {
        if (left < 8 || position + 8 > size || !budget.Take(kChunkCost))
            return budget.IsSpent() ? TavWalk::BeyondBudget : TavWalk::Done;
        const BYTE* head = fetch(position, 8);
        if (!head)
            return TavWalk::Done;
        if (std::none_of(std::begin(kSignatures), std::end(kSignatures),
                         [head](const char* signature) { return std::memcmp(head, signature, 4) == 0; }))
            return TavWalk::Done;
        left -= 8;
        const DWORD nameBytes = head[6] & ~1u;
        if (nameBytes > left || left - nameBytes < 4)
            return TavWalk::Done;
        left -= nameBytes + 4;
        CTavPsdResource resource;
        resource.offset = static_cast<DWORD>(position);
        resource.id = ReadUShort(head + 4, TavBigEndian);
        const ULONGLONG sizeField = position + 8 + nameBytes;
        const BYTE* sizeBytes = sizeField + 4 <= size ? fetch(sizeField, 4) : nullptr;
        if (!sizeBytes)
            return TavWalk::Done;
        const ULONGLONG length = ReadULong(sizeBytes, TavBigEndian);
        const ULONGLONG padded = (length + 1) & ~1ull;
        if (length > left || padded > left || sizeField + 4 + length > size)
            return TavWalk::Done;
        resource.sizeOffset = static_cast<DWORD>(sizeField);
        resource.dataOffset = static_cast<DWORD>(sizeField + 4);
        resource.length = static_cast<DWORD>(length);
        if (!visit(resource))
            return TavWalk::Stopped;
        left -= padded;
        position = sizeField + 4 + padded;
    }
    return TavWalk::Done;
}

// JPEG 2000 boxes.

TavWalk WalkJp2(DWORD size, const TavFetch& fetch, CTavBudget& budget,
                const std::function<bool(const CTavJp2Box&)>& visit)
{
    const BYTE* signature = size >= sizeof kJp2Signature ? fetch(0, sizeof kJp2Signature) : nullptr;
    if (!signature || !IsJp2Header(signature, sizeof kJp2Signature))
        return TavWalk::NotThere;
    // The dependency reads at most 1,000 boxes, stops at one of length 0 (the rest of the file)
    // and gives up at one past the end; a length of 1 (a larger length follows) it takes as 1.
    const int kMaxBoxes = 1000;
    ULONGLONG position = 0;
    for (int boxes = 0; boxes < kMaxBoxes && position + 8 <= size; ++boxes) {
        if (!budget.Take(kChunkCost))
            return TavWalk::BeyondBudget;
        const BYTE* header = fetch(position, 8);
        if (!header)
            return TavWalk::Done;
        CTavJp2Box box;
        box.offset = position;
        box.length = ReadULong(header, TavBigEndian);
        box.headerLength = 8;
        std::memcpy(box.type, header + 4, 4);
        if (box.length > size - position)
            return TavWalk::Done;
        box.toEnd = box.length == 0;
        if (box.toEnd)
            box.length = size - position;
        if (!visit(box))
            return TavWalk::Stopped;
        if (box.toEnd)
            return TavWalk::Done;
        position += box.length;
    }
    return TavWalk::Done;
}

bool IsPsdHeader(const BYTE* first, DWORD size)
{
    return size >= 4 && std::memcmp(first, "8BPS", 4) == 0;
}

bool IsPngHeader(const BYTE* first, DWORD size)
{
    return size >= sizeof kPngSignature && std::memcmp(first, kPngSignature, sizeof kPngSignature) == 0;
}

bool IsJp2Header(const BYTE* first, DWORD size)
{
    return size >= sizeof kJp2Signature && std::memcmp(first, kJp2Signature, sizeof kJp2Signature) == 0;
}

bool HasPictureParts(const BYTE* first, DWORD size)
{
    return IsTiffHeader(first, size) || IsPsdHeader(first, size) || IsPngHeader(first, size) || IsJp2Header(first, size);
}

// Where the parts lie.

namespace {

// Pieces of a picture closer than this are one run, unless what the dependency reads lies between.
const DWORD kRunGap = 4096;
// The most pieces taken from a structure; the strips of arrays longer than that are left to be
// read as if they were metadata.
const DWORD kMaxPieces = 1u << 22;

}  // namespace

void SortAndMerge(std::vector<CTavSpan>& spans, DWORD gap)
{
    std::sort(spans.begin(), spans.end(), [](const CTavSpan& a, const CTavSpan& b) { return a.begin < b.begin; });
    std::vector<CTavSpan> merged;
    for (const CTavSpan& span : spans) {
        if (span.begin >= span.end)
            continue;
        if (!merged.empty() && span.begin <= static_cast<ULONGLONG>(merged.back().end) + gap)
            merged.back().end = std::max(merged.back().end, span.end);
        else
            merged.push_back(span);
    }
    spans.swap(merged);
}

std::vector<CTavSpan> Without(const std::vector<CTavSpan>& spans, const std::vector<CTavSpan>& taken)
{
    std::vector<CTavSpan> left;
    auto cut = taken.begin();
    for (const CTavSpan& span : spans) {
        DWORD position = span.begin;
        while (cut != taken.end() && cut->end <= position)
            ++cut;
        for (auto t = cut; t != taken.end() && t->begin < span.end; ++t) {
            if (t->begin > position)
                left.push_back({position, t->begin});
            position = std::max(position, t->end);
        }
        if (position < span.end)
            left.push_back({position, span.end});
    }
    return left;
}

namespace {

void DropShort(std::vector<CTavSpan>& spans, DWORD minRun)
{
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [minRun](const CTavSpan& span) { return span.end - span.begin < minRun; }),
                spans.end());
}

CTavSpan SpanOf(ULONGLONG begin, ULONGLONG end, DWORD size)
{
    return {static_cast<DWORD>(std::min<ULONGLONG>(begin, size)), static_cast<DWORD>(std::min<ULONGLONG>(end, size))};
}

const char* RefusalOf(TavWalk walked, const char* beyondBudget)
{
    return walked == TavWalk::BeyondBudget ? beyondBudget : walked == TavWalk::TooDeep ? kTavTiffTooDeep : nullptr;
}

CTavFileLayout TiffLayout(DWORD size, const TavFetch& fetch, DWORD thumbnailBytes, DWORD keptTagBytes,
                          CTavBudget& budget)
{
    static const WORD kTags[6] = {0x0111, 0x0117, 0x0144, 0x0145, 0x0201, 0x0202};  // offsets, then lengths
    struct Pictures {
        int directory = -1;
        CTavTiffEntry entries[6] = {};
        bool found[6] = {};
    };
    CTavFileLayout layout;
    std::map<DWORD, Pictures> directories;
    std::vector<CTavSpan> pieces;
    layout.needed.push_back({0, std::min<DWORD>(size, 8)});
    CTavTiffWalkOptions options;
    options.allPages = true;
    options.table = [&layout](const CTavSpan& table) { layout.needed.push_back(table); };
    // The values are counted as the file checks count them, so that a structure they would refuse
    // is refused before its values are read.
    ULONGLONG values = 0;
    const TavWalk walked = WalkTiff(size, fetch, budget, [&](const CTavTiffEntry& entry) {
        // A picture tag's start is read (CutPictureTags), the rest is a picture.
        if (IsPictureTag(entry) && entry.declaredBytes > 4) {
            const ULONGLONG begin = entry.declaredOffset;
            const ULONGLONG end = begin + entry.declaredBytes;
            const ULONGLONG kept = entry.readByDependency ? std::min<ULONGLONG>(end, begin + keptTagBytes) : begin;
            layout.needed.push_back(SpanOf(begin, kept, size));
            pieces.push_back(SpanOf(kept, end, size));
            values += kept - begin;
        } else if (entry.readByDependency && entry.byteCount > 4) {
            layout.needed.push_back(SpanOf(entry.valueOffset, entry.valueOffset + entry.byteCount, size));
            values += entry.byteCount;
        }
        if (values > TiffValuesBound(size)) {
            layout.refusal = kTavTiffValuesTooLarge;
            return false;
        }
        if (entry.group == TavTiffGroup::Image || entry.group == TavTiffGroup::SubImage) {
            const WORD* tag = std::find(std::begin(kTags), std::end(kTags), entry.tag);
            if (tag != std::end(kTags)) {
                Pictures& pictures = directories[entry.directoryOffset];
                const size_t index = static_cast<size_t>(tag - kTags);
                pictures.directory = entry.directory;
                pictures.entries[index] = entry;
                pictures.found[index] = true;
            }
        }
        return true;
    }, options);
    if (!layout.refusal)
        layout.refusal = RefusalOf(walked, kTavTiffBeyondBudget);
    if (layout.refusal)
        return layout;

    // Each array of numbers is read once, and each pair of arrays made into pieces once, however
    // many directories name them; every number and piece is counted against the budget.
    typedef std::tuple<DWORD, DWORD, WORD> ArrayKey;
    std::map<ArrayKey, std::vector<DWORD>> arrays;
    auto numbers = [&](const CTavTiffEntry& entry, bool one) -> const std::vector<DWORD>& {
        const ArrayKey key(entry.valueOffset, one ? 1 : entry.count, entry.type);
        auto found = arrays.find(key);
        if (found != arrays.end())
            return found->second;
        std::vector<DWORD> read;
        if (budget.Take(std::min<ULONGLONG>(entry.count, one ? 1 : entry.count) * 4))
            read = TiffNumbers(entry, fetch, one ? 1 : entry.count);
        return arrays.emplace(key, std::move(read)).first->second;
    };
    std::map<std::pair<ArrayKey, ArrayKey>, bool> pairs;
    for (const auto& directory : directories) {
        const Pictures& pictures = directory.second;
        std::vector<CTavSpan> own;
        ULONGLONG total = 0;
        for (size_t pair = 0; pair < 6; pair += 2) {
            if (!pictures.found[pair] || !pictures.found[pair + 1])
                continue;
            // The JPEG data's offset and length are one number each, whatever their entries say.
            const bool one = kTags[pair] == 0x0201;
            const CTavTiffEntry& offsetsEntry = pictures.entries[pair];
            const CTavTiffEntry& lengthsEntry = pictures.entries[pair + 1];
            if (pieces.size() + offsetsEntry.count > kMaxPieces)
                continue;
            const auto key = std::make_pair(ArrayKey(offsetsEntry.valueOffset, one ? 1 : offsetsEntry.count, offsetsEntry.type),
                                            ArrayKey(lengthsEntry.valueOffset, one ? 1 : lengthsEntry.count, lengthsEntry.type));
            if (!pairs.emplace(key, true).second && pictures.directory != 1)
                continue;
            const std::vector<DWORD>& offsets = numbers(offsetsEntry, one);
            const std::vector<DWORD>& lengths = numbers(lengthsEntry, one);
            const size_t count = std::min(offsets.size(), lengths.size());
            if (!budget.Take(2ull * count))
                break;
            for (size_t i = 0; i < count; ++i) {
                const ULONGLONG begin = offsets[i];
                const ULONGLONG end = std::min<ULONGLONG>(begin + lengths[i], size);
                if (begin >= end)
                    continue;
                own.push_back({static_cast<DWORD>(begin), static_cast<DWORD>(end)});
                total += end - begin;
            }
        }
        // The second image's pictures are the EXIF thumbnail, which the dependency copies.
        std::vector<CTavSpan>& into = pictures.directory == 1 && total <= thumbnailBytes ? layout.needed : pieces;
        into.insert(into.end(), own.begin(), own.end());
        if (budget.IsSpent())
            break;
    }
    if (budget.IsSpent()) {
        layout.refusal = kTavTiffBeyondBudget;
        return layout;
    }
    layout.pictures.swap(pieces);
    return layout;
}

}  // namespace

CTavFileLayout FileLayout(DWORD size, const TavFetch& fetch, DWORD minRun, DWORD thumbnailBytes, DWORD keptTagBytes)
{
    CTavBudget budget = CTavBudget::ForSize(size);
    CTavFileLayout layout;
    const DWORD firstSize = std::min<DWORD>(size, 16);
    const BYTE* first = fetch(0, firstSize);
    if (!first)
        return layout;
    ULONGLONG walkedTo = 0;
    if (IsTiffHeader(first, firstSize)) {
        layout = TiffLayout(size, fetch, thumbnailBytes, keptTagBytes, budget);
    } else if (IsPsdHeader(first, firstSize)) {
        // The header, the colour mode data and the image resources are read; layers and pixels
        // follow.
        ULONGLONG sectionEnd = 0;
        const TavWalk walked = WalkPsd(size, fetch, budget, [](const CTavPsdResource&) { return true; }, &sectionEnd);
        layout.refusal = RefusalOf(walked, kTavChunksBeyondBudget);
        walkedTo = std::min<ULONGLONG>(sectionEnd, size);
        if (walkedTo > 0 && walkedTo < size)
            layout.pictures.push_back({static_cast<DWORD>(walkedTo), size});
    } else if (IsPngHeader(first, firstSize)) {
        const TavWalk walked = WalkPng(size, fetch, budget, [&](const CTavPngChunk& chunk) {
            if (chunk.Is("IDAT") && chunk.length > 0)
                layout.pictures.push_back({chunk.DataOffset(), chunk.DataOffset() + chunk.length});
            walkedTo = chunk.End();
            return true;
        });
        layout.refusal = RefusalOf(walked, kTavChunksBeyondBudget);
    } else if (IsJp2Header(first, firstSize)) {
        const TavWalk walked = WalkJp2(size, fetch, budget, [&](const CTavJp2Box& box) {
            if (std::memcmp(box.type, "jp2c", 4) == 0 && box.length > box.headerLength)
                layout.pictures.push_back(SpanOf(box.offset + box.headerLength, box.offset + box.length, size));
            walkedTo = box.offset + box.length;
            return true;
        });
        layout.refusal = RefusalOf(walked, kTavChunksBeyondBudget);
    } else {
        return layout;
    }
    if (layout.refusal)
        return layout;
    SortAndMerge(layout.pictures, kRunGap);
    if (IsTiffHeader(first, firstSize)) {
        // Nothing a directory points at is left unread, however close to the pictures it lies.
        SortAndMerge(layout.needed, 0);
        layout.pictures = Without(layout.pictures, layout.needed);
        DropShort(layout.pictures, minRun);
        return layout;
    }
    // Of the other kinds the dependency reads all it walks but the pictures; the headers between
    // image chunks, which its walk reads, the walk here has read too.
    DropShort(layout.pictures, minRun);
    if (walkedTo > 0)
        layout.needed = Without({{0, static_cast<DWORD>(std::min<ULONGLONG>(walkedTo, size))}}, layout.pictures);
    return layout;
}

void CutPictureTags(BYTE* data, DWORD size, DWORD keep, CTavBudget& budget)
{
    // A value of at most 4 bytes would lie in its entry.
    if (keep <= 4)
        return;
    std::vector<CTavTiffEntry> cut;
    WalkTiff(size, FetchWithin(data, size), budget, [&cut, keep, size](const CTavTiffEntry& entry) {
        if (IsPictureTag(entry) && entry.readByDependency && entry.count > keep && entry.declaredOffset != 0 &&
            entry.declaredOffset < size && size - entry.declaredOffset >= keep)
            cut.push_back(entry);
        return true;
    });
    for (const CTavTiffEntry& entry : cut)
        SetTiffCount(data, size, entry, keep);
}

}  // namespace TAVLib
