#include "metadata/image/tav_file_checks.h"

#include "metadata/values/tav_byte_order.h"
#include "platform/imaging/jpeg_markers.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace TAVLib {

namespace {

const char kCiffTooDeep[] = "CIFF heaps nested too deep";
const char kCiffTooMany[] = "too many CIFF entries";
const char kXmpTooManySiblings[] = "too many XMP properties under one parent";
const char kXmpTooManyNodes[] = "too many XMP nodes";
const char kTiffValuesTooLarge[] = "TIFF values larger than the file";

// Declared by every XMP packet, whatever prefix it gives it.
const char kRdfNamespace[] = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";

// The XMP of one packet as the dependency's toolkit builds it: every property is a child of its
// namespace (at the top) or of the property around it (a structure's fields); the items of an
// array are appended to it, whatever their number.
class XmpShape {
public:
    // Scans a packet's text from just after the declaration of the RDF namespace to the end of
    // the element that holds it; null, or why the packet is beyond the bounds.
    const char* Scan(const char* text, size_t length);

private:
    enum class Kind { Outer, TopDescription, NestedDescription, Property, Array, Item };
    struct Frame {
        Kind kind;
        int counter;  // where the frame's own properties count; -1 for none
    };

    const char* Count(int counter);
    int NamespaceCounter(const std::string& name);

    std::vector<int> m_counters;
    std::unordered_map<std::string, int> m_namespaces;  // URI, or the prefix while none is declared
    std::unordered_map<std::string, std::string> m_prefixes;
    int m_nodes = 0;
};

const char* XmpShape::Count(int counter)
{
    if (++m_nodes > kMaxXmpNodes)
        return kXmpTooManyNodes;
    if (counter >= 0 && ++m_counters[static_cast<size_t>(counter)] > kMaxXmpSiblings)
        return kXmpTooManySiblings;
    return nullptr;
}

int XmpShape::NamespaceCounter(const std::string& name)
{
    std::string prefix = name.substr(0, name.find(':') == std::string::npos ? 0 : name.find(':'));
    auto uri = m_prefixes.find(prefix);
    auto found = m_namespaces.emplace(uri != m_prefixes.end() ? uri->second : prefix, static_cast<int>(m_counters.size()));
    if (found.second)
        m_counters.push_back(0);
    return found.first->second;
}

const char* XmpShape::Scan(const char* text, size_t length)
{
    auto localName = [](const std::string& name) {
        size_t colon = name.find(':');
        return colon == std::string::npos ? name : name.substr(colon + 1);
    };
    auto startsWith = [](const std::string& name, const char* prefix) {
        return name.compare(0, std::strlen(prefix), prefix) == 0;
    };
    std::vector<Frame> frames;
    const char* end = text + length;
    // The rest of the tag that declares the namespace.
    const char* p = static_cast<const char*>(std::memchr(text, '>', length));
    while (p && p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!p || ++p >= end)
            return nullptr;
        if (*p == '?' || *p == '!') {
            // Instructions, comments and character data, which hold no nodes; the packet's
            // trailer ends it.
            const char* close = *p == '?' ? "?>" : (end - p > 2 && p[1] == '-' && p[2] == '-') ? "-->"
                                                 : (end - p > 7 && std::memcmp(p, "![CDATA[", 8) == 0) ? "]]>" : ">";
            if (*p == '?' && end - p > 11 && std::memcmp(p, "?xpacket end", 12) == 0)
                return nullptr;
            const char* closing = static_cast<const char*>(memmem(p, static_cast<size_t>(end - p), close, std::strlen(close)));
            if (!closing)
                return nullptr;
            p = closing + std::strlen(close);
            continue;
        }
        if (*p == '/') {
            if (frames.empty())
                return nullptr;  // the end of the element that declared the namespace
            frames.pop_back();
            continue;
        }
        const char* nameEnd = p;
        while (nameEnd < end && !std::strchr(" \t\r\n/>", *nameEnd))
            ++nameEnd;
        std::string name(p, nameEnd);
        std::string local = localName(name);
        const Frame* parent = frames.empty() ? nullptr : &frames.back();
        Kind parentKind = parent ? parent->kind : Kind::Outer;
        Frame frame = {Kind::Outer, -1};
        int countIn = -1;  // where this element itself counts as a property
        bool counts = false;
        if (local == "Description") {
            frame.kind = parentKind == Kind::Outer ? Kind::TopDescription : Kind::NestedDescription;
            frame.counter = frame.kind == Kind::NestedDescription ? parent->counter : -1;
        } else if (parentKind == Kind::Outer) {
            frame.kind = Kind::Outer;
        } else if (parentKind == Kind::Property && (local == "Bag" || local == "Seq" || local == "Alt")) {
            frame.kind = Kind::Array;
        } else if (parentKind == Kind::Array) {
            frame.kind = Kind::Item;
            counts = true;
        } else {
            frame.kind = Kind::Property;
            counts = true;
            countIn = parentKind == Kind::TopDescription ? -2 : parent->counter;
        }
        if (frame.kind == Kind::Property || frame.kind == Kind::Item) {
            frame.counter = static_cast<int>(m_counters.size());
            m_counters.push_back(0);
        }

        // Attributes: namespace declarations, the RDF's and XML's own, and properties.
        const char* q = nameEnd;
        bool selfClosing = false;
        std::vector<std::string> properties;
        while (q < end && *q != '>') {
            if (*q == '/') {
                selfClosing = true;
                ++q;
                continue;
            }
            if (std::strchr(" \t\r\n", *q)) {
                ++q;
                continue;
            }
            const char* attributeEnd = q;
            while (attributeEnd < end && !std::strchr(" \t\r\n=/>", *attributeEnd))
                ++attributeEnd;
            std::string attribute(q, attributeEnd);
            q = attributeEnd;
            while (q < end && std::strchr(" \t\r\n=", *q))
                ++q;
            std::string value;
            if (q < end && (*q == '"' || *q == '\'')) {
                const char* close = static_cast<const char*>(std::memchr(q + 1, *q, static_cast<size_t>(end - q - 1)));
                if (!close)
                    return nullptr;
                value.assign(q + 1, close);
                q = close + 1;
            }
            if (attribute.empty()) {
                ++q;
            } else if (startsWith(attribute, "xmlns:")) {
                m_prefixes[attribute.substr(6)] = value;
            } else if (attribute != "xmlns" && !startsWith(attribute, "rdf:") && !startsWith(attribute, "xml:")) {
                properties.push_back(attribute);
            }
        }
        if (counts) {
            if (const char* why = Count(countIn == -2 ? NamespaceCounter(name) : countIn))
                return why;
        }
        for (const std::string& property : properties) {
            int counter = frame.kind == Kind::TopDescription ? NamespaceCounter(property) : frame.counter;
            if (frame.kind == Kind::Outer)
                continue;
            if (const char* why = Count(counter))
                return why;
        }
        if (!selfClosing)
            frames.push_back(frame);
        p = q;
    }
    return nullptr;
}

