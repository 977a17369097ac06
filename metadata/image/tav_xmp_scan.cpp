#include "metadata/image/tav_xmp_scan.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace TAVLib {

namespace {

const char kXmpTooManySiblings[] = "too many XMP properties under one parent";
const char kXmpTooManyNodes[] = "too many XMP nodes";
const char kXmpTooManyNamespaces[] = "too many XMP namespaces";
const char kXmpTooDeep[] = "XMP nested too deep";
const char kXmpTooLarge[] = "XMP packet too large";

// Declared by every XMP packet, whatever prefix it gives it.
const char kRdfNamespace[] = "http://www.w3.org/1999/02/22-rdf-syntax-ns#";
const size_t kRdfNamespaceLength = sizeof kRdfNamespace - 1;
// Written over the first character of the RDF namespace in a packet left out: a "<" in an
// attribute's value is not XML, so the toolkit gives the packet up there, having built nothing.
const char kNotXml = '<';

// A UTF-16 packet longer than this (in characters) is not narrowed to be scanned: it is left out.
const size_t kMaxWidePacket = 32u << 20;

const char kDefaultLanguage[] = "x-default";
// What ends a packet, and the least run of blanks before it worth taking out.
const char kTrailer[] = "<?xpacket end";
const size_t kMinPadding = 4096;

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
    // Why the scan stopped counting before the packet's end (more namespaces or a deeper nesting
    // than it counts); null when it did not.
    const char* Uncounted() const { return m_uncounted; }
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
        bool isDefault = false;     // an item: of the default language
        size_t start = 0;           // an item: where its tag begins
        // An array: its items, whether any has fields, and from where they are cut; the default
        // language's item when it comes after those kept, which is kept too.
        ULONGLONG items = 0;
        ULONGLONG keptBelow = 0;
        bool structuredItems = false;
        size_t cutFrom = 0;
        size_t lastItemEnd = 0;
        size_t defaultFrom = 0;
        size_t defaultTo = 0;
        ULONGLONG defaultBelow = 0;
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
    std::unordered_set<std::string> m_declared;  // every namespace declared, which the toolkit registers
    ULONGLONG m_nodes = 0;
    ULONGLONG m_cost = 0;
    std::vector<std::pair<size_t, size_t>> m_cuts;
    const char* m_uncounted = nullptr;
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
        if (cut) {
            if (frame.defaultTo > frame.defaultFrom) {
                m_cuts.emplace_back(frame.cutFrom, frame.defaultFrom);
                m_cuts.emplace_back(frame.defaultTo, frame.lastItemEnd);
            } else {
                m_cuts.emplace_back(frame.cutFrom, frame.lastItemEnd);
            }
        }
        parent.below += cut ? frame.keptBelow + frame.defaultBelow : frame.below;
        break;
    }
    case Kind::Item:
        if (parent.kind != Kind::Array)
            break;
        ++parent.items;
        parent.structuredItems = parent.structuredItems || frame.structured;
        parent.below += 2 + frame.below;
        if (parent.items <= m_keepItems) {
            parent.keptBelow = parent.below;
        } else if (frame.isDefault && parent.defaultTo == 0) {
            parent.defaultFrom = frame.start;
            parent.defaultTo = end;
            parent.defaultBelow = 2 + frame.below;
        }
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
        // What is not counted is beyond the bounds.
        if (m_frames.size() > kMaxXmpDepth) {
            m_uncounted = kXmpTooDeep;
            break;
        }
        if (m_declared.size() > kMaxXmpNamespaces || m_spaces.size() > kMaxXmpNamespaces) {
            m_uncounted = kXmpTooManyNamespaces;
            break;
        }

        const char* nameEnd = p;
        while (nameEnd < end && !std::strchr(" \t\r\n/>", *nameEnd))
            ++nameEnd;
        const std::string name(p, nameEnd);
        const std::string local = localName(name);

        // Attributes: namespace declarations, the RDF's and XML's own, and properties.
        const char* q = nameEnd;
        bool selfClosing = false;
        bool resource = false;
        bool isDefault = false;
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
                m_declared.insert(value);
            } else if (attribute == "rdf:parseType") {
                resource = value == "Resource";
            } else if (attribute == "xml:lang") {
                ++qualifiers;
                isDefault = value == kDefaultLanguage;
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
            frame.isDefault = isDefault;
            frame.start = static_cast<size_t>(tagStart - text);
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
    check.looked += scanned;
    const char* why = shape.Uncounted()                                            ? shape.Uncounted()
                      : shape.SiblingCost() > kMaxXmpSiblingCost                 ? kXmpTooManySiblings
                      : shape.Nodes() > static_cast<ULONGLONG>(kMaxXmpNodes) ? kXmpTooManyNodes
                                                                               : nullptr;
    if (why) {
        if (!check.leftOut)
            check.leftOut = why;
        check.edits.push_back(packet.Edit(0, 1, kNotXml));
        return;
    }
    // The items cut are blanked and the blanks made a comment, which the XML parser passes over
    // far faster than as many blanks between elements.
    auto cutOut = [&packet, &check](size_t from, size_t to) {
        static const char kOpen[] = "<!--";
        static const char kClose[] = "-->";
        if (to <= from)
            return;
        const CTavByteEdit blank = packet.Edit(from, to, ' ');
        check.edits.push_back(blank);
        check.cuts.push_back({blank.offset, blank.offset + blank.count * blank.unitSize});
        if (to - from < sizeof kOpen + sizeof kClose)
            return;
        for (size_t i = 0; kOpen[i]; ++i)
            check.edits.push_back(packet.Edit(from + i, from + i + 1, kOpen[i]));
        for (size_t i = 0; kClose[i]; ++i)
            check.edits.push_back(packet.Edit(to - 3 + i, to - 2 + i, kClose[i]));
    };
    for (const auto& cut : shape.Cuts())
        cutOut(cut.first, cut.second);
    // The blanks a writer leaves before the packet's trailer, room for the packet to grow in
    // place, go too: the dependency copies the packet several times, and the blanks can be many
    // MiB.
    const size_t from = scanned > 0 ? scanned - 1 : 0;
    const char* trailer = static_cast<const char*>(
        memmem(packet.text + from, packet.length - from, kTrailer, sizeof kTrailer - 1));
    check.looked += (trailer ? static_cast<size_t>(trailer - packet.text) + sizeof kTrailer - 1 : packet.length) - from;
    if (!trailer)
        return;
    const char* blanks = trailer;
    auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (blanks > packet.text + from && blank(blanks[-1]))
        --blanks;
    check.looked += static_cast<size_t>(trailer - blanks);
    if (static_cast<size_t>(trailer - blanks) >= kMinPadding)
        cutOut(static_cast<size_t>(blanks - packet.text), static_cast<size_t>(trailer - packet.text));
}

