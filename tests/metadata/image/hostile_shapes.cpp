#include "hostile_shapes.h"

#include "platform/imaging/jpeg_markers.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace image_test {

namespace {

const WORD kByte = 1;
const WORD kAscii = 2;
const WORD kShort = 3;
const WORD kLong = 4;
const WORD kRational = 5;
const WORD kUndefined = 7;
const WORD kSlong = 9;

const char kMake[] = "Korvi";
// Tags no reader gives a meaning, in any directory.
const WORD kFreeTags = 0xD000;
const WORD kFreeCanonTags = 0x3000;

void Append(std::vector<BYTE>& bytes, ULONGLONG value, int size, bool bigEndian = false)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * (bigEndian ? size - 1 - i : i))));
}

void Append(std::vector<BYTE>& bytes, const std::string& text)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// Bytes that are not all one value, as a block of real data would be.
std::vector<BYTE> Pattern(size_t size)
{
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + i / 251);
    return bytes;
}

// --- TIFF structures laid out from their directories (little endian) ---

// A directory entry: its value in the entry, bytes of its own after the directories, a place in
// the one block that entries may share, or the offset of another directory.
struct Field {
    enum class Kind { Inline, Bytes, Block, Directory };
    WORD tag;
    WORD type;
    DWORD count;
    Kind kind;
    std::vector<BYTE> bytes;  // Inline: up to 4; Bytes: the value
    DWORD at = 0;             // Block: where in it; Directory: which one
};

Field Inline(WORD tag, WORD type, DWORD count, DWORD value)
{
    std::vector<BYTE> bytes;
    Append(bytes, value, 4);
    return {tag, type, count, Field::Kind::Inline, bytes};
}

Field Value(WORD tag, WORD type, DWORD count, std::vector<BYTE> bytes)
{
    return {tag, type, count, Field::Kind::Bytes, std::move(bytes)};
}

Field Text(WORD tag, const std::string& text)
{
    std::vector<BYTE> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return Value(tag, kAscii, static_cast<DWORD>(bytes.size()), bytes);
}

Field Shorts(WORD tag, const std::vector<WORD>& values)
{
    std::vector<BYTE> bytes;
    for (WORD value : values)
        Append(bytes, value, 2);
    return Value(tag, kShort, static_cast<DWORD>(values.size()), bytes);
}

Field InBlock(WORD tag, WORD type, DWORD count, DWORD at = 0)
{
    Field field = {tag, type, count, Field::Kind::Block, {}};
    field.at = at;
    return field;
}

// Undefined: the count is the directory's size, as a maker note's.
Field Pointer(WORD tag, WORD type, DWORD directory)
{
    Field field = {tag, type, 1, Field::Kind::Directory, {}};
    field.at = directory;
    return field;
}

struct Directory {
    std::vector<Field> fields;
    int next = -1;
};

DWORD DirectoryBytes(const Directory& directory)
{
    return static_cast<DWORD>(2 + 12 * directory.fields.size() + 4);
}

