// Image files made in code: a small JPEG into which the metadata dependency writes what a test
// asks for. Tests put them in a korvi_test::TempFolder.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace Exiv2 {
class Image;
}

namespace image_test {

// A 64 x 48 JPEG with the metadata the callback sets on the dependency's image (its EXIF,
// IPTC and XMP containers), written by the dependency.
std::vector<BYTE> JpegWithMetadata(const std::function<void(Exiv2::Image&)>& fill);

// The JPEG above with a Make in its EXIF and the bytes as its EXIF thumbnail, whatever they
// hold; more, when given, sets further metadata before the thumbnail goes in.
std::vector<BYTE> JpegWithExifThumbnail(const std::vector<BYTE>& thumbnail,
                                        const std::function<void(Exiv2::Image&)>& more = nullptr);

// The plain picture, no metadata.
std::vector<BYTE> PlainJpeg(unsigned width = 64, unsigned height = 48);

// One directory entry of a crafted TIFF: its value's bytes go after the directory, unless they fit
// in the entry; entries with the same bytes share one block, as in a file that names one block
// from many tags.
struct TiffEntry {
    WORD tag;
    WORD type;
    DWORD count;
    std::vector<BYTE> bytes;
};

// A TIFF of one directory with these entries, sorted by tag, and, when exif is not empty, an
// Exif directory of those entries that the first points to. Little endian unless bigEndian;
// the entries' bytes are as the file holds them.
std::vector<BYTE> TiffWithEntries(std::vector<TiffEntry> entries, std::vector<TiffEntry> exif = {},
                                  bool bigEndian = false);

// An uncompressed RGB TIFF as a scanner writes it: its directory (a Make, the picture in strips of
// rowsPerStrip rows) and, withThumbnail, a second one for a 160 x 120 thumbnail, then the
// thumbnail's pixels and then the picture's. head is all but the picture's pixels (zeros are
// fine for them), size the whole file's.
struct ScanTiff {
    std::vector<BYTE> head;
    ULONGLONG size = 0;
};
ScanTiff ScanTiffOf(DWORD width, DWORD height, DWORD rowsPerStrip, bool withThumbnail);

// A TIFF whose layers (ImageSourceData, undefined bytes) take layerBytes at its end, as a layered
// file keeps them: head is all but the layers' bytes after the first headBytes (zeros are fine
// for them), size the whole file's. Its directory has a Make ("Korvi") too.
ScanTiff LayeredTiffOf(DWORD layerBytes, DWORD headBytes, bool bigEndian);

// The TIFF as the EXIF of a small JPEG (an APP1 segment after the start of image).
std::vector<BYTE> JpegWithExifTiff(const std::vector<BYTE>& tiff);

// A TIFF whose XMP (tag 700) is the packet text, with a Make ("Korvi") in its EXIF and an object
// name ("Korvi") in its IPTC.
std::vector<BYTE> TiffWithXmp(const std::string& packet);

// A PNG's pieces: a chunk appended with its check value; the signature and the header of one grey
// pixel; that pixel's data and the end. And text compressed at a zlib level.
void AppendPngChunk(std::vector<BYTE>& png, const char* type, const std::vector<BYTE>& data);
std::vector<BYTE> PngStart();
void PngEnd(std::vector<BYTE>& png);
std::vector<BYTE> Deflated(const std::string& text, int level);

// A PNG whose XMP is this packet in an iTXt chunk, compressed or not.
std::vector<BYTE> PngWithXmp(const std::string& packet, bool compressed);
std::vector<BYTE> PngWithCompressedXmp(const std::string& packet);

// A Photoshop file of one pixel whose XMP resource is this packet.
std::vector<BYTE> PsdWithXmp(const std::string& packet);

// The declaration of a namespace of the crafted files' own, prefix k, for XmpPacket.
const char kKorviNamespace[] = " xmlns:k=\"http://example.org/korvi/crafted/\"";

// An XMP packet: one description holding `properties` (XML) with these namespace declarations
// (` xmlns:k="..."`) besides the RDF's.
std::string XmpPacket(const std::string& properties, const std::string& namespaces = std::string());

// The format (up to three "%d", each given the index) written count times, for the indexes 0 to
// count - 1 in turn.
std::string Repeated(int count, const char* format);

// The declaration of the RDF namespace over and over, up to at least `size` bytes; in UTF-16
// (little endian) when wide.
std::string RdfDeclarations(size_t size, bool wide);

// A CRW whose CIFF heaps nest `depth` levels one in the other, the innermost empty.
std::vector<BYTE> CrwWithNestedHeaps(int depth);

}  // namespace image_test
