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
const size_t kRdfNamespaceLength = sizeof kRdfNamespace - 1;
// Written over the first character of the RDF namespace in a packet left out: a "<" in an
// attribute's value is not XML, so the toolkit gives the packet up there, having built nothing.
const char kNotXml = '<';
// Written over the first character of the keyword of a compressed PNG chunk left out.
const char kNotKeyword = '_';

// Elements nested deeper than this, or namespaces more than this, are beyond what the toolkit
// builds (it gives up on the packet far sooner): the scan of such a packet stops there.
const size_t kMaxXmpDepth = 1000;
const size_t kMaxXmpNamespaces = 4096;
// A UTF-16 packet longer than this (in characters) is not narrowed to be scanned: it is left out.
const size_t kMaxWidePacket = 32u << 20;
const char kXmpTooLarge[] = "XMP packet too large";

// A packet's text narrowed to one byte a character, and where each character is in the file.
struct PacketText {
    const char* text;
    size_t length;
    DWORD offset;       // of the first character in the file
    BYTE unitSize;      // 1, or 2 for UTF-16
    bool bigEndian;

    CTavByteEdit Edit(size_t begin, size_t end, char character) const
    {
        return {offset + static_cast<DWORD>(begin * unitSize), static_cast<DWORD>(end - begin), character, unitSize,
                bigEndian};
    }
};

// What one packet of XMP asks of the dependency's toolkit, found in one pass over its text: the
// nodes it would build, and for every parent the number of its children times the nodes below
// them (the cost of finding each of those nodes among the children one by one). Arrays of plain
// items longer than keepItems are cut to keepItems items.
class XmpShape {
public:
    explicit XmpShape(DWORD keepItems) : m_keepItems(keepItems) {}

    // Scans a packet from just after the declaration of the RDF namespace to the end of the
    // element that holds it; where the scan ended.
    size_t Scan(const PacketText& packet);

    ULONGLONG Nodes() const { return m_nodes; }
    ULONGLONG SiblingCost() const { return m_cost; }
    // Where arrays are cut: from and to character positions of the packet text.
    const std::vector<std::pair<size_t, size_t>>& Cuts() const { return m_cuts; }

private:
    enum class Kind { Outer, TopDescription, NestedDescription, Property, Array, Item };
    struct Frame {
        Kind kind;
        int space = -1;             // a top-level property's namespace
        ULONGLONG children = 0;     // properties right below (fields, qualifiers)
        ULONGLONG below = 0;        // nodes below, array items counting twice
        bool structured = false;    // an item: it has fields
        // An array: its items, whether any has fields, and from where they are cut.
        ULONGLONG items = 0;
        ULONGLONG keptBelow = 0;
        bool structuredItems = false;
        size_t cutFrom = 0;
        size_t lastItemEnd = 0;
    };
    struct Space {
        ULONGLONG children = 0;
        ULONGLONG below = 0;
    };

    void Open(Frame frame);
    void Close(size_t end);
    void AddProperty(Frame& parent, int space, ULONGLONG below);
    int SpaceOf(const std::string& name);

    DWORD m_keepItems;
    std::vector<Frame> m_frames;
    std::vector<Space> m_spaces;
    std::unordered_map<std::string, int> m_spaceIndex;  // namespace URI, or the prefix while none is declared
    std::unordered_map<std::string, std::string> m_prefixes;
    ULONGLONG m_nodes = 0;
    ULONGLONG m_cost = 0;
    std::vector<std::pair<size_t, size_t>> m_cuts;
};

int XmpShape::SpaceOf(const std::string& name)
{
    const size_t colon = name.find(':');
    const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
    const auto uri = m_prefixes.find(prefix);
    const auto found = m_spaceIndex.emplace(uri != m_prefixes.end() ? uri->second : prefix,
                                            static_cast<int>(m_spaces.size()));
    if (found.second)
        m_spaces.emplace_back();
    return found.first->second;
}

void XmpShape::AddProperty(Frame& parent, int space, ULONGLONG below)
{
    if (parent.kind == Kind::TopDescription) {
        m_nodes += 1 + below;
        Space& counts = m_spaces[static_cast<size_t>(space)];
        ++counts.children;
        counts.below += 1 + below;
        return;
    }
    if (parent.kind == Kind::Item)
        parent.structured = true;
    ++parent.children;
    parent.below += 1 + below;
}

void XmpShape::Open(Frame frame)
{
    m_frames.push_back(frame);
}