// The header, the directories in order (the first is IFD0) with their entries sorted by tag, the
// values of their own at even offsets, then the block: blockHead and zeros up to blockBytes.
ScanTiff Layout(std::vector<Directory> directories, DWORD blockBytes, const std::vector<BYTE>& blockHead)
{
    std::vector<DWORD> directoryAt;
    DWORD position = 8;
    for (Directory& directory : directories) {
        std::stable_sort(directory.fields.begin(), directory.fields.end(),
                         [](const Field& a, const Field& b) { return a.tag < b.tag; });
        directoryAt.push_back(position);
        position += DirectoryBytes(directory);
    }
    std::vector<std::vector<DWORD>> valueAt(directories.size());
    for (size_t d = 0; d < directories.size(); ++d) {
        for (const Field& field : directories[d].fields) {
            valueAt[d].push_back(0);
            if (field.kind == Field::Kind::Bytes && field.bytes.size() > 4) {
                position += position & 1;
                valueAt[d].back() = position;
                position += static_cast<DWORD>(field.bytes.size());
            }
        }
    }
    position += position & 1;
    const DWORD blockAt = position;

    std::vector<BYTE> bytes = {'I', 'I', 42, 0};
    Append(bytes, 8, 4);
    for (size_t d = 0; d < directories.size(); ++d) {
        const Directory& directory = directories[d];
        Append(bytes, directory.fields.size(), 2);
        for (size_t f = 0; f < directory.fields.size(); ++f) {
            const Field& field = directory.fields[f];
            const bool wholeDirectory = field.kind == Field::Kind::Directory && field.type == kUndefined;
            Append(bytes, field.tag, 2);
            Append(bytes, field.type, 2);
            Append(bytes, wholeDirectory ? DirectoryBytes(directories[field.at]) : field.count, 4);
            switch (field.kind) {
            case Field::Kind::Inline:
            case Field::Kind::Bytes:
                if (field.bytes.size() <= 4) {
                    std::vector<BYTE> inline_ = field.bytes;
                    inline_.resize(4);
                    bytes.insert(bytes.end(), inline_.begin(), inline_.end());
                } else {
                    Append(bytes, valueAt[d][f], 4);
                }
                break;
            case Field::Kind::Block: Append(bytes, blockAt + field.at, 4); break;
            case Field::Kind::Directory: Append(bytes, directoryAt[field.at], 4); break;
            }
        }
        Append(bytes, directory.next >= 0 ? directoryAt[static_cast<size_t>(directory.next)] : 0, 4);
    }
    for (const Directory& directory : directories) {
        for (const Field& field : directory.fields) {
            if (field.kind == Field::Kind::Bytes && field.bytes.size() > 4) {
                if (bytes.size() & 1)
                    bytes.push_back(0);
                bytes.insert(bytes.end(), field.bytes.begin(), field.bytes.end());
            }
        }
    }
    bytes.resize(blockAt);
    bytes.insert(bytes.end(), blockHead.begin(), blockHead.begin() + std::min<size_t>(blockHead.size(), blockBytes));
    return {bytes, static_cast<ULONGLONG>(blockAt) + blockBytes};
}

std::vector<BYTE> Whole(ScanTiff file)
{
    file.head.resize(static_cast<size_t>(file.size));
    return file.head;
}

// `chained` directories from IFD0 on, the first with a Make, each with `entries` undefined entries
// naming the block.
std::vector<BYTE> SharedBlockTiff(int chained, WORD entries, DWORD blockBytes, const std::string& make = kMake)
{
    std::vector<Directory> directories(static_cast<size_t>(chained));
    for (int d = 0; d < chained; ++d) {
        Directory& directory = directories[static_cast<size_t>(d)];
        if (d == 0)
            directory.fields.push_back(Text(0x010F, make));
        for (WORD i = 0; i < entries; ++i)
            directory.fields.push_back(InBlock(static_cast<WORD>(kFreeTags + i), kUndefined, blockBytes));
        directory.next = d + 1 < chained ? d + 1 : -1;
    }
    return Whole(Layout(directories, blockBytes, Pattern(blockBytes)));
}

// --- PNG and Photoshop files ---


std::vector<BYTE> ExifTiffWithMake()
{
    return Whole(Layout({{{Text(0x010F, kMake)}}}, 0, {}));
}

// An iTXt chunk of XMP, its text compressed at this zlib level.
std::vector<BYTE> CompressedXmpChunk(const std::string& packet, int level)
{
    std::vector<BYTE> text;
    Append(text, std::string("XML:com.adobe.xmp"));
    text.insert(text.end(), {0, 1, 0, 0, 0});  // end of keyword, compressed, deflate, no language, no translation
    const std::vector<BYTE> deflated = Deflated(packet, level);
    text.insert(text.end(), deflated.begin(), deflated.end());
    return text;
}

// The header of a Photoshop file of one RGB pixel, and its colour mode data.
std::vector<BYTE> PsdHeader(DWORD colourModeBytes)
{
    std::vector<BYTE> psd = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3};
    Append(psd, 1, 4, true);
    Append(psd, 1, 4, true);
    Append(psd, 8, 2, true);
    Append(psd, 3, 2, true);
    Append(psd, colourModeBytes, 4, true);
    psd.resize(psd.size() + colourModeBytes);
    return psd;
}