// Every packet in the text: wherever the RDF namespace is declared.
const char* CheckXmpText(const char* text, size_t length)
{
    const size_t uriLength = sizeof kRdfNamespace - 1;
    const char* p = text;
    const char* end = text + length;
    while (const char* found = static_cast<const char*>(memmem(p, static_cast<size_t>(end - p), kRdfNamespace, uriLength))) {
        found += uriLength;
        // A packet is text: it ends at the first zero byte at the latest.
        const char* zero = static_cast<const char*>(std::memchr(found, 0, static_cast<size_t>(end - found)));
        const char* packetEnd = zero ? zero : end;
        XmpShape shape;
        if (const char* why = shape.Scan(found, static_cast<size_t>(packetEnd - found)))
            return why;
        p = found;
    }
    return nullptr;
}

// The same for a packet in UTF-16 (either order): its characters narrowed to one byte each.
const char* CheckXmpUtf16(const BYTE* data, DWORD size)
{
    for (int high = 0; high < 2; ++high) {
        std::string wide;
        for (const char* c = kRdfNamespace; *c; ++c) {
            wide += high ? '\0' : *c;
            wide += high ? *c : '\0';
        }
        const BYTE* p = data;
        const BYTE* end = data + size;
        while (const void* found = memmem(p, static_cast<size_t>(end - p), wide.data(), wide.size())) {
            const BYTE* start = static_cast<const BYTE*>(found);
            std::string narrow;
            for (const BYTE* c = start; c + 1 < end; c += 2) {
                BYTE low = c[high ? 1 : 0];
                BYTE upper = c[high ? 0 : 1];
                if (low == 0 && upper == 0)
                    break;
                narrow += upper ? '?' : static_cast<char>(low);
            }
            if (const char* why = CheckXmpText(narrow.data(), narrow.size()))
                return why;
            p = start + wide.size();
        }
    }
    return nullptr;
}

