/*
 * Builds test images in memory. JPEGs come from a small encoded picture that Exiv2 opens, fills
 * through a callback, rewrites and hands back. TIFFs, PNGs, Photoshop files and CRWs are laid out
 * byte by byte: fixed-size fields go in first, with zero placeholders where an offset is not yet
 * known, and Put patches each placeholder once the target's position is the vector's current size.
 * The PNG helpers share chunk framing and zlib compression, and the XMP text helpers produce
 * packets that the format builders wrap.
 */
#include "image_fixtures.h"

#include "platform/imaging/fixtures.h"
#include "platform/imaging/jpeg_markers.h"

#include <exiv2/exiv2.hpp>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace image_test {

std::vector<BYTE> PlainJpeg(unsigned width, unsigned height)
{
    // Channel values wrap in the uint8_t cast, so the gradient repeats across the picture: x = 70
    // gives 280, stored as 24.
    return imaging_test::EncodeJpeg(width, height, [](uint32_t x, uint32_t y) {
        return imaging_test::Rgb{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 5), 90};
    });
}

std::vector<BYTE> JpegWithMetadata(const std::function<void(Exiv2::Image&)>& fill)
{
    std::vector<BYTE> plain = PlainJpeg();
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(plain.data(), static_cast<long>(plain.size()));
    fill(*image);
    // writeMetadata rewrites the image into its own io. That io is then reopened and read whole to
    // get the new file's bytes; a failed reopen throws rather than returning a partial file.
    image->writeMetadata();
    Exiv2::BasicIo& io = image->io();
    if (io.open() != 0)
        throw std::runtime_error("cannot reopen the written image");
    Exiv2::DataBuf written = io.read(io.size());
    io.close();
    return std::vector<BYTE>(written.pData_, written.pData_ + written.size_);
}

std::vector<BYTE> JpegWithExifThumbnail(const std::vector<BYTE>& thumbnail,
                                        const std::function<void(Exiv2::Image&)>& more)
{
    return JpegWithMetadata([&](Exiv2::Image& image) {
        image.exifData()["Exif.Image.Make"] = "Korvi";
        if (more)
            more(image);
        // The thumbnail goes in after Make and after whatever `more` set, so it is the last change
        // before the image is written.
        Exiv2::ExifThumb(image.exifData()).setJpegThumbnail(thumbnail.data(), static_cast<long>(thumbnail.size()));
    });
}

namespace {

// Writes the low `size` bytes of value, little endian unless bigEndian. For example,
// Append(0x1234, 2, true) pushes 0x12 then 0x34. Callers pass sizes of 2 or 4.
void Append(std::vector<BYTE>& bytes, DWORD value, int size, bool bigEndian = false)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<BYTE>(value >> (8 * (bigEndian ? size - 1 - i : i))));
}

// Overwrites 4 bytes already in place, at `at` through `at` + 3, so it can only patch a
// placeholder that Append wrote earlier.
void Put(std::vector<BYTE>& bytes, size_t at, DWORD value, bool bigEndian)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<BYTE>(value >> (8 * (bigEndian ? 3 - i : i)));
}

const WORD kExifDirectoryTag = 0x8769;
const WORD kTiffLong = 4;

}  // namespace