// A resource with an empty name; padded to an even length unless told not to.
std::vector<BYTE> PsdResource(WORD id, const std::vector<BYTE>& data, bool padded = true)
{
    std::vector<BYTE> resource = {'8', 'B', 'I', 'M'};
    Append(resource, id, 2, true);
    resource.insert(resource.end(), {0, 0});
    Append(resource, data.size(), 4, true);
    resource.insert(resource.end(), data.begin(), data.end());
    if (padded && resource.size() % 2)
        resource.push_back(0);
    return resource;
}

std::string PacketWithBag(int items, const char* item)
{
    return XmpPacket("<dc:subject><rdf:Bag>" + Repeated(items, item) + "</rdf:Bag></dc:subject>");
}

// The packet with blanks before its trailer, as writers leave room, up to `size` bytes.
std::string Padded(const std::string& packet, size_t size)
{
    const size_t trailer = packet.rfind("<?xpacket end");
    if (trailer == std::string::npos || packet.size() > size)
        throw std::invalid_argument("no room for the packet");
    return packet.substr(0, trailer) + std::string(size - packet.size(), ' ') + packet.substr(trailer);
}

}  // namespace

std::vector<BYTE> PsdWithOddXmpTail(DWORD size)
{
    // Header 26, colour mode length 4, resources length 4, resource header 12: the colour mode data
    // takes one byte when that leaves the packet an even length.
    const DWORD fixed = 26 + 4 + 4 + 12;
    if (size < fixed + 1)
        throw std::invalid_argument("too small a Photoshop file");
    const DWORD colourMode = (size - fixed) % 2 == 0 ? 1 : 0;
    const DWORD length = size - fixed - colourMode;
    const std::string packet =
        Padded(XmpPacket("<dc:subject><rdf:Bag>" + Repeated(257, "<rdf:li>%d</rdf:li>") +
                         "<rdf:li  /></rdf:Bag></dc:subject>"),
               length);
    std::vector<BYTE> psd = PsdHeader(colourMode);
    // The section counts the padding byte the file does not have, as the resource ends the file.
    Append(psd, 12 + length + 1, 4, true);
    const std::vector<BYTE> resource = PsdResource(0x0424, std::vector<BYTE>(packet.begin(), packet.end()), false);
    psd.insert(psd.end(), resource.begin(), resource.end());
    return psd;
}

std::vector<BYTE> TiffWithAltDefaultLast(int items)
{
    return TiffWithXmp(XmpPacket("<dc:rights><rdf:Alt>" + Repeated(items, "<rdf:li xml:lang=\"l%04d\">R%d</rdf:li>") +
                                 "<rdf:li xml:lang=\"x-default\">Rights default LAST</rdf:li></rdf:Alt></dc:rights>"));
}

std::vector<BYTE> TiffWithXmpNamespaces(int properties)
{
    std::string text;
    char property[160];
    for (int i = 0; i < properties; ++i) {
        std::snprintf(property, sizeof property, "<n%d:p xmlns:n%d=\"http://example.org/korvi/ns%d/\">%d</n%d:p>", i, i,
                      i, i, i);
        text += property;
    }
    return TiffWithXmp(XmpPacket(text));
}

std::vector<BYTE> PngWithExifAndStoredXmp(int items)
{
    std::vector<BYTE> png = PngStart();
    AppendPngChunk(png, "eXIf", ExifTiffWithMake());
    AppendPngChunk(png, "iTXt", CompressedXmpChunk(PacketWithBag(items, "<rdf:li>item %d</rdf:li>"), 0));
    PngEnd(png);
    return png;
}

std::vector<BYTE> PngWithExifIptcAndLargeXmp(size_t inflatedBytes)
{
    std::vector<BYTE> png = PngStart();
    AppendPngChunk(png, "eXIf", ExifTiffWithMake());
    // As ImageMagick writes a profile: its name, its length, then its bytes in hexadecimal digits.
    static const BYTE kIptc[] = {0x1C, 2, 5, 0, 5, 'K', 'o', 'r', 'v', 'i'};
    std::vector<BYTE> profile;
    Append(profile, std::string("Raw profile type iptc"));
    profile.push_back(0);
    char line[64];
    std::snprintf(line, sizeof line, "\niptc\n%8u\n", static_cast<unsigned>(sizeof kIptc));
    Append(profile, std::string(line));
    for (BYTE byte : kIptc) {
        std::snprintf(line, sizeof line, "%02x", byte);
        Append(profile, std::string(line));
    }
    profile.push_back('\n');
    AppendPngChunk(png, "tEXt", profile);
    AppendPngChunk(png, "iTXt",
          CompressedXmpChunk(Padded(XmpPacket("<dc:format>image/png</dc:format>"), inflatedBytes), Z_DEFAULT_COMPRESSION));
    PngEnd(png);
    return png;
}

