#include "metadata/image/tav_prepare.h"

#include "metadata/image/tav_file_checks.h"
#include "metadata/image/tav_xmp_scan.h"
#include "metadata/values/tav_byte_order.h"
#include "platform/imaging/jpeg_markers.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace TAVLib {

namespace {

const char kCompressedXmpTooLarge[] = "compressed XMP packet too large";
const char kCompressedXmpDamaged[] = "compressed XMP packet damaged";
const char kCompressedTextTooLarge[] = "compressed text too large";
const char kCompressedTextDamaged[] = "compressed text damaged";

// What each text chunk costs the dependency besides its bytes: keyword, buffers, and for a
// compressed one a decompressor of its own.
const DWORD kTextChunkCost = 1024;
const DWORD kCompressedChunkCost = 32u << 10;
// The dependency inflates a text chunk into at most this or twice its compressed size, and gives
// the whole file up at one that needs more; a colour profile into at most about 32 MiB.
const DWORD kInflatedTextBound = 128u << 10;
const DWORD kInflatedProfileBound = 32u << 20;

enum class Kind { Jpeg, Tiff, Png, Psd, Jp2, Crw, Other };

Kind KindOf(const BYTE* data, DWORD size)
{
    if (size >= 2 && data[0] == jpeg_marker::kPrefix && data[1] == jpeg_marker::kSoi)
        return Kind::Jpeg;
    if (IsTiffHeader(data, std::min<DWORD>(size, 8)))
        return Kind::Tiff;
    if (IsPngHeader(data, size))
        return Kind::Png;
    if (IsPsdHeader(data, size))
        return Kind::Psd;
    if (IsJp2Header(data, size))
        return Kind::Jp2;
    if (size >= 14 && std::memcmp(data + 6, "HEAPCCDR", 8) == 0)
        return Kind::Crw;
    return Kind::Other;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The TIFF structure after the first "Exif\0\0" in bytes, or at their start when they begin with
// a byte order; null when there is none.
const BYTE* ExifTiffIn(const BYTE* bytes, size_t size, size_t& length, bool orderFirst)
{
    static const BYTE kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    if (orderFirst && size > 8 && bytes[0] == bytes[1] && (bytes[0] == 'I' || bytes[0] == 'M')) {
        length = size;
        return bytes;
    }
    for (size_t i = 0; i + sizeof kExif < size; ++i) {
        if (std::memcmp(bytes + i, kExif, sizeof kExif) == 0) {
            length = size - i - sizeof kExif;
            return bytes + i + sizeof kExif;
        }
    }
    return nullptr;
}

// An ImageMagick raw profile as the dependency decodes it: after the first line and the length
// line, that many bytes in lowercase hexadecimal digits, anything else between them skipped.
// False when it decodes none.
bool DecodeRawProfile(const std::string& text, std::vector<BYTE>& decoded)
{
    decoded.clear();
    size_t p = 1;
    while (p < text.size() && text[p] != '\n')
        ++p;
    if (++p >= text.size())
        return false;
    while (p < text.size() && (text[p] == '\0' || text[p] == ' ' || text[p] == '\n'))
        ++p;
    unsigned long long length = 0;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9') {
        length = length * 10 + static_cast<unsigned>(text[p++] - '0');
        if (length > text.size())
            return false;
    }
    if (++p >= text.size() || length == 0 || length > (text.size() - p) / 2)
        return false;
    decoded.reserve(static_cast<size_t>(length));
    int nibbles = 0;
    BYTE value = 0;
    for (; p < text.size() && decoded.size() < length; ++p) {
        const char c = text[p];
        if (c == '\0')
            return false;
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            continue;
        value = static_cast<BYTE>(value << 4 | (c <= '9' ? c - '0' : c - 'a' + 10));
        if (++nibbles % 2 == 0)
            decoded.push_back(value);
    }
    return decoded.size() == length;
}

// One decompressor for all the chunks of a file, with one buffer.
class Inflater {
public:
    enum class Result { Whole, TooLarge, Damaged, BeyondBudget };

    Inflater() : m_buffer(64u << 10) {}
    ~Inflater()
    {
        if (m_ready)
            inflateEnd(&m_stream);
    }

