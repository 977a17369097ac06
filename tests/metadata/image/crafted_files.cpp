/*
 * Builds the table of crafted files that the tests share: each entry pairs a description and a
 * file name with a builder that makes the bytes on demand, the outcome expected, the read error
 * expected and the tags listed when the file is not refused. The builders come from the shape
 * helpers and fixtures. This file adds two TIFF builders of its own, and Xmp, which wraps a
 * repeated property template in a packet inside a TIFF. CraftedFiles fills the table on its first
 * call and returns the same vector after that. No file's bytes exist until a test calls its make.
 * Many entries sit just within and just beyond one bound, so the threshold shows as a change of
 * outcome between neighbours, as 3 against 33 nested heaps or 4,000 against 6,000 properties.
 */
#include "crafted_files.h"

#include "hostile_shapes.h"
#include "image_fixtures.h"

namespace image_test {

namespace {

// count tags from 0x9000 on, each naming the same block of `size` bytes.
std::vector<BYTE> TagsNamingOneBlock(WORD count, size_t size, bool varied)
{
    // The block starts as all 0x44. With varied, each byte becomes i * 7 truncated to a byte, so
    // byte 37 holds 259 mod 256 = 3.
    std::vector<BYTE> block(size, 0x44);
    for (size_t i = 0; varied && i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 7);
    std::vector<TiffEntry> entries;
    // Tags run from 0x9000 up, 0x9000 to 0x90C7 for 200. Each is of type 7 (undefined) with a
    // count equal to the block's size, so 200 tags of 150,000 bytes declare 30,000,000 bytes of
    // values.
    for (WORD i = 0; i < count; ++i)
        entries.push_back({static_cast<WORD>(0x9000 + i), 7, static_cast<DWORD>(block.size()), block});
    return TiffWithEntries(entries);
}

// 200 texts of 64 KiB, each its own: every value is in bounds, all of them together are not.
std::vector<BYTE> ManyTexts()
{
    std::vector<TiffEntry> entries;
    // 200 values of 65,536 bytes declare 13,107,200 bytes in all. No single value is out of
    // bounds; only their sum is.
    for (WORD i = 0; i < 200; ++i) {
        std::vector<BYTE> text(65536, 'A');
        // The first two bytes give each text its own content. For i = 27 they are 'B' and 'B', and
        // i / 26 never passes 7 ('H'), so no two of the 200 texts are equal.
        text[0] = static_cast<BYTE>('A' + i % 26);
        text[1] = static_cast<BYTE>('A' + i / 26);
        // Type 2 is ASCII, and the count matches the text's 65,536 bytes.
        entries.push_back({static_cast<WORD>(0x9000 + i), 2, 65536, text});
    }
    return TiffWithEntries(entries);
}

// Returns a builder rather than bytes, so the table holds only the lambda, and the packet is
// formatted only when make is called.
std::function<std::vector<BYTE>()> Xmp(const char* properties, int count, const char* before = "",
                                       const char* after = "", const char* namespaces = kKorviNamespace)
{
    // The packet body is before, then properties repeated count times, then after. The capture
    // copies only the pointers. That works here because every argument passed in this file is a
    // string literal or a namespace constant, which outlive the lambda.
    return [=] { return TiffWithXmp(XmpPacket(before + Repeated(count, properties) + after, namespaces)); };
}

// One event is a resource list item of five fields, with three %d slots. The 2,000- and
// 10,000-event entries differ only in how many events they repeat.
const char kHistoryEvent[] = "<rdf:li rdf:parseType=\"Resource\"><k:a>%d</k:a><k:b>%d</k:b><k:c>%d</k:c>"
                             "<k:d>x</k:d><k:e>y</k:e></rdf:li>";
// Shared reasons, so that the many entries expecting the same read error spell it identically.
const char kTooManySiblings[] = "XMP left out: too many XMP properties under one parent";
const char kValuesTooLarge[] = "TIFF values larger than the file";
// 64u << 10 is 65,536 bytes. With 250 entries naming it, each file declares 16,384,000 bytes of
// values against a file of little more than the one block.
const DWORD kBlock = 64u << 10;

}  // namespace

const std::vector<CraftedFile>& CraftedFiles()
{
    using O = CraftedOutcome;
    // Fields in order are what, name, make, outcome and error, then shown, which defaults to empty
    // when an entry leaves it out. A function-local static is initialised once, on the first call.
    static const std::vector<CraftedFile> files = {
        {"CIFF heaps nested 3 deep", "nested3.crw", [] { return CrwWithNestedHeaps(3); }, O::Reads, ""},
        {"CIFF heaps nested 33 deep", "nested33.crw", [] { return CrwWithNestedHeaps(33); }, O::Refused,
         "CIFF heaps nested too deep"},
        {"CIFF heaps nested 10,000 deep", "nested10000.crw", [] { return CrwWithNestedHeaps(10000); }, O::Refused,
         "CIFF heaps nested too deep"},
        {"200 tags naming one 150 KB block", "shared.tif", [] { return TagsNamingOneBlock(200, 150000, true); },
         O::Refused, "TIFF values larger than the file"},
        {"250 EXIF tags naming one 10 KB block", "shared.jpg",
         [] { return JpegWithExifTiff(TagsNamingOneBlock(250, 10000, false)); }, O::Refused,
         "TIFF values larger than the file"},
        // The dependency does not read a directory of more than 256 entries at all.
        {"300 EXIF tags naming one 10 KB block", "shared300.jpg",
         [] { return JpegWithExifTiff(TagsNamingOneBlock(300, 10000, false)); }, O::Reads, ""},
        {"200 texts of 64 KiB", "texts.tif", ManyTexts, O::RefusedByRead, "values beyond the bound of a file"},
        // Layers (ImageSourceData) declared past the end of the file: the dependency reads the part
        // a value keeps.
        {"layers declared past the end of the file", "layers.tif",
         [] { return LayeredTiffOf(512u << 10, 256 + 1, true).head; }, O::Reads, ""},
        // One EXIF directory entry whose 16 sub-directory pointers would lie past the end of the file.
        {"sub-directory pointers past the end of a 26-byte TIFF", "pointers.tif",
         [] {
             // Header II, 42, with IFD0 at 8. Then one entry: tag 0x8769, type 4 (LONG), count 16,
             // value offset 0. Then a next-directory offset of 0. Sixteen LONGs take 64 bytes,
             // more than the 4 that fit in the entry, so they would be read from offset 0 and run
             // 38 bytes past this 26-byte file.
             return std::vector<BYTE>{'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x69, 0x87, 4,
                                      0,   16,  0,  0, 0, 0, 0, 0, 0, 0,    0,    0, 0};
         },
         O::Reads, ""},
        {"4,000 properties of one namespace", "props4000.tif", Xmp("<k:p%d>%d</k:p%d>", 4000), O::Reads, ""},
        {"6,000 properties of one namespace", "props6000.tif", Xmp("<k:p%d>%d</k:p%d>", 6000), O::XmpLeftOut,
         kTooManySiblings, {kCraftedMake, kCraftedObjectName}},
        {"16,000 properties as attributes", "attributes.tif",
         [] { return TiffWithXmp(XmpPacket("", kKorviNamespace + Repeated(16000, " k:a%d=\"%d\""))); },
         O::XmpLeftOut, kTooManySiblings, {kCraftedMake, kCraftedObjectName}},
        {"6,000 properties of one namespace in descriptions of their own", "descriptions.tif",
         Xmp("</rdf:Description><rdf:Description rdf:about=\"\" "
             "xmlns:k=\"http://example.org/korvi/crafted/\"><k:p%d>%d</k:p%d>",
             6000),
         O::XmpLeftOut, kTooManySiblings, {kCraftedMake, kCraftedObjectName}},
        {"6,000 fields of one structure", "structure.tif",
         Xmp("<k:f%d>%d</k:f%d>", 6000, "<k:s rdf:parseType=\"Resource\">", "</k:s>"), O::XmpLeftOut,
         kTooManySiblings, {kCraftedMake, kCraftedObjectName}},
        {"2,000 arrays of three items in one namespace", "arrays.tif",
         Xmp("<k:p%d><rdf:Bag><rdf:li>%d</rdf:li><rdf:li>a</rdf:li><rdf:li>b</rdf:li></rdf:Bag></k:p%d>", 2000),
         O::XmpLeftOut, kTooManySiblings},
        {"a history of 2,000 events of 5 fields", "history.tif",
         Xmp(kHistoryEvent, 2000, "<k:h><rdf:Seq>", "</rdf:Seq></k:h>"), O::Reads, ""},
        {"a history of 10,000 events of 5 fields", "history10000.tif",
         Xmp(kHistoryEvent, 10000, "<k:h><rdf:Seq>", "</rdf:Seq></k:h>"), O::XmpLeftOut,
         "XMP left out: too many XMP nodes"},
        {"100,001 items of one array", "bag.tif",
         Xmp("<rdf:li>%d</rdf:li>", 100001, "<dc:subject><rdf:Bag>", "</rdf:Bag></dc:subject>", ""), O::Reads, ""},
        {"6,000 properties as attributes compressed in a PNG", "compressed.png",
         [] { return PngWithCompressedXmp(XmpPacket("", kKorviNamespace + Repeated(6000, " k:a%d=\"%d\""))); },
         O::XmpLeftOut, kTooManySiblings},
        // Elements nested deeper than the scan counts: left out, as what is not counted is beyond
        // the bounds.
        {"1 MiB of RDF declarations", "declarations.tif", [] { return TiffWithXmp(RdfDeclarations(1u << 20, false)); },
         O::XmpLeftOut, "XMP left out: XMP nested too deep"},
        {"512 KiB of RDF declarations in UTF-16", "wide.tif",
         [] { return TiffWithXmp(RdfDeclarations(512u << 10, true)); }, O::XmpLeftOut,
         "XMP left out: XMP nested too deep"},

        // A cut that frees the bytes of a filler resource after the last resource, which the file
        // ends in without its padding byte: the filler stays within the bytes held.
        {"a Photoshop file ending in an odd XMP resource whose array is cut", "oddtail.psd",
         [] { return PsdWithOddXmpTail(6000); }, O::Reads, ""},
        // Values that share one block, by every route the dependency takes to them.
        {"250 entries of type 0 naming one 64 KiB block", "type0.tif", [] { return SharedBlockOfType(0, 250, kBlock); },
         O::Refused, kValuesTooLarge},
        {"250 entries of type 14", "type14.tif", [] { return SharedBlockOfType(14, 250, kBlock); }, O::Refused,
         kValuesTooLarge},
        {"250 entries of type 15", "type15.tif", [] { return SharedBlockOfType(15, 250, kBlock); }, O::Refused,
         kValuesTooLarge},
        {"250 entries of type 16", "type16.tif", [] { return SharedBlockOfType(16, 250, kBlock); }, O::Refused,
         kValuesTooLarge},
        {"250 entries of type 18", "type18.tif", [] { return SharedBlockOfType(18, 250, kBlock); }, O::Refused,
         kValuesTooLarge},
        {"250 entries of type 19", "type19.tif", [] { return SharedBlockOfType(19, 250, kBlock); }, O::Refused,
         kValuesTooLarge},
        {"250 entries behind an Exif pointer of type SLONG", "slongexif.tif",
         [] { return SharedBlockBehindSlongPointer(0x8769, 250, kBlock); }, O::Refused, kValuesTooLarge},
        {"250 entries behind a SubIFDs pointer of type SLONG", "slongsubifds.tif",
         [] { return SharedBlockBehindSlongPointer(0x014A, 250, kBlock); }, O::Refused, kValuesTooLarge},
        {"a Canon maker note of 250 entries naming one 64 KiB block", "canon.tif",
         [] { return SharedBlockInCanonMakerNote(250, kBlock); }, O::Refused, kValuesTooLarge},
        {"250 entries naming one block in a PNG's EXIF chunk", "exif.png", [] { return SharedBlockInPngExif(250, kBlock); },
         O::Refused, kValuesTooLarge},
        {"250 entries naming one block in a Photoshop file's EXIF resource", "exifinfo.psd",
         [] { return SharedBlockInPsdExifInfo(250, kBlock); }, O::Refused, kValuesTooLarge},
        {"250 entries naming one block in a JPEG's EXIF after a junk byte", "junk.jpg",
         [] { return SharedBlockInJpegAfterJunk(250); }, O::Refused, kValuesTooLarge},
        // Walks that once had no budget.
        {"255 chained directories whose strips share one array of 4 M numbers", "chained.tif",
         [] {
             // Each of the 255 directories names the same block of 4,194,304 LONGs (16 MiB) twice,
             // as strip offsets and as strip counts. That is 510 values of 16 MiB declared against
             // one 16 MiB block.
             const ScanTiff file = ChainedDirectoriesSharingStrips(255, 4u << 20);
             std::vector<BYTE> bytes = file.head;
             // The head holds only the header and directories. Resizing to file.size zero-fills
             // the block, so the file really has the length Layout computed, and the values fit
             // within it one at a time.
             bytes.resize(static_cast<size_t>(file.size));
             return bytes;
         },
         O::Refused, kValuesTooLarge},
        // A directory of more than 256 entries the dependency does not read.
        {"65,535 SubIFDs entries naming overlapping directories", "subifds.tif", OverlappingSubIfdDirectories, O::Reads,
         ""},
        {"600,000 tiny compressed text chunks", "chunks.png", [] { return PngWithTinyTextChunks(600000); }, O::Refused,
         "chunks beyond the bounds of a file"},
        {"20,000 properties each in a namespace of its own", "namespaces.tif",
         [] { return TiffWithXmpNamespaces(20000); }, O::XmpLeftOut, "XMP left out: too many XMP namespaces",
         {kCraftedMake, kCraftedObjectName}},
        {"8,000 properties each in a namespace of its own", "namespaces8000.tif",
         [] { return TiffWithXmpNamespaces(8000); }, O::XmpLeftOut, "XMP left out: too many XMP namespaces",
         {kCraftedMake, kCraftedObjectName}},
        // Compressed XMP is read whole, or left out whole: the EXIF and IPTC read in both cases.
        {"a PNG whose XMP of 300 items is compressed in stored blocks", "stored.png",
         [] { return PngWithExifAndStoredXmp(300); }, O::Reads, "", {kCraftedMake}},
        {"a PNG whose compressed XMP inflates to 181 KiB", "xmp181.png",
         [] { return PngWithExifIptcAndLargeXmp(181u << 10); }, O::XmpLeftOut,
         "XMP left out: compressed XMP packet too large", {kCraftedMake, kCraftedObjectName}},
        {"a PNG whose compressed XMP inflates to 529 KiB", "xmp529.png",
         [] { return PngWithExifIptcAndLargeXmp(529u << 10); }, O::XmpLeftOut,
         "XMP left out: compressed XMP packet too large", {kCraftedMake, kCraftedObjectName}},
        {"an alternative of 300 languages whose default is last", "alt.tif", [] { return TiffWithAltDefaultLast(300); },
         O::Reads, "", {kCraftedMake, kCraftedObjectName}},
    };
    // Callers get a reference to the one static vector, valid for the rest of the program.
    return files;
}

}  // namespace image_test