SparseFile TwoPageTiffAsImageMagickWrites(DWORD width, DWORD height, size_t descriptionLength)
{
    // libtiff as ImageMagick drives it: strips of about 1 MiB (rows in multiples of 16), the
    // directory at an even offset after them, then its values in this order.
    const ULONGLONG rowBytes = static_cast<ULONGLONG>(width) * 3;
    const DWORD rows = std::max<DWORD>(1, static_cast<DWORD>(std::min<ULONGLONG>((1u << 20) / rowBytes / 16 * 16, height)));
    const DWORD strips = (height + rows - 1) / rows;
    const WORD sizeType = width < 65536 && height < 65536 ? kShort : kLong;
    // One strip a page would keep its offset and count in the entries: not this layout.
    if (strips < 2)
        throw std::invalid_argument("a page of one strip");
    SparseFile file;
    ULONGLONG position = 8;
    for (int page = 0; page < 2; ++page) {
        const ULONGLONG firstStrip = position;
        const ULONGLONG directory = (firstStrip + rowBytes * height + 1) & ~1ull;
        if (directory > 0xFFFFFFF0ull)
            throw std::invalid_argument("too large a TIFF");
        if (page == 0) {
            std::vector<BYTE> header = {'I', 'I', 42, 0};
            Append(header, directory, 4);
            file.pieces.push_back({0, header});
        }
        std::string description = page == 0 ? "Page one description," : "Page two description,";
        while (description.size() < descriptionLength)
            description += " " + std::to_string(description.size());
        description.resize(std::max<size_t>(descriptionLength, 3) - 3);
        description += "END";

        const DWORD entries = 17;
        const DWORD valuesAt = static_cast<DWORD>(directory) + 2 + 12 * entries + 4;
        const DWORD bitsAt = valuesAt;
        const DWORD countsAt = bitsAt + 6;
        const DWORD offsetsAt = countsAt + 4 * strips;
        const DWORD primariesAt = offsetsAt + 4 * strips;
        const DWORD whiteAt = primariesAt + 48;
        const DWORD descriptionAt = whiteAt + 16;
        const DWORD end = descriptionAt + static_cast<DWORD>(description.size()) + 1;

        std::vector<BYTE> bytes;
        Append(bytes, entries, 2);
        auto entry = [&bytes](WORD tag, WORD type, DWORD count, DWORD value) {
            Append(bytes, tag, 2);
            Append(bytes, type, 2);
            Append(bytes, count, 4);
            Append(bytes, value, 4);
        };
        entry(0x00FE, kLong, 1, 2);  // a page of a multi-page file
        entry(0x0100, sizeType, 1, width);
        entry(0x0101, sizeType, 1, height);
        entry(0x0102, kShort, 3, bitsAt);
        entry(0x0103, kShort, 1, 1);
        entry(0x0106, kShort, 1, 2);
        entry(0x010A, kShort, 1, 1);
        entry(0x010E, kAscii, static_cast<DWORD>(description.size() + 1), descriptionAt);
        entry(0x0111, kLong, strips, offsetsAt);
        entry(0x0112, kShort, 1, 1);
        entry(0x0115, kShort, 1, 3);
        entry(0x0116, kShort, 1, rows);
        entry(0x0117, kLong, strips, countsAt);
        entry(0x011C, kShort, 1, 1);
        entry(0x0129, kShort, 2, static_cast<DWORD>(page) | 2u << 16);
        entry(0x013E, kRational, 2, whiteAt);
        entry(0x013F, kRational, 6, primariesAt);
        // The next page's directory follows its strips, which start at the end of these values.
        Append(bytes, page == 0 ? (end + rowBytes * height + 1) & ~1ull : 0, 4);
        for (int bits = 0; bits < 3; ++bits)
            Append(bytes, 8, 2);
        for (DWORD i = 0; i < strips; ++i)
            Append(bytes, rowBytes * std::min(rows, height - i * rows), 4);
        for (DWORD i = 0; i < strips; ++i)
            Append(bytes, firstStrip + rowBytes * rows * i, 4);
        // ImageMagick's primaries and white point (sRGB), as libtiff writes them.
        for (DWORD number : {5368709u, 8388608u, 11072963u, 33554432u, 5033165u, 16777216u, 5033165u, 8388608u,
                             5033165u, 33554432u, 16106127u, 268435456u, 10492471u, 33554432u, 689963u, 2097152u})
            Append(bytes, number, 4);
        Append(bytes, description);
        bytes.push_back(0);
        file.pieces.push_back({directory, bytes});
        position = end;
    }
    file.size = position;
    return file;
}