    // Inflates the stream into out (when given), as far as limit bytes; every byte counted.
    Result Inflate(const BYTE* in, size_t length, size_t limit, CTavBudget& budget, std::string* out)
    {
        if (out)
            out->clear();
        if (!m_ready) {
            m_stream = z_stream();
            if (inflateInit(&m_stream) != Z_OK)
                return Result::Damaged;
            m_ready = true;
        } else if (inflateReset(&m_stream) != Z_OK) {
            return Result::Damaged;
        }
        m_stream.next_in = const_cast<Bytef*>(in);
        m_stream.avail_in = static_cast<uInt>(length);
        size_t total = 0;
        for (;;) {
            m_stream.next_out = m_buffer.data();
            m_stream.avail_out = static_cast<uInt>(m_buffer.size());
            const int status = inflate(&m_stream, Z_NO_FLUSH);
            const size_t made = m_buffer.size() - m_stream.avail_out;
            total += made;
            if (!budget.Take(made))
                return Result::BeyondBudget;
            if (total > limit)
                return Result::TooLarge;
            if (out)
                out->append(reinterpret_cast<const char*>(m_buffer.data()), made);
            if (status == Z_STREAM_END)
                return Result::Whole;
            if (status != Z_OK || made == 0)
                return Result::Damaged;
        }
    }

private:
    z_stream m_stream = z_stream();
    bool m_ready = false;
    std::vector<Bytef> m_buffer;
};

class Preparer {
public:
    Preparer(BYTE* data, DWORD size, const std::vector<CTavSpan>& held, DWORD keepItems)
        : m_data(data), m_size(size), m_held(held), m_keepItems(keepItems), m_budget(CTavBudget::ForSize(size))
    {
    }

    CTavPreparation Prepare();

private:
    // Each check says whether the file may still be read.
    bool CheckTiff(const BYTE* structure, size_t length);
    bool CheckExif(Kind kind);
    bool CheckFoundTiffs();
    bool CheckPngChunks();
    bool CheckPngChunk(const CTavPngChunk& chunk);
    bool CheckProfile(const std::string& keyword, const std::string& text, const CTavPngChunk& chunk);
    void LeaveOut(const CTavPngChunk& chunk, const char* xmpWhy, const char* textWhy);
    void CheckXmp();