void XmpShape::Close(size_t end)
{
    Frame frame = m_frames.back();
    m_frames.pop_back();
    if (frame.children > 0)
        m_cost += frame.children * frame.below;
    if (m_frames.empty())
        return;
    Frame& parent = m_frames.back();
    switch (frame.kind) {
    case Kind::Property:
        AddProperty(parent, frame.space, frame.below);
        break;
    case Kind::NestedDescription:
        // A structure's fields belong to the property around it.
        parent.children += frame.children;
        parent.below += frame.below;
        if (parent.kind == Kind::Item && frame.children > 0)
            parent.structured = true;
        break;
    case Kind::Array: {
        // One array per property: the property's nodes are its items.
        const bool cut = frame.items > m_keepItems && !frame.structuredItems;
        if (cut)
            m_cuts.emplace_back(frame.cutFrom, frame.lastItemEnd);
        parent.below += cut ? frame.keptBelow : frame.below;
        break;
    }
    case Kind::Item:
        if (parent.kind != Kind::Array)
            break;
        ++parent.items;
        parent.structuredItems = parent.structuredItems || frame.structured;
        parent.below += 2 + frame.below;
        if (parent.items <= m_keepItems)
            parent.keptBelow = parent.below;
        parent.lastItemEnd = end;
        break;
    default:
        break;
    }
}

size_t XmpShape::Scan(const PacketText& packet)
{
    auto localName = [](const std::string& name) {
        const size_t colon = name.find(':');
        return colon == std::string::npos ? name : name.substr(colon + 1);
    };
    auto startsWith = [](const std::string& name, const char* prefix) {
        return name.compare(0, std::strlen(prefix), prefix) == 0;
    };
    const char* const text = packet.text;
    const char* const end = text + packet.length;
    // The rest of the tag that declares the namespace, which stays open until the packet ends.
    const char* p = static_cast<const char*>(std::memchr(text, '>', packet.length));
    Open({Kind::Outer});
    while (p && p < end) {
        p = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!p || p + 1 >= end)
            break;
        const char* const tagStart = p++;
        if (*p == '?' || *p == '!') {
            // Instructions, comments and character data, which hold no nodes; the packet's
            // trailer ends it.
            if (*p == '?' && end - p > 11 && std::memcmp(p, "?xpacket end", 12) == 0)
                break;
            const char* close = *p == '?' ? "?>"
                                : (end - p > 2 && p[1] == '-' && p[2] == '-') ? "-->"
                                : (end - p > 7 && std::memcmp(p, "![CDATA[", 8) == 0) ? "]]>" : ">";
            const char* closing = static_cast<const char*>(
                memmem(p, static_cast<size_t>(end - p), close, std::strlen(close)));
            if (!closing)
                break;
            p = closing + std::strlen(close);
            continue;
        }
        if (*p == '/') {
            const char* tagEnd = static_cast<const char*>(std::memchr(p, '>', static_cast<size_t>(end - p)));
            p = tagEnd ? tagEnd + 1 : end;
            Close(static_cast<size_t>(p - text));
            if (m_frames.empty())
                break;  // the end of the element that declared the namespace
            continue;
        }
        if (m_frames.size() > kMaxXmpDepth || m_prefixes.size() > kMaxXmpNamespaces ||
            m_spaces.size() > kMaxXmpNamespaces)
            break;

        const char* nameEnd = p;
        while (nameEnd < end && !std::strchr(" \t\r\n/>", *nameEnd))
            ++nameEnd;
        const std::string name(p, nameEnd);
        const std::string local = localName(name);

        // Attributes: namespace declarations, the RDF's and XML's own, and properties.
        const char* q = nameEnd;
        bool selfClosing = false;
        bool resource = false;
        int qualifiers = 0;
        std::vector<std::string> properties;
        while (q < end && *q != '>') {
            if (*q == '/' || std::strchr(" \t\r\n", *q)) {
                selfClosing = *q == '/';
                ++q;
                continue;
            }
            const char* attributeEnd = q;
            while (attributeEnd < end && !std::strchr(" \t\r\n=/>", *attributeEnd))
                ++attributeEnd;
            const std::string attribute(q, attributeEnd);
            q = attributeEnd;
            while (q < end && std::strchr(" \t\r\n=", *q))
                ++q;
            std::string value;
            if (q < end && (*q == '"' || *q == '\'')) {
                const char* close = static_cast<const char*>(std::memchr(q + 1, *q, static_cast<size_t>(end - q - 1)));
                if (!close)
                    return packet.length;
                value.assign(q + 1, close);
                q = close + 1;
            }
            if (attribute.empty()) {
                ++q;
            } else if (startsWith(attribute, "xmlns:")) {
                m_prefixes[attribute.substr(6)] = value;
            } else if (attribute == "rdf:parseType") {
                resource = value == "Resource";
            } else if (attribute == "xml:lang") {
                ++qualifiers;
            } else if (attribute != "xmlns" && !startsWith(attribute, "rdf:") && !startsWith(attribute, "xml:")) {
                properties.push_back(attribute);
            }
        }
        selfClosing = selfClosing && q < end && q[-1] == '/';
        p = q < end ? q + 1 : end;

        Frame& parent = m_frames.back();
        Frame frame;
        if (local == "Description") {
            frame.kind = parent.kind == Kind::Outer ? Kind::TopDescription : Kind::NestedDescription;
        } else if (parent.kind == Kind::Outer) {
            frame.kind = Kind::Outer;
        } else if (parent.kind == Kind::Property && (local == "Bag" || local == "Seq" || local == "Alt")) {
            frame.kind = Kind::Array;
        } else if (parent.kind == Kind::Array) {
            frame.kind = Kind::Item;
            if (parent.items == m_keepItems)
                parent.cutFrom = static_cast<size_t>(tagStart - text);
            frame.structured = resource;
        } else {
            frame.kind = Kind::Property;
            if (parent.kind == Kind::TopDescription)
                frame.space = SpaceOf(name);
        }
        frame.below += static_cast<ULONGLONG>(qualifiers);
        Open(frame);
        // Attributes that are properties: of their namespaces at the top, else fields.
        Frame& opened = m_frames.back();
        for (const std::string& property : properties) {
            if (opened.kind == Kind::Outer || opened.kind == Kind::Array)
                continue;
            if (opened.kind == Kind::TopDescription)
                AddProperty(opened, SpaceOf(property), 0);
            else
                AddProperty(opened, -1, 0);
        }
        if (selfClosing)
            Close(static_cast<size_t>(p - text));
    }
    // Elements left open are counted as if they were closed here.
    const size_t stop = p && p < end ? static_cast<size_t>(p - text) : packet.length;
    while (!m_frames.empty())
        Close(stop);
    // The properties of one namespace are the children of one node, wherever they were written.
    for (const Space& space : m_spaces)
        m_cost += space.children * space.below;
    return stop;
}