std::vector<BYTE> TiffWithEntries(std::vector<TiffEntry> entries, std::vector<TiffEntry> exif, bool bigEndian)
{
    auto byTag = [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; };
    // The Exif pointer starts as four zero bytes, so it is written inline; its real value is
    // patched once IFD0 is complete.
    if (!exif.empty())
        entries.push_back({kExifDirectoryTag, kTiffLong, 1, {0, 0, 0, 0}});
    std::vector<BYTE> bytes = {static_cast<BYTE>(bigEndian ? 'M' : 'I'), static_cast<BYTE>(bigEndian ? 'M' : 'I')};
    Append(bytes, 42, 2, bigEndian);
    Append(bytes, 8, 4, bigEndian);
    // Each entry here holds a pointer into `entries` or `exif`. The pointers are taken after that
    // list's sort and stay valid because neither list changes afterwards.
    std::vector<std::pair<size_t, const std::vector<BYTE>*>> offsets;  // entry's field, its block
    size_t exifField = 0;
    // Writes one directory at the end of bytes: a count, 12-byte entries sorted by tag, and a zero
    // next-directory pointer. Values of 4 bytes or fewer are zero-padded into the entry; larger
    // values get a placeholder.
    auto directory = [&](std::vector<TiffEntry>& list) {
        std::sort(list.begin(), list.end(), byTag);
        Append(bytes, static_cast<DWORD>(list.size()), 2, bigEndian);
        for (const TiffEntry& entry : list) {
            Append(bytes, entry.tag, 2, bigEndian);
            Append(bytes, entry.type, 2, bigEndian);
            Append(bytes, entry.count, 4, bigEndian);
            if (entry.tag == kExifDirectoryTag && !exif.empty())
                exifField = bytes.size();
            if (entry.bytes.size() <= 4) {
                std::vector<BYTE> inline_ = entry.bytes;
                inline_.resize(4);
                bytes.insert(bytes.end(), inline_.begin(), inline_.end());
            } else {
                offsets.emplace_back(bytes.size(), &entry.bytes);
                Append(bytes, 0, 4);
            }
        }
        Append(bytes, 0, 4);
    };
    directory(entries);
    if (!exif.empty()) {
        // The Exif directory is written directly after IFD0. With IFD0 at offset 8 holding 4
        // entries, IFD0 takes 2 + 48 + 4 bytes, so the Exif directory starts at 62.
        Put(bytes, exifField, static_cast<DWORD>(bytes.size()), bigEndian);
        directory(exif);
    }
    // Out-of-line values follow both directories in entry order. Equal byte contents get one
    // shared copy and one offset, so many tags can name the same block.
    std::map<std::vector<BYTE>, DWORD> blocks;
    for (const auto& [field, block] : offsets) {
        auto found = blocks.find(*block);
        if (found == blocks.end()) {
            found = blocks.emplace(*block, static_cast<DWORD>(bytes.size())).first;
            bytes.insert(bytes.end(), block->begin(), block->end());
        }
        Put(bytes, field, found->second, bigEndian);
    }
    return bytes;
}

ScanTiff LayeredTiffOf(DWORD layerBytes, DWORD headBytes, bool bigEndian)
{
    auto number = [bigEndian](DWORD value, int width) {
        std::vector<BYTE> bytes;
        Append(bytes, value, width, bigEndian);
        return bytes;
    };
    const char make[] = "Korvi";
    const char block[] = "Adobe Photoshop Document Data Block";
    std::vector<BYTE> layers(block, block + sizeof block);
    // The block text is copied with its NUL terminator (36 bytes), followed by the low byte of
    // each position. resize also cuts this down when headBytes is less than 36.
    while (layers.size() < headBytes)
        layers.push_back(static_cast<BYTE>(layers.size()));
    layers.resize(headBytes);
    ScanTiff tiff;
    tiff.head = TiffWithEntries({{0x0100, kTiffLong, 1, number(16, 4)},
                                 {0x0101, kTiffLong, 1, number(16, 4)},
                                 {0x010F, 2, sizeof make, std::vector<BYTE>(make, make + sizeof make)},
                                 {0x935C, 7, layerBytes, layers}},
                                {}, bigEndian);
    // ImageSourceData has the highest tag, so its block is appended last and runs to the end of
    // head. The file is then extended by layerBytes - headBytes bytes of zeros. headBytes must be
    // above 4 so that the block goes out of line.
    tiff.size = tiff.head.size() - layers.size() + layerBytes;
    return tiff;
}