namespace {

// A 512 x 512 RGB strip right after the directory and its values, and right after the strip a
// picture tag's value that begins as a layered file's layers do.
ScanTiff TiffWithValueAfterStrip(WORD tag, DWORD valueBytes, bool dng)
{
    const DWORD side = 512;
    const DWORD stripBytes = side * side * 3;
    const char block[] = "Adobe Photoshop Document Data Block";
    std::vector<BYTE> head(stripBytes);
    head.insert(head.end(), block, block + sizeof block);
    const std::vector<BYTE> more = Pattern(1024 - sizeof block);
    head.insert(head.end(), more.begin(), more.end());
    Directory directory;
    directory.fields = {Inline(0x00FE, kLong, 1, 0),
                        Inline(0x0100, kShort, 1, side),
                        Inline(0x0101, kShort, 1, side),
                        Shorts(0x0102, {8, 8, 8}),
                        Inline(0x0103, kShort, 1, 1),
                        Inline(0x0106, kShort, 1, 2),
                        Text(0x010F, kMake),
                        InBlock(0x0111, kLong, 1),
                        Inline(0x0115, kShort, 1, 3),
                        Inline(0x0116, kShort, 1, side),
                        Inline(0x0117, kLong, 1, stripBytes),
                        Inline(0x011C, kShort, 1, 1),
                        InBlock(tag, kUndefined, valueBytes, stripBytes)};
    if (dng) {
        directory.fields.push_back(Inline(0xC612, kByte, 4, 0x00000401));  // 1.4.0.0
        directory.fields.push_back(Text(0xC614, kMake));
    }
    return Layout({directory}, stripBytes + valueBytes, head);
}

}  // namespace

ScanTiff LayeredTiffAfterStrip(DWORD layerBytes)
{
    return TiffWithValueAfterStrip(0x935C, layerBytes, false);
}

ScanTiff DngWithRawFileAfterStrip(DWORD rawBytes)
{
    return TiffWithValueAfterStrip(0xC68C, rawBytes, true);
}

ScanTiff HeadExtendedTo(const std::vector<BYTE>& head, ULONGLONG size)
{
    return {head, std::max<ULONGLONG>(size, head.size())};
}

std::vector<BYTE> SharedBlockOfType(WORD type, WORD entries, DWORD blockBytes)
{
    // The dependency (0.27) reads a type it has no size for as bytes: the BigTIFF types too.
    Directory directory;
    directory.fields.push_back(Text(0x010F, kMake));
    for (WORD i = 0; i < entries; ++i)
        directory.fields.push_back(InBlock(static_cast<WORD>(kFreeTags + i), type, blockBytes));
    return Whole(Layout({directory}, blockBytes, Pattern(blockBytes)));
}

std::vector<BYTE> SharedBlockBehindSlongPointer(WORD pointerTag, WORD entries, DWORD blockBytes)
{
    std::vector<Directory> directories(2);
    directories[0].fields = {Text(0x010F, kMake), Pointer(pointerTag, kSlong, 1)};
    for (WORD i = 0; i < entries; ++i)
        directories[1].fields.push_back(InBlock(static_cast<WORD>(kFreeTags + i), kUndefined, blockBytes));
    return Whole(Layout(directories, blockBytes, Pattern(blockBytes)));
}