// What one packet costs, and the edits that spare the dependency that cost.
void CheckPacket(const PacketText& packet, DWORD keepItems, CTavXmpCheck& check, size_t& scanned)
{
    XmpShape shape(keepItems);
    scanned = shape.Scan(packet);
    const char* why = shape.SiblingCost() > kMaxXmpSiblingCost ? kXmpTooManySiblings
                      : shape.Nodes() > static_cast<ULONGLONG>(kMaxXmpNodes) ? kXmpTooManyNodes : nullptr;
    if (why) {
        if (!check.leftOut)
            check.leftOut = why;
        check.edits.push_back(packet.Edit(0, 1, kNotXml));
        return;
    }
    // The items cut are blanked and the blanks made a comment, which the XML parser passes over
    // far faster than as many blanks between elements.
    static const char kOpen[] = "<!--";
    static const char kClose[] = "-->";
    for (const auto& cut : shape.Cuts()) {
        const CTavByteEdit blank = packet.Edit(cut.first, cut.second, ' ');
        check.edits.push_back(blank);
        check.cuts.push_back({blank.offset, blank.offset + blank.count * blank.unitSize});
        if (cut.second - cut.first < sizeof kOpen + sizeof kClose)
            continue;
        for (size_t i = 0; kOpen[i]; ++i)
            check.edits.push_back(packet.Edit(cut.first + i, cut.first + i + 1, kOpen[i]));
        for (size_t i = 0; kClose[i]; ++i)
            check.edits.push_back(packet.Edit(cut.second - 3 + i, cut.second - 2 + i, kClose[i]));
    }
}