ScanTiff ScanTiffOf(DWORD width, DWORD height, DWORD rowsPerStrip, bool withThumbnail)
{
    // Directories first, each entry's out-of-line value right after its directory; then the
    // thumbnail's pixels; then the picture's.
    const DWORD thumbnailWidth = 160;
    const DWORD thumbnailHeight = 120;
    const DWORD thumbnailBytes = withThumbnail ? thumbnailWidth * thumbnailHeight * 3 : 0;
    // The strip count rounds up, so rowsPerStrip must be nonzero. Height 1000 at 300 rows per
    // strip gives 4 strips, and the last holds 100 rows.
    const DWORD strips = (height + rowsPerStrip - 1) / rowsPerStrip;
    const ULONGLONG stripBytes = static_cast<ULONGLONG>(width) * 3 * rowsPerStrip;
    struct Entry {
        WORD tag;
        WORD type;
        DWORD count;
        std::vector<DWORD> values;  // SHORT or LONG numbers; out of line when they need more than 4 bytes
    };
    const char make[] = "Korvi scanner";
    // Writes a directory and its values; where its next-directory pointer is.
    auto directory = [&](std::vector<BYTE>& bytes, const std::vector<Entry>& entries, bool withMake) {
        Append(bytes, static_cast<DWORD>(entries.size() + (withMake ? 1 : 0)), 2);
        std::vector<std::pair<size_t, const Entry*>> later;
        size_t makeField = 0;
        for (const Entry& entry : entries) {
            // Make is written just before the first tag above 0x010F, which keeps the entries in
            // ascending order. With imageEntries it falls between 0x0106 and 0x0111.
            if (withMake && entry.tag > 0x010F && makeField == 0) {
                Append(bytes, 0x010F, 2);
                Append(bytes, 2, 2);
                Append(bytes, sizeof make, 4);
                makeField = bytes.size();
                Append(bytes, 0, 4);
            }
            const int size = entry.type == 3 ? 2 : 4;
            Append(bytes, entry.tag, 2);
            Append(bytes, entry.type, 2);
            Append(bytes, entry.count, 4);
            // BitsPerSample is 3 SHORTs, which is 6 bytes, so it goes out of line. A single LONG
            // fits in the entry. The 4-byte resize zero-pads short inline values.
            if (entry.count * size <= 4) {
                size_t field = bytes.size();
                for (DWORD value : entry.values)
                    Append(bytes, value, size);
                bytes.resize(field + 4);
            } else {
                later.emplace_back(bytes.size(), &entry);
                Append(bytes, 0, 4);
            }
        }
        // The returned position lets the caller chain a second directory. Out-of-line values go
        // after that pointer, with the Make text first.
        const size_t next = bytes.size();
        Append(bytes, 0, 4);
        if (makeField) {
            Put(bytes, makeField, static_cast<DWORD>(bytes.size()), false);
            bytes.insert(bytes.end(), make, make + sizeof make);
        }
        for (const auto& [field, entry] : later) {
            Put(bytes, field, static_cast<DWORD>(bytes.size()), false);
            const int size = entry->type == 3 ? 2 : 4;
            for (DWORD value : entry->values)
                Append(bytes, value, size);
        }
        return next;
    };
    auto imageEntries = [](DWORD w, DWORD h, DWORD rows, DWORD subfile, const std::vector<DWORD>& offsets,
                           const std::vector<DWORD>& counts) {
        return std::vector<Entry>{
            {0x00FE, 4, 1, {subfile}},
            {0x0100, 4, 1, {w}},
            {0x0101, 4, 1, {h}},
            {0x0102, 3, 3, {8, 8, 8}},
            {0x0103, 3, 1, {1}},
            {0x0106, 3, 1, {2}},
            {0x0111, 4, static_cast<DWORD>(offsets.size()), offsets},
            {0x0115, 3, 1, {3}},
            {0x0116, 4, 1, {rows}},
            {0x0117, 4, static_cast<DWORD>(counts.size()), counts},
        };
    };

    // Laid out twice: once to learn where the pixels start, then with the offsets.
    ScanTiff tiff;
    for (int pass = 0; pass < 2; ++pass) {
        // The head's length does not depend on the offset values, only on how many there are. Pass
        // 0's head size is therefore where the thumbnail starts in pass 1, because the thumbnail
        // pixels are appended only after the loop.
        const DWORD thumbnailStart = pass == 0 ? 0 : static_cast<DWORD>(tiff.head.size());
        const ULONGLONG pictureStart = thumbnailStart + thumbnailBytes;
        std::vector<DWORD> offsets;
        std::vector<DWORD> counts;
        for (DWORD i = 0; i < strips; ++i) {
            offsets.push_back(static_cast<DWORD>(pictureStart + i * stripBytes));
            const DWORD rows = std::min(rowsPerStrip, height - i * rowsPerStrip);
            counts.push_back(static_cast<DWORD>(static_cast<ULONGLONG>(width) * 3 * rows));
        }
        std::vector<BYTE> bytes = {'I', 'I', 42, 0};
        Append(bytes, 8, 4);
        const size_t next = directory(bytes, imageEntries(width, height, rowsPerStrip, 0, offsets, counts), true);
        if (withThumbnail) {
            Put(bytes, next, static_cast<DWORD>(bytes.size()), false);
            directory(bytes, imageEntries(thumbnailWidth, thumbnailHeight, thumbnailHeight, 1, {thumbnailStart},
                                          {thumbnailBytes}),
                      false);
        }
        tiff.head = bytes;
        // With the thumbnail, the picture starts 57,600 bytes (160 x 120 x 3) after head's
        // directories. Its pixels are not stored; only the file size counts them.
        tiff.size = pictureStart + static_cast<ULONGLONG>(width) * 3 * height;
    }
    // The thumbnail's pixels: a gradient.
    for (DWORD i = 0; i < thumbnailBytes; ++i)
        tiff.head.push_back(static_cast<BYTE>(i / 3 % 200));
    return tiff;
}