    BYTE* m_data;
    DWORD m_size;
    const std::vector<CTavSpan>& m_held;
    DWORD m_keepItems;
    CTavBudget m_budget;
    CTavPreparation m_result;
    // The bytes the XMP scan passes over: compressed data.
    std::vector<CTavSpan> m_compressed;
    Inflater m_inflater;
};

bool Preparer::CheckTiff(const BYTE* structure, size_t length)
{
    if (length > 0xFFFFFFFFu)
        length = 0xFFFFFFFFu;
    m_result.refusal = CheckTiffValues(structure, static_cast<DWORD>(length), m_budget);
    return !m_result.refusal;
}

bool Preparer::CheckExif(Kind kind)
{
    const TavFetch fetch = FetchWithin(m_data, m_size);
    TavWalk walked = TavWalk::Done;
    switch (kind) {
    case Kind::Tiff:
        // A Panasonic raw file's preview, whose EXIF the dependency reads too, is found as it
        // would be in a file of another kind.
        return CheckTiff(m_data, m_size) && (ReadUShort(m_data + 2, m_data[0] == 'M' ? TavBigEndian : TavLittleEndian) != 0x55 ||
                                             CheckFoundTiffs());
    case Kind::Jpeg: {
        // The first EXIF segment the dependency reaches, junk between segments skipped as it does.
        bool first = true;
        walked = WalkJpeg(m_size, fetch, m_budget, [&](const CTavJpegSegment& segment) {
            if (!first || segment.marker != jpeg_marker::kApp1 || segment.dataLength < 6 ||
                std::memcmp(m_data + segment.dataOffset, "Exif\0\0", 6) != 0)
                return true;
            first = false;
            return CheckTiff(m_data + segment.dataOffset + 6, segment.dataLength - 6);
        });
        break;
    }
    case Kind::Psd:
        walked = WalkPsd(m_size, fetch, m_budget, [&](const CTavPsdResource& resource) {
            return resource.id != 0x0422 || CheckTiff(m_data + resource.dataOffset, resource.length);
        });
        break;
    case Kind::Jp2:
        walked = WalkJp2(m_size, fetch, m_budget, [&](const CTavJp2Box& box) {
            static const char kExifBox[] = "JpgTiffExif->JP2";
            if (box.toEnd || std::memcmp(box.type, "uuid", 4) != 0 || box.length < 24 + 9 ||
                std::memcmp(m_data + box.offset + 8, kExifBox, 16) != 0)
                return true;
            size_t length = 0;
            const BYTE* tiff = ExifTiffIn(m_data + box.offset + 24, static_cast<size_t>(box.length - 24), length, true);
            return !tiff || CheckTiff(tiff, length);
        });
        break;
    case Kind::Png:
        // Its EXIF chunks with its text chunks, in one walk.
        return CheckPngChunks();
    case Kind::Crw:
        m_result.refusal = CheckCiffHeaps(m_data, m_size);
        return !m_result.refusal;
    case Kind::Other:
        return CheckFoundTiffs();
    }
    if (m_result.refusal)
        return false;
    if (walked == TavWalk::BeyondBudget) {
        m_result.refusal = kTavChunksBeyondBudget;
        return false;
    }
    return true;
}

bool Preparer::CheckFoundTiffs()
{
    // Wherever a TIFF structure begins in the bytes held, to the end of their run: what the
    // dependency may read of a kind not walked here (EXIF in a raw file's embedded picture, in a
    // WebP or HEIF file, ...).
    static const BYTE kLittle[] = {'I', 'I', 42, 0};
    static const BYTE kBig[] = {'M', 'M', 0, 42};
    for (const CTavSpan& span : m_held) {
        const DWORD end = std::min(span.end, m_size);
        for (const BYTE* header : {kLittle, kBig}) {
            DWORD position = span.begin;
            while (position + 8 <= end) {
                const BYTE* found = static_cast<const BYTE*>(memmem(m_data + position, end - position, header, 4));
                if (!found)
                    break;
                const DWORD at = static_cast<DWORD>(found - m_data);
                if (!m_budget.Take(64) || !CheckTiff(found, end - at)) {
                    if (!m_result.refusal)
                        m_result.refusal = kTavTiffBeyondBudget;
                    return false;
                }
                position = at + 1;
            }
        }
    }
    return true;
}

void Preparer::LeaveOut(const CTavPngChunk& chunk, const char* xmpWhy, const char* textWhy)
{
    std::memcpy(m_data + chunk.offset + 4, kTavUnknownPngChunk, 4);
    if (xmpWhy && !m_result.xmpLeftOut)
        m_result.xmpLeftOut = xmpWhy;
    if (!xmpWhy && textWhy && !m_result.textLeftOut)
        m_result.textLeftOut = textWhy;
}

bool Preparer::CheckProfile(const std::string& keyword, const std::string& text, const CTavPngChunk& chunk)
{
    // ImageMagick's raw profiles, in hexadecimal digits: XMP, or EXIF whose TIFF structure may
    // hold XMP of its own.
    const bool xmp = StartsWith(keyword, "Raw profile type xmp");
    const bool exif = StartsWith(keyword, "Raw profile type exif") || StartsWith(keyword, "Raw profile type APP1");
    if (!xmp && !exif)
        return true;
    std::vector<BYTE> decoded;
    if (!m_budget.Take(text.size() / 2)) {
        m_result.refusal = kTavChunksBeyondBudget;
        return false;
    }
    if (!DecodeRawProfile(text, decoded))
        return true;
    if (exif) {
        size_t length = 0;
        const BYTE* tiff = ExifTiffIn(decoded.data(), decoded.size(), length, false);
        if (tiff && !CheckTiff(tiff, length))
            return false;
    }
    if (const char* why = XmpTextBeyondBounds(reinterpret_cast<const char*>(decoded.data()), decoded.size(),
                                              &m_result.xmpLooked))
        LeaveOut(chunk, why, nullptr);
    return true;
}

bool Preparer::CheckPngChunk(const CTavPngChunk& chunk)
{
    if (chunk.Is("eXIf"))
        return CheckTiff(m_data + chunk.DataOffset(), chunk.length);
    const bool profile = chunk.Is("iCCP");
    if (!chunk.Is("tEXt") && !chunk.Is("zTXt") && !chunk.Is("iTXt") && !profile)
        return true;
    if (!m_budget.Take(kTextChunkCost)) {
        m_result.refusal = kTavChunksBeyondBudget;
        return false;
    }
    // The keyword, up to a zero within the chunk; the dependency gives up on a chunk without one,
    // and on the other faults of a chunk's fields that are passed over here.
    const BYTE* begin = m_data + chunk.DataOffset();
    const BYTE* end = begin + std::min<DWORD>(chunk.length, m_size - chunk.DataOffset());
    const BYTE* zero = static_cast<const BYTE*>(std::memchr(begin, 0, static_cast<size_t>(end - begin)));
    if (!zero)
        return true;
    const std::string keyword(begin, zero);
    const BYTE* compressed = nullptr;
    const BYTE* text = zero + 1;
    if (chunk.Is("zTXt") || profile) {
        compressed = zero + 2;
    } else if (chunk.Is("iTXt")) {
        // Flag, method, then a language tag and a translated keyword, each ending in a zero.
        if (end - zero < 3)
            return true;
        const BYTE* after = zero + 3;
        for (int field = 0; field < 2 && after; ++field) {
            const BYTE* next = static_cast<const BYTE*>(std::memchr(after, 0, static_cast<size_t>(end - after)));
            after = next ? next + 1 : nullptr;
        }
        if (!after)
            return true;
        if (zero[1] == 1)
            compressed = after;
        else
            text = after;
    }
    if (text > end || (compressed && compressed > end))
        return true;
    std::string content;
    if (compressed) {
        m_compressed.push_back({static_cast<DWORD>(compressed - m_data), static_cast<DWORD>(end - m_data)});
        if (!m_budget.Take(kCompressedChunkCost)) {
            m_result.refusal = kTavChunksBeyondBudget;
            return false;
        }
        const size_t length = static_cast<size_t>(end - compressed);
        const size_t bound = profile ? kInflatedProfileBound : std::max<size_t>(2 * length, kInflatedTextBound);
        const Inflater::Result result = m_inflater.Inflate(compressed, length, bound, m_budget, profile ? nullptr : &content);
        if (result == Inflater::Result::BeyondBudget) {
            m_result.refusal = kTavChunksBeyondBudget;
            return false;
        }
        // A colour profile the dependency cannot inflate it passes over.
        if (profile)
            return true;
        const bool xmp = StartsWith(keyword, "XML:com.adobe.xmp") || StartsWith(keyword, "Raw profile type xmp");
        if (result != Inflater::Result::Whole) {
            const bool large = result == Inflater::Result::TooLarge;
            LeaveOut(chunk, xmp ? (large ? kCompressedXmpTooLarge : kCompressedXmpDamaged) : nullptr,
                     large ? kCompressedTextTooLarge : kCompressedTextDamaged);
            return true;
        }
        // Inflated, nothing of it can be cut: the packet is read whole or not at all.
        if (StartsWith(keyword, "XML:com.adobe.xmp")) {
            if (const char* why = XmpTextBeyondBounds(content.data(), content.size(), &m_result.xmpLooked))
                LeaveOut(chunk, why, nullptr);
            return true;
        }
    } else {
        content.assign(text, end);
    }
    return CheckProfile(keyword, content, chunk);
}

bool Preparer::CheckPngChunks()
{
    const TavWalk walked = WalkPng(m_size, FetchWithin(m_data, m_size), m_budget,
                                   [this](const CTavPngChunk& chunk) { return CheckPngChunk(chunk); });
    if (walked == TavWalk::BeyondBudget && !m_result.refusal)
        m_result.refusal = kTavChunksBeyondBudget;
    return !m_result.refusal;
}

void Preparer::CheckXmp()
{
    // Every packet in the bytes held but compressed data, plain or in UTF-16: cut, or left out.
    std::sort(m_compressed.begin(), m_compressed.end(),
              [](const CTavSpan& a, const CTavSpan& b) { return a.begin < b.begin; });
    CTavXmpCheck xmp;
    for (const CTavSpan& span : m_held) {
        DWORD position = span.begin;
        const DWORD end = std::min(span.end, m_size);
        for (const CTavSpan& skipped : m_compressed) {
            if (skipped.end <= position || skipped.begin >= end)
                continue;
            CheckXmpBytes(m_data, position, std::max(position, skipped.begin), m_keepItems, xmp);
            position = std::max(position, skipped.end);
        }
        CheckXmpBytes(m_data, position, end, m_keepItems, xmp);
    }
    for (const CTavByteEdit& edit : xmp.edits)
        ApplyByteEdit(m_data, m_size, edit);
    CompactXmp(m_data, m_size, xmp.cuts, m_budget);
    m_result.xmpLooked += xmp.looked;
    if (!m_result.xmpLeftOut)
        m_result.xmpLeftOut = xmp.leftOut;
}

CTavPreparation Preparer::Prepare()
{
    if (!m_data || m_size == 0)
        return m_result;
    const Kind kind = KindOf(m_data, m_size);
    // Pictures kept as tag values are shortened first: the values are counted as they will be read.
    if (kind == Kind::Tiff)
        CutPictureTags(m_data, m_size, m_keepItems, m_budget);
    if (!CheckExif(kind))
        return m_result;
    CheckXmp();
    if (m_budget.IsSpent() && !m_result.refusal)
        m_result.refusal = kTavTiffBeyondBudget;
    return m_result;
}

}  // namespace

CTavPreparation PrepareForDependency(BYTE* data, DWORD size, const std::vector<CTavSpan>& held, DWORD keepItems)
{
    Preparer preparer(data, size, held, keepItems);
    return preparer.Prepare();
}

}  // namespace TAVLib