// Every packet of one run of text: wherever the RDF namespace is declared, each scanned once.
void CheckXmpText(const PacketText& run, DWORD keepItems, CTavXmpCheck& check)
{
    const char* const end = run.text + run.length;
    const char* p = run.text;
    const char* zero = nullptr;  // the first zero byte at or after p, once looked for
    while (const char* found = static_cast<const char*>(
               memmem(p, static_cast<size_t>(end - p), kRdfNamespace, kRdfNamespaceLength))) {
        // A packet is text: it ends at the first zero byte at the latest.
        if (!zero || zero < found) {
            zero = static_cast<const char*>(std::memchr(found, 0, static_cast<size_t>(end - found)));
            if (!zero)
                zero = end;
        }
        PacketText packet = run;
        packet.text = found;
        packet.length = static_cast<size_t>(zero - found);
        packet.offset = run.offset + static_cast<DWORD>((found - run.text) * run.unitSize);
        size_t scanned = 0;
        CheckPacket(packet, keepItems, check, scanned);
        p = found + std::max(scanned, kRdfNamespaceLength);
    }
}

// The same for packets in UTF-16 (either order): each run of characters from a declaration of the
// namespace up to the next zero character is narrowed to one byte a character once.
void CheckXmpUtf16(const BYTE* data, DWORD begin, DWORD end, DWORD keepItems, CTavXmpCheck& check)
{
    for (int big = 0; big < 2; ++big) {
        std::string wide;
        for (const char* c = kRdfNamespace; *c; ++c) {
            wide += big ? '\0' : *c;
            wide += big ? *c : '\0';
        }
        DWORD position = begin;
        std::string narrow;
        while (position < end) {
            const void* found = memmem(data + position, end - position, wide.data(), wide.size());
            if (!found)
                break;
            const DWORD start = static_cast<DWORD>(static_cast<const BYTE*>(found) - data);
            narrow.clear();
            DWORD c = start;
            for (; c + 1 < end && narrow.size() <= kMaxWidePacket; c += 2) {
                const BYTE low = data[c + (big ? 1 : 0)];
                const BYTE high = data[c + (big ? 0 : 1)];
                if (low == 0 && high == 0)
                    break;
                narrow += high ? '?' : static_cast<char>(low);
            }
            const PacketText run = {narrow.data(), narrow.size(), start, 2, big != 0};
            if (narrow.size() > kMaxWidePacket) {
                if (!check.leftOut)
                    check.leftOut = kXmpTooLarge;
                check.edits.push_back(run.Edit(0, 1, kNotXml));
                // The rest of the run is no other packet's.
                while (c + 1 < end && (data[c] | data[c + 1]) != 0)
                    c += 2;
            } else {
                CheckXmpText(run, keepItems, check);
            }
            position = std::max<DWORD>(c, start + static_cast<DWORD>(wide.size()));
        }
    }
}