std::vector<BYTE> JpegWithExifTiff(const std::vector<BYTE>& tiff)
{
    std::vector<BYTE> plain = PlainJpeg();
    std::vector<BYTE> segment = {jpeg_marker::kPrefix, jpeg_marker::kApp1};
    // The big-endian length counts itself (2), "Exif\0\0" (6) and the TIFF. It has 2 bytes, so the
    // TIFF must be at most 65,527 bytes.
    Append(segment, static_cast<DWORD>(tiff.size() + 8), 2, true);
    segment.insert(segment.end(), {'E', 'x', 'i', 'f', 0, 0});
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    // The segment goes right after the 2-byte start-of-image marker, ahead of everything the
    // encoder wrote.
    plain.insert(plain.begin() + 2, segment.begin(), segment.end());
    return plain;
}

std::vector<BYTE> TiffWithXmp(const std::string& packet)
{
    static const char kMake[] = "Korvi";
    // IPTC: the object name "Korvi".
    static const BYTE kIptc[] = {0x1C, 2, 5, 0, 5, 'K', 'o', 'r', 'v', 'i', 0, 0};
    return TiffWithEntries({{0x0100, 3, 1, {16, 0}},
                            {0x010F, 2, sizeof kMake, std::vector<BYTE>(kMake, kMake + sizeof kMake)},
                            {0x02BC, 1, static_cast<DWORD>(packet.size()), std::vector<BYTE>(packet.begin(), packet.end())},
                            {0x83BB, 4, sizeof kIptc / 4, std::vector<BYTE>(kIptc, kIptc + sizeof kIptc)}});
}

std::vector<BYTE> PngWithCompressedXmp(const std::string& packet)
{
    return PngWithXmp(packet, true);
}

void AppendPngChunk(std::vector<BYTE>& png, const char* type, const std::vector<BYTE>& data)
{
    // The length counts the data only, while the CRC covers the type and the data, as PNG
    // requires.
    Append(png, static_cast<DWORD>(data.size()), 4, true);
    std::vector<BYTE> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    Append(png, static_cast<DWORD>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))), 4, true);
}

std::vector<BYTE> Deflated(const std::string& text, int level)
{
    // compressBound is the worst-case output size. compress2 then shrinks length to the bytes it
    // actually wrote, and any result other than Z_OK throws.
    uLongf length = compressBound(static_cast<uLong>(text.size()));
    std::vector<BYTE> deflated(length);
    if (compress2(deflated.data(), &length, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), level) != Z_OK)
        throw std::runtime_error("compress2 failed");
    deflated.resize(length);
    return deflated;
}

std::vector<BYTE> PngStart()
{
    std::vector<BYTE> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> header;
    Append(header, 1, 4, true);
    Append(header, 1, 4, true);
    // The header fields are bit depth 8, colour type 0 (grey), and compression, filter and
    // interlace methods 0.
    header.insert(header.end(), {8, 0, 0, 0, 0});
    AppendPngChunk(png, "IHDR", header);
    return png;
}

void PngEnd(std::vector<BYTE>& png)
{
    // The single scanline is filter byte 0 followed by the grey value 0x80.
    AppendPngChunk(png, "IDAT", Deflated(std::string{'\0', '\x80'}, Z_DEFAULT_COMPRESSION));
    AppendPngChunk(png, "IEND", {});
}