// A PNG's text chunks that the dependency inflates before it reads their XMP: iTXt and zTXt, an
// ImageMagick "Raw profile" of XMP in hexadecimal digits included.
const char* CheckPngTextChunks(const BYTE* data, DWORD size)
{
    static const BYTE kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Inflated text beyond this is not looked at: a packet over the bounds is over them long before.
    const size_t maxText = 16u << 20;
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        return nullptr;
    DWORD position = sizeof kSignature;
    while (size - position >= 12) {
        DWORD length = ReadULong(data + position, TavBigEndian);
        const BYTE* type = data + position + 4;
        const BYTE* chunk = data + position + 8;
        if (length > size - position - 12)
            break;
        position += 12 + length;
        bool iText = std::memcmp(type, "iTXt", 4) == 0;
        if (!iText && std::memcmp(type, "zTXt", 4) != 0)
            continue;
        const BYTE* keywordEnd = static_cast<const BYTE*>(std::memchr(chunk, 0, length));
        if (!keywordEnd)
            continue;
        std::string keyword(chunk, keywordEnd);
        const BYTE* compressed = keywordEnd + 2;  // after the zero and the method (zTXt)
        if (iText) {
            // Flag, method, then a language tag and a translated keyword, each ending in a zero.
            if (keywordEnd + 3 > chunk + length || keywordEnd[1] != 1)
                continue;
            compressed = keywordEnd + 3;
            for (int field = 0; field < 2 && compressed; ++field) {
                const BYTE* zero = static_cast<const BYTE*>(std::memchr(compressed, 0, static_cast<size_t>(chunk + length - compressed)));
                compressed = zero ? zero + 1 : nullptr;
            }
        }
        if (!compressed || compressed > chunk + length)
            continue;
        std::string text;
        z_stream stream = {};
        if (inflateInit(&stream) != Z_OK)
            continue;
        stream.next_in = const_cast<Bytef*>(compressed);
        stream.avail_in = static_cast<uInt>(chunk + length - compressed);
        std::vector<char> buffer(64u << 10);
        int status = Z_OK;
        while (status == Z_OK && text.size() < maxText) {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = static_cast<uInt>(buffer.size());
            status = inflate(&stream, Z_NO_FLUSH);
            text.append(buffer.data(), buffer.size() - stream.avail_out);
            if (stream.avail_out == buffer.size())
                break;
        }
        inflateEnd(&stream);
        if (keyword == "Raw profile type xmp") {
            // "\nxmp\n <length>\n" and then the packet's bytes as hexadecimal digits.
            std::string packet;
            int digits = 0;
            int pending = 0;
            size_t start = 0;
            for (int line = 0; line < 3 && start != std::string::npos; ++line)
                start = text.find('\n', start + (line ? 1 : 0));
            for (size_t i = start == std::string::npos ? text.size() : start; i < text.size(); ++i) {
                char c = text[i];
                int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (digit < 0)
                    continue;
                pending = pending << 4 | digit;
                if (++digits % 2 == 0) {
                    packet += static_cast<char>(pending);
                    pending = 0;
                }
            }
            text.swap(packet);
        }
        if (const char* why = CheckXmpText(text.data(), text.size()))
            return why;
    }
    return nullptr;
}

// The bytes of the values a TIFF structure's directories declare, with those of the directories
// they point to; stops counting once past `bound`.
ULONGLONG TiffValueBytes(const BYTE* data, DWORD size, ULONGLONG bound)
{
    if (size < 8 || (std::memcmp(data, "II", 2) != 0 && std::memcmp(data, "MM", 2) != 0))
        return 0;
    TavByteOrder order = data[0] == 'M' ? TavBigEndian : TavLittleEndian;
    // Element sizes of the TIFF field types 1-13.
    static const int kTypeSizes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    const DWORD subDirectoryTags[] = {0x8769, 0x8825, 0xA005, 0x014A};
    std::vector<DWORD> pending = {ReadULong(data + 4, order)};
    std::vector<DWORD> seen;
    ULONGLONG total = 0;
    while (!pending.empty() && seen.size() < 256 && total <= bound) {
        DWORD offset = pending.back();
        pending.pop_back();
        if (offset < 8 || offset > size - 2 || std::find(seen.begin(), seen.end(), offset) != seen.end())
            continue;
        seen.push_back(offset);
        DWORD count = ReadUShort(data + offset, order);
        if (count * 12ull + 6 > size - offset)
            continue;
        for (DWORD i = 0; i < count; ++i) {
            const BYTE* entry = data + offset + 2 + i * 12;
            DWORD tag = ReadUShort(entry, order);
            DWORD type = ReadUShort(entry + 2, order);
            ULONGLONG elements = ReadULong(entry + 4, order);
            ULONGLONG bytes = elements * (type < std::size(kTypeSizes) ? kTypeSizes[type] : 0);
            if (bytes > 4)
                total += bytes;
            if (std::find(std::begin(subDirectoryTags), std::end(subDirectoryTags), tag) != std::end(subDirectoryTags)) {
                DWORD valueOffset = bytes > 4 ? ReadULong(entry + 8, order) : offset + 2 + i * 12 + 8;
                for (ULONGLONG k = 0; k < elements && k < 16 && valueOffset <= size - 4 - k * 4; ++k)
                    pending.push_back(ReadULong(data + valueOffset + k * 4, order));
            }
        }
        pending.push_back(ReadULong(data + offset + 2 + count * 12, order));
    }
    return total;
}