// A PNG's text chunks that the dependency inflates before it reads their XMP: iTXt and zTXt, an
// ImageMagick "Raw profile" of XMP in hexadecimal digits included. Their arrays cannot be cut in
// place: a packet beyond the bounds leaves its chunk out.
void CheckPngTextChunks(const BYTE* data, DWORD size, DWORD keepItems, CTavXmpCheck& check)
{
    // The dependency refuses the whole file at a chunk whose text inflates beyond 256 KiB (and
    // reads no chunk after it): inflating a chunk further, or any chunk after it, is not needed.
    const size_t maxText = 256u << 10;
    if (!IsPngHeader(data, size))
        return;
    DWORD position = 8;  // after the signature
    while (size - position >= 12) {
        const DWORD length = ReadULong(data + position, TavBigEndian);
        const BYTE* type = data + position + 4;
        const BYTE* chunk = data + position + 8;
        if (length > size - position - 12)
            break;
        position += 12 + length;
        const bool iText = std::memcmp(type, "iTXt", 4) == 0;
        if (!iText && std::memcmp(type, "zTXt", 4) != 0)
            continue;
        const BYTE* keywordEnd = static_cast<const BYTE*>(std::memchr(chunk, 0, length));
        if (!keywordEnd || keywordEnd == chunk)
            continue;
        const std::string keyword(chunk, keywordEnd);
        const BYTE* compressed = keywordEnd + 2;  // after the zero and the method (zTXt)
        if (iText) {
            // Flag, method, then a language tag and a translated keyword, each ending in a zero.
            if (chunk + length - keywordEnd < 3 || keywordEnd[1] != 1)
                continue;
            compressed = keywordEnd + 3;
            for (int field = 0; field < 2 && compressed; ++field) {
                const BYTE* zero = static_cast<const BYTE*>(
                    std::memchr(compressed, 0, static_cast<size_t>(chunk + length - compressed)));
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
        if (text.size() >= maxText)
            return;
        if (keyword == "Raw profile type xmp") {
            // "\nxmp\n <length>\n" and then the packet's bytes as hexadecimal digits.
            std::string packet;
            int digits = 0;
            int pending = 0;
            size_t start = 0;
            for (int line = 0; line < 3 && start != std::string::npos; ++line)
                start = text.find('\n', start + (line ? 1 : 0));
            for (size_t i = start == std::string::npos ? text.size() : start; i < text.size(); ++i) {
                const char c = text[i];
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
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
        // Inflated, nothing of it can be cut: every item counts.
        CTavXmpCheck inflated;
        CheckXmpText({text.data(), text.size(), 0, 1, false}, 0xFFFFFFFF, inflated);
        if (inflated.leftOut) {
            if (!check.leftOut)
                check.leftOut = inflated.leftOut;
            check.edits.push_back({static_cast<DWORD>(chunk - data), 1, kNotKeyword, 1, false});
        }
    }
}

}  // namespace

void ApplyByteEdit(BYTE* data, DWORD size, const CTavByteEdit& edit)
{
    const ULONGLONG end = edit.offset + static_cast<ULONGLONG>(edit.count) * edit.unitSize;
    if (!data || edit.unitSize == 0 || end > size)
        return;
    BYTE* p = data + edit.offset;
    for (DWORD i = 0; i < edit.count; ++i) {
        if (edit.unitSize == 1) {
            *p++ = static_cast<BYTE>(edit.character);
        } else {
            *p++ = edit.bigEndian ? 0 : static_cast<BYTE>(edit.character);
            *p++ = edit.bigEndian ? static_cast<BYTE>(edit.character) : 0;
        }
    }
}

const char* CheckTiffValues(const BYTE* data, DWORD size)
{
    // The bytes of the values a structure's directories declare; stops counting once past the
    // bound.
    auto tooLarge = [](const BYTE* structure, DWORD length) {
        const ULONGLONG bound = static_cast<ULONGLONG>(length) * kMaxTiffShare + (1u << 20);
        ULONGLONG total = 0;
        WalkTiff(
            length, FetchWithin(structure, length),
            [&total, bound](const CTavTiffEntry& entry) {
                if (entry.byteCount > 4)
                    total += entry.byteCount;
                return total <= bound;
            });
        return total > bound;
    };
    if (size >= 4 && data[0] == jpeg_marker::kPrefix && data[1] == jpeg_marker::kSoi) {
        // The EXIF of a JPEG: a TIFF structure in each APP1 segment that begins "Exif\0\0".
        DWORD position = 2;
        while (size - position >= 4 && data[position] == jpeg_marker::kPrefix) {
            const BYTE marker = data[position + 1];
            if (marker == jpeg_marker::kSos || marker == jpeg_marker::kEoi)
                break;
            const DWORD length = ReadUShort(data + position + 2, TavBigEndian);
            if (length < 2 || length > size - position - 2)
                break;
            const BYTE* segment = data + position + 4;
            if (marker == jpeg_marker::kApp1 && length >= 8 && std::memcmp(segment, "Exif\0\0", 6) == 0 &&
                tooLarge(segment + 6, length - 8))
                return kTiffValuesTooLarge;
            position += 2 + length;
        }
        return nullptr;
    }
    return tooLarge(data, size) ? kTiffValuesTooLarge : nullptr;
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
DWORD MoveOverCuts(BYTE* data, DWORD begin, DWORD end, const std::vector<CTavSpan>& cuts)
{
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
void CompactTiffXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts)
{
    const WORD kXmpTag = 0x02BC;
    std::vector<CTavTiffEntry> values;
    WalkTiff(size, FetchWithin(data, size), [&values, kXmpTag](const CTavTiffEntry& entry) {
        // Bytes (BYTE or UNDEFINED), out of line.
        if (entry.tag == kXmpTag && (entry.type == 1 || entry.type == 7) && entry.byteCount > 4)
            values.push_back(entry);
        return true;
    });
    for (const CTavTiffEntry& value : values) {
        const ULONGLONG end = value.valueOffset + value.byteCount;
        if (end > size)
            continue;
        const DWORD removed = MoveOverCuts(data, value.valueOffset, static_cast<DWORD>(end), cuts);
        if (removed)
            SetTiffCount(data, value, value.count - removed);
    }
}

// The XMP resource of a Photoshop file: its size shrinks, and a resource no reader knows fills
// the bytes freed, so that the resources after it stay where they are.
void CompactPsdXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts)
{
    const WORD kXmpResource = 0x0424;
    const WORD kFillerResource = 0x0FA0;  // a plug-in's
    auto even = [](ULONGLONG n) { return (n + 1) & ~1ull; };
    if (size < 30)
        return;
    const ULONGLONG colorModeLength = ReadULong(data + 26, TavBigEndian);
    ULONGLONG position = 30 + colorModeLength;
    if (position + 4 > size)
        return;
    const ULONGLONG sectionEnd = std::min<ULONGLONG>(position + 4 + ReadULong(data + position, TavBigEndian), size);
    position += 4;
    while (position + 12 <= sectionEnd && std::memcmp(data + position, "8BIM", 4) == 0) {
        const WORD id = ReadUShort(data + position + 4, TavBigEndian);
        const ULONGLONG nameBytes = even(1ull + data[position + 6]);
        const ULONGLONG sizeField = position + 6 + nameBytes;
        if (sizeField + 4 > sectionEnd)
            return;
        const ULONGLONG length = ReadULong(data + sizeField, TavBigEndian);
        const ULONGLONG begin = sizeField + 4;
        const ULONGLONG end = begin + length;
        if (end > sectionEnd)
            return;
        if (id == kXmpResource) {
            const DWORD removed =
                MoveOverCuts(data, static_cast<DWORD>(begin), static_cast<DWORD>(end), cuts);
            // The resource and its padding, then the filler: header (signature, id, empty name,
            // size) and bytes, within the bytes the resource had.
            const ULONGLONG kept = length - removed;
            const ULONGLONG filler = begin + even(kept);
            if (removed && filler + 12 <= begin + even(length)) {
                WriteULong(data + sizeField, static_cast<DWORD>(kept), TavBigEndian);
                std::memcpy(data + filler, "8BIM", 4);
                WriteUShort(data + filler + 4, kFillerResource, TavBigEndian);
                data[filler + 6] = data[filler + 7] = 0;
                WriteULong(data + filler + 8, static_cast<DWORD>(begin + even(length) - filler - 12), TavBigEndian);
            }
        }
        position = begin + even(length);
    }
}

// The uncompressed XMP text chunk of a PNG: its length shrinks, and a chunk no reader knows fills
// the bytes freed.
void CompactPngXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts)
{
    static const char kFillerChunk[] = "kvRf";  // ancillary, private, safe to copy
    DWORD position = 8;  // after the signature
    while (size - position >= 12) {
        const DWORD length = ReadULong(data + position, TavBigEndian);
        if (length > size - position - 12)
            return;
        const DWORD begin = position + 8;
        const DWORD end = begin + length;
        if (std::memcmp(data + position + 4, "iTXt", 4) == 0) {
            const DWORD removed = MoveOverCuts(data, begin, end, cuts);
            // Too little freed for a chunk: the blanks stay at the end of the text.
            if (removed >= 12) {
                // The chunk, its check value (stale, as nothing reads it), then the filler.
                const DWORD kept = length - removed;
                WriteULong(data + position, kept, TavBigEndian);
                const DWORD filler = begin + kept + 4;
                WriteULong(data + filler, removed - 12, TavBigEndian);
                std::memcpy(data + filler + 4, kFillerChunk, 4);
            }
        }
        position = end + 4;
    }
}

}  // namespace

void CompactXmp(BYTE* data, DWORD size, const std::vector<CTavSpan>& cuts)
{
    if (cuts.empty() || size < 8)
        return;
    std::vector<CTavSpan> ordered = cuts;
    std::sort(ordered.begin(), ordered.end(), [](const CTavSpan& a, const CTavSpan& b) { return a.begin < b.begin; });
    if (IsPsdHeader(data, size))
        CompactPsdXmp(data, size, ordered);
    else if (IsPngHeader(data, size))
        CompactPngXmp(data, size, ordered);
    else
        CompactTiffXmp(data, size, ordered);
}

CTavXmpCheck CheckXmpPackets(const BYTE* data, DWORD size, const std::vector<CTavSpan>& held, DWORD keepItems)
{
    CTavXmpCheck check;
    for (const CTavSpan& span : held) {
        if (span.begin >= span.end || span.end > size)
            continue;
        CheckXmpText({reinterpret_cast<const char*>(data) + span.begin, span.end - span.begin, span.begin, 1, false},
                     keepItems, check);
        CheckXmpUtf16(data, span.begin, span.end, keepItems, check);
    }
    CheckPngTextChunks(data, size, keepItems, check);
    return check;
}

}  // namespace TAVLib