std::vector<BYTE> PngWithXmp(const std::string& packet, bool compressed)
{
    std::vector<BYTE> png = PngStart();
    static const char kKeyword[] = "XML:com.adobe.xmp";
    std::vector<BYTE> text(kKeyword, kKeyword + sizeof kKeyword);
    // After the keyword's NUL come the compression flag, method 0, an empty language tag and an
    // empty translated keyword, each ended by its NUL. This PNG has no IDAT; IEND follows the text
    // chunk directly.
    text.insert(text.end(), {static_cast<BYTE>(compressed ? 1 : 0), 0, 0, 0});
    const std::vector<BYTE> body = compressed ? Deflated(packet, Z_DEFAULT_COMPRESSION)
                                              : std::vector<BYTE>(packet.begin(), packet.end());
    text.insert(text.end(), body.begin(), body.end());
    AppendPngChunk(png, "iTXt", text);
    AppendPngChunk(png, "IEND", {});
    return png;
}

std::vector<BYTE> PsdWithXmp(const std::string& packet)
{
    // Header: signature, version 1, reserved, 3 channels, 1 x 1 pixels, 8 bits, RGB.
    std::vector<BYTE> psd = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3};
    Append(psd, 1, 4, true);
    Append(psd, 1, 4, true);
    Append(psd, 8, 2, true);
    Append(psd, 3, 2, true);
    Append(psd, 0, 4, true);  // no colour mode data
    // Image resources: the XMP (0x0424) with an empty name, padded to an even length.
    std::vector<BYTE> resource = {'8', 'B', 'I', 'M', 0x04, 0x24, 0, 0};
    Append(resource, static_cast<DWORD>(packet.size()), 4, true);
    resource.insert(resource.end(), packet.begin(), packet.end());
    if (resource.size() % 2)
        resource.push_back(0);
    // The resources section length covers the padded resource. The three bytes at the end are one
    // raw sample for each of the 3 channels.
    Append(psd, static_cast<DWORD>(resource.size()), 4, true);
    psd.insert(psd.end(), resource.begin(), resource.end());
    Append(psd, 0, 4, true);  // no layers
    Append(psd, 0, 2, true);  // raw pixels
    psd.insert(psd.end(), {0, 0, 0});
    return psd;
}

std::string XmpPacket(const std::string& properties, const std::string& namespaces)
{
    // Extra namespace declarations go inside the rdf:Description start tag, after the dc
    // declaration and before its closing '>'.
    return "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?><x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description rdf:about=\"\""
           " xmlns:dc=\"http://purl.org/dc/elements/1.1/\"" +
           namespaces + ">" + properties + "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>";
}

std::string Repeated(int count, const char* format)
{
    std::string text;
    char item[256];
    for (int i = 0; i < count; ++i) {
        // Every "%d" gets the same index. Each item is cut at 255 characters by snprintf.
        std::snprintf(item, sizeof item, format, i, i, i);
        text += item;
    }
    return text;
}

std::string RdfDeclarations(size_t size, bool wide)
{
    const std::string declaration = "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">";
    std::string text;
    // Whole declarations are appended, so the text can overshoot `size` by up to one declaration.
    // When wide, each character is followed by a NUL.
    while (text.size() < size)
        for (char c : declaration)
            text += wide ? std::string{c, '\0'} : std::string(1, c);
    return text;
}

std::vector<BYTE> CrwWithNestedHeaps(int depth)
{
    // A heap: its entries' data, then its table (a count and entries of 10 bytes), then the
    // offset of its table; a heap entry (tag 0x300A) points at the heap inside.
    std::vector<BYTE> heap;
    Append(heap, 0, 2);
    Append(heap, 0, 4);
    // Each level puts a one-entry table after the bytes so far. Its heap entry covers those bytes
    // from offset 0, and the table offset points at the table itself. Depth 2 grows the heap from
    // 6 to 20 to 34 bytes.
    for (int level = 0; level < depth; ++level) {
        DWORD inner = static_cast<DWORD>(heap.size());
        Append(heap, 1, 2);
        Append(heap, 0x300A, 2);
        Append(heap, inner, 4);
        Append(heap, 0, 4);
        Append(heap, inner, 4);
    }
    std::vector<BYTE> crw = {'I', 'I'};
    // The header is 26 bytes: byte order, header length, "HEAPCCDR", version and two zero fields.
    // The outermost heap runs from there to the end of the file.
    Append(crw, 0x1A, 4);
    const char signature[] = "HEAPCCDR";
    crw.insert(crw.end(), signature, signature + 8);
    Append(crw, 0x00010002, 4);
    Append(crw, 0, 4);
    Append(crw, 0, 4);
    crw.insert(crw.end(), heap.begin(), heap.end());
    return crw;
}

}  // namespace image_test