// Every packet of one run of text: wherever the RDF namespace is declared, each scanned once.
void CheckXmpText(const PacketText& run, DWORD keepItems, CTavXmpCheck& check)
{
    const char* const end = run.text + run.length;
    const char* p = run.text;
    const char* zero = nullptr;  // the first zero byte at or after p, once looked for
    for (;;) {
        const char* found = static_cast<const char*>(
            memmem(p, static_cast<size_t>(end - p), kRdfNamespace, kRdfNamespaceLength));
        check.looked += static_cast<size_t>((found ? found + kRdfNamespaceLength : end) - p);
        if (!found)
            break;
        // A packet is text: it ends at the first zero byte at the latest.
        if (!zero || zero < found) {
            zero = static_cast<const char*>(std::memchr(found, 0, static_cast<size_t>(end - found)));
            if (!zero)
                zero = end;
            check.looked += static_cast<size_t>(zero - found);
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
            check.looked += found ? static_cast<const BYTE*>(found) - (data + position) + wide.size() : end - position;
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
            check.looked += c - start;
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

}  // namespace

void ApplyByteEdit(BYTE* data, DWORD size, const CTavByteEdit& edit)
{
    const ULONGLONG end = edit.offset + static_cast<ULONGLONG>(edit.count) * edit.unitSize;
    if (!data || edit.unitSize == 0 || end > size)
        return;
    BYTE* p = data + edit.offset;
    if (edit.unitSize == 1) {
        std::memset(p, static_cast<BYTE>(edit.character), edit.count);
        return;
    }
    for (DWORD i = 0; i < edit.count; ++i) {
        *p++ = edit.bigEndian ? 0 : static_cast<BYTE>(edit.character);
        *p++ = edit.bigEndian ? static_cast<BYTE>(edit.character) : 0;
    }
}

void CheckXmpBytes(const BYTE* data, DWORD begin, DWORD end, DWORD keepItems, CTavXmpCheck& check)
{
    if (!data || begin >= end)
        return;
    CheckXmpText({reinterpret_cast<const char*>(data) + begin, end - begin, begin, 1, false}, keepItems, check);
    CheckXmpUtf16(data, begin, end, keepItems, check);
}

const char* XmpTextBeyondBounds(const char* text, size_t length, unsigned long long* looked)
{
    // Nothing of it can be cut: every item counts.
    CTavXmpCheck check;
    CheckXmpText({text, length, 0, 1, false}, 0xFFFFFFFF, check);
    if (looked)
        *looked += check.looked;
    return check.leftOut;
}

}  // namespace TAVLib