std::vector<BYTE> SharedBlockInCanonMakerNote(WORD entries, DWORD blockBytes)
{
    // IFD0, the Exif directory, the maker note.
    std::vector<Directory> directories(3);
    directories[0].fields = {Text(0x010F, "Canon"), Pointer(0x8769, kLong, 1)};
    directories[1].fields = {Pointer(0x927C, kUndefined, 2)};
    for (WORD i = 0; i < entries; ++i)
        directories[2].fields.push_back(InBlock(static_cast<WORD>(kFreeCanonTags + i), kUndefined, blockBytes));
    return Whole(Layout(directories, blockBytes, Pattern(blockBytes)));
}

std::vector<BYTE> SharedBlockInPngExif(WORD entries, DWORD blockBytes)
{
    std::vector<BYTE> png = PngStart();
    AppendPngChunk(png, "eXIf", SharedBlockTiff(1, entries, blockBytes));
    PngEnd(png);
    return png;
}

std::vector<BYTE> SharedBlockInPsdExifInfo(WORD entries, DWORD blockBytes)
{
    std::vector<BYTE> psd = PsdHeader(0);
    const std::vector<BYTE> resource = PsdResource(0x0422, SharedBlockTiff(1, entries, blockBytes));
    Append(psd, resource.size(), 4, true);
    psd.insert(psd.end(), resource.begin(), resource.end());
    Append(psd, 0, 4, true);  // no layers
    Append(psd, 0, 2, true);  // raw pixels
    psd.insert(psd.end(), {0, 0, 0});
    return psd;
}

std::vector<BYTE> SharedBlockInJpegAfterJunk(WORD entries)
{
    // A segment holds at most 65,533 bytes after its length: "Exif\0\0" and the TIFF structure.
    const size_t maxTiff = 65533 - 6;
    const size_t withoutBlock = SharedBlockTiff(4, entries, 0).size();
    if (withoutBlock + 4 > maxTiff)
        throw std::invalid_argument("too many entries for one segment");
    const std::vector<BYTE> tiff = SharedBlockTiff(4, entries, static_cast<DWORD>(maxTiff - withoutBlock) & ~1u);
    std::vector<BYTE> jpeg = PlainJpeg();
    std::vector<BYTE> segment = {0x00, jpeg_marker::kPrefix, jpeg_marker::kApp1};
    Append(segment, tiff.size() + 8, 2, true);
    Append(segment, std::string("Exif\0\0", 6));
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

ScanTiff ChainedDirectoriesSharingStrips(int directories, DWORD numbers)
{
    std::vector<Directory> chain(static_cast<size_t>(directories));
    for (int d = 0; d < directories; ++d) {
        Directory& directory = chain[static_cast<size_t>(d)];
        if (d == 0)
            directory.fields.push_back(Text(0x010F, kMake));
        directory.fields.push_back(InBlock(0x0111, kLong, numbers));
        directory.fields.push_back(InBlock(0x0117, kLong, numbers));
        directory.next = d + 1 < directories ? d + 1 : -1;
    }
    return Layout(chain, numbers * 4, {});
}

std::vector<BYTE> OverlappingSubIfdDirectories()
{
    // Entry i (at 10 + 12 i): SubIFDs, two SHORTs in the entry: 20 + 12 k, where the last two bytes
    // of entry k (0xFFFF) read as the count of a directory whose entries are entries k + 1 on; and
    // 0xFFFF. Consecutive entries name different directories, so that every one taken from the
    // end of the queue is new.
    const DWORD entries = 65535;
    std::vector<BYTE> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
    Append(bytes, entries, 2);
    for (DWORD i = 0; i < entries; ++i) {
        Append(bytes, 0x014A, 2);
        Append(bytes, kShort, 2);
        Append(bytes, 2, 4);
        Append(bytes, 20 + 12 * (i % 5000), 2);
        Append(bytes, 0xFFFF, 2);
    }
    Append(bytes, 0, 4);
    return bytes;
}

std::vector<BYTE> PngWithTinyTextChunks(int chunks)
{
    std::vector<BYTE> png = PngStart();
    std::vector<BYTE> text = {'k', 0, 0};  // keyword, its end, deflate
    const std::vector<BYTE> empty = Deflated(std::string(), Z_DEFAULT_COMPRESSION);
    text.insert(text.end(), empty.begin(), empty.end());
    for (int i = 0; i < chunks; ++i)
        AppendPngChunk(png, "zTXt", text);
    PngEnd(png);
    return png;
}

}  // namespace image_test