bool TiffValuesTooLarge(const BYTE* data, DWORD size)
{
    ULONGLONG bound = static_cast<ULONGLONG>(size) * kMaxTiffShare + (1u << 20);
    return TiffValueBytes(data, size, bound) > bound;
}

}  // namespace

const char* CheckTiffValues(const BYTE* data, DWORD size)
{
    if (size >= 4 && data[0] == jpeg_marker::kPrefix && data[1] == jpeg_marker::kSoi) {
        // The EXIF of a JPEG: a TIFF structure in each APP1 segment that begins "Exif\0\0".
        DWORD position = 2;
        while (position + 4 <= size && data[position] == jpeg_marker::kPrefix) {
            BYTE marker = data[position + 1];
            if (marker == jpeg_marker::kSos || marker == jpeg_marker::kEoi)
                break;
            DWORD length = ReadUShort(data + position + 2, TavBigEndian);
            if (length < 2 || length > size - position - 2)
                break;
            const BYTE* segment = data + position + 4;
            if (marker == jpeg_marker::kApp1 && length >= 8 && std::memcmp(segment, "Exif\0\0", 6) == 0 &&
                TiffValuesTooLarge(segment + 6, length - 8))
                return kTiffValuesTooLarge;
            position += 2 + length;
        }
        return nullptr;
    }
    return TiffValuesTooLarge(data, size) ? kTiffValuesTooLarge : nullptr;
}

const char* CheckCiffHeaps(const BYTE* data, DWORD size)
{
    // "II" or "MM", the header's length, "HEAPCCDR"; the root heap fills the rest of the file.
    if (size < 14 || std::memcmp(data + 6, "HEAPCCDR", 8) != 0)
        return nullptr;
    TavByteOrder order = data[0] == 'M' ? TavBigEndian : TavLittleEndian;
    DWORD headerLength = ReadULong(data + 2, order);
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
        Heap heap = pending.back();
        pending.pop_back();
        if (heap.depth > kMaxCiffNesting)
            return kCiffTooDeep;
        if (heap.length < 6)
            continue;
        const BYTE* base = data + heap.start;
        DWORD table = ReadULong(base + heap.length - 4, order);
        if (table > heap.length - 2)
            continue;
        DWORD count = ReadUShort(base + table, order);
        if (count * 10 > heap.length - table - 2)
            continue;
        for (DWORD i = 0; i < count; ++i) {
            if (++entries > kMaxCiffEntries)
                return kCiffTooMany;
            const BYTE* entry = base + table + 2 + i * 10;
            DWORD tag = ReadUShort(entry, order);
            DWORD kind = tag & 0x3800;
            if (kind != 0x2800 && kind != 0x3000)
                continue;
            if ((tag & 0xC000) == 0x4000) {
                // Its data in the entry itself.
                pending.push_back({heap.start + table + 2 + i * 10 + 2, 8, heap.depth + 1});
            } else if ((tag & 0xC000) == 0) {
                DWORD length = ReadULong(entry + 2, order);
                DWORD offset = ReadULong(entry + 6, order);
                if (offset <= heap.length && length <= heap.length - offset)
                    pending.push_back({heap.start + offset, length, heap.depth + 1});
            }
        }
    }
    return nullptr;
}

const char* CheckXmpPackets(const BYTE* data, DWORD size)
{
    if (const char* why = CheckXmpText(reinterpret_cast<const char*>(data), size))
        return why;
    if (const char* why = CheckXmpUtf16(data, size))
        return why;
    return CheckPngTextChunks(data, size);
}

}  // namespace TAVLib
