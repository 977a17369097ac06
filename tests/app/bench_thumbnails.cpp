// Benchmark hook (not a test) for scripts/bench-thumbnails.sh: thumbnails made from pictures, as
// the preview makes them for a file without an EXIF thumbnail.
//   bench_thumbnails --crafted FOLDER   writes the crafted files into the folder: huge pictures
//                                       declared in a few bytes, pictures whose data is cut
//   bench_thumbnails --crafted-metadata FOLDER [TIFF]
//                                       writes files whose metadata was costly: XMP shapes, RDF
//                                       declared over and over, scans of 300 MB to 600 MiB, a
//                                       layered TIFF of 300 MB; and the hostile shapes of
//                                       hostile_shapes.h, among them the TIFF given (else one
//                                       made here) extended to 512 MiB - 1 and 600 MiB
//   bench_thumbnails FILE...            per file, the time MakeThumbnailFromPicture takes in this
//                                       process and its outcome, one line of four fields separated
//                                       by tabs: best and median of a few runs in milliseconds,
//                                       the file, "W x H" or "none: <why>"
#include "bench_support.h"

#include "metadata/image/hostile_shapes.h"
#include "metadata/image/image_fixtures.h"
#include "metadata/image/tav_io.h"
#include "metadata/image/tav_thumbnail.h"
#include "platform/imaging/fixtures.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace TAVLib;
using namespace imaging_test;

namespace {

const int kRuns = 5;

// Writes head, then size - head.size() bytes of the filler (zeros the file system need not store
// when sparse).
void WriteFile(const std::string& path, const std::vector<BYTE>& head, ULONGLONG size = 0, bool sparse = false)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, head.data(), DWORD(head.size()), &written, nullptr);
    if (sparse) {
        LARGE_INTEGER end;
        end.QuadPart = LONGLONG(size);
        ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
        ::SetEndOfFile(file);
    } else if (size > head.size()) {
        // Pixels as a scanner would write them: a gradient, not zeros.
        std::vector<BYTE> chunk(1u << 20);
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = BYTE(i * 7 / 3);
        for (ULONGLONG left = size - head.size(); left > 0;) {
            DWORD part = DWORD(std::min<ULONGLONG>(left, chunk.size()));
            ::WriteFile(file, chunk.data(), part, &written, nullptr);
            left -= part;
        }
    }
    ::CloseHandle(file);
}

// Writes each piece at its offset and sets the size: what lies between is not stored.
void WriteSparse(const std::string& path, const image_test::SparseFile& sparse)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    LARGE_INTEGER at;
    for (const auto& piece : sparse.pieces) {
        at.QuadPart = LONGLONG(piece.offset);
        ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
        ::WriteFile(file, piece.bytes.data(), DWORD(piece.bytes.size()), &written, nullptr);
    }
    at.QuadPart = LONGLONG(sparse.size);
    ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
    ::SetEndOfFile(file);
    ::CloseHandle(file);
}

// The file's bytes; empty when it cannot be read.
std::vector<BYTE> FileBytes(const std::string& path)
{
    std::vector<BYTE> bytes;
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size;
    DWORD read = 0;
    if (::GetFileSizeEx(file, &size) && size.QuadPart < (64 << 20)) {
        bytes.resize(size_t(size.QuadPart));
        if (!::ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr) || read != bytes.size())
            bytes.clear();
    }
    ::CloseHandle(file);
    return bytes;
}

void WriteCrafted(const std::string& folder)
{
    const Rgb white = {255, 255, 255};
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } files[] = {
        {"crafted-sof9-46000x46000.jpg", SmallJpegDeclaring(46000, 46000, JpegKind::Arithmetic, white)},
        {"crafted-sof9-16384x65500.jpg", SmallJpegDeclaring(16384, 65500, JpegKind::Arithmetic, white)},
        {"crafted-sof10-46000x46000.jpg", SmallJpegDeclaring(46000, 46000, JpegKind::ArithmeticProgressive, white)},
        {"crafted-sof9-5792x5792.jpg", SmallJpegDeclaring(5792, 5792, JpegKind::Arithmetic, white)},
        {"crafted-baseline-46000x46000.jpg", SmallJpegDeclaring(46000, 46000, JpegKind::Baseline, white)},
        {"crafted-fax-5792x5792.tif", EncodeTiff(5792, 5792, Solid(white), TiffKind::Fax)},
        {"crafted-tiff-5000x5000-cut.tif", HandMadeTiff(5000, 5000, 100)},
        {"crafted-dng-stripped.dng", DngWithoutItsData()},
    };
    for (const auto& f : files) {
        WriteFile(folder + "\\" + f.name, f.bytes);
        std::printf("%s\t%zu bytes\n", f.name, f.bytes.size());
    }
}

// Files whose metadata once cost far more than their size: XMP of shapes the dependency's toolkit
// is slow over, RDF declared over and over, and files too large to read whole; beside them plain
// files of the same sizes.
void WriteCraftedMetadata(const std::string& folder)
{
    using namespace image_test;
    std::string padding(1u << 20, ' ');
    const struct {
        const char* name;
        std::vector<BYTE> bytes;
    } packets[] = {
        {"crafted-xmp-plain-1mib.tif", TiffWithXmp(XmpPacket("<k:p>1</k:p>" + padding, kKorviNamespace))},
        {"crafted-xmp-ancestors-100001.tif",
         TiffWithXmp(XmpPacket("<photoshop:DocumentAncestors><rdf:Bag>" +
                                   Repeated(100001, "<rdf:li>xmp.did:0123456789abcdef%08d</rdf:li>") +
                                   "</rdf:Bag></photoshop:DocumentAncestors>",
                               " xmlns:photoshop=\"http://ns.adobe.com/photoshop/1.0/\""))},
        {"crafted-xmp-properties-3001.tif",
         TiffWithXmp(XmpPacket(Repeated(3001, "<k:p%d>%d</k:p%d>"), kKorviNamespace))},
        {"crafted-xmp-properties-6000.tif",
         TiffWithXmp(XmpPacket(Repeated(6000, "<k:p%d>%d</k:p%d>"), kKorviNamespace))},
        {"crafted-xmp-rdf-declarations-1mib.tif", TiffWithXmp(RdfDeclarations(1u << 20, false))},
        {"crafted-xmp-rdf-declarations-utf16.tif", TiffWithXmp(RdfDeclarations(512u << 10, true))},
    };
    for (const auto& f : packets) {
        WriteFile(folder + "\\" + f.name, f.bytes);
        std::printf("%s\t%zu bytes\n", f.name, f.bytes.size());
    }
    // A 300 MB scan as a scanner writes it, 10000 x 10000 RGB in strips of 16 rows.
    ScanTiff scan = ScanTiffOf(10000, 10000, 16, false);
    WriteFile(folder + "\\crafted-scan-300mb.tif", scan.head, scan.size);
    std::printf("crafted-scan-300mb.tif\t%llu bytes\n", static_cast<unsigned long long>(scan.size));
    // Larger ones, their pixels zeros the file system need not store: one byte under what a file
    // may take in memory, and above it.
    const struct {
        const char* name;
        DWORD height;
    } sparse[] = {{"crafted-scan-511mib.tif", 17895}, {"crafted-scan-600mib.tif", 20972}};
    for (const auto& l : sparse) {
        ScanTiff tiff = ScanTiffOf(10000, l.height, 16, false);
        WriteFile(folder + "\\" + l.name, tiff.head, tiff.size, true);
        std::printf("%s\t%llu bytes\n", l.name, static_cast<unsigned long long>(tiff.size));
    }
    // A layered TIFF whose 300 MB of layers are a tag's value, as an editor keeps them.
    ScanTiff layered = LayeredTiffOf(300000000, 4096, false);
    WriteFile(folder + "\\crafted-layered-300mb.tif", layered.head, layered.size);
    std::printf("crafted-layered-300mb.tif\t%llu bytes\n", static_cast<unsigned long long>(layered.size));
}

// The hostile shapes, each made only when it is written; beside them a plain small TIFF. head: the
// first bytes of the TIFFs extended to hundreds of MiB.
void WriteHostileShapes(const std::string& folder, std::vector<BYTE> head)
{
    using namespace image_test;
    auto whole = [](std::vector<BYTE> bytes) {
        const ULONGLONG size = bytes.size();
        return SparseFile{{{0, std::move(bytes)}}, size};
    };
    auto sparse = [](ScanTiff file) { return SparseFile{{{0, std::move(file.head)}}, file.size}; };
    if (head.empty())
        head = ScanTiffOf(160, 120, 120, false).head;
    const WORD entries = 250;
    const DWORD block = 1u << 20;
    const struct {
        const char* name;
        std::function<SparseFile()> make;
    } shapes[] = {
        {"crafted-plain-small.tif", [&] { return whole(TiffWithXmp(XmpPacket("<dc:format>image/tiff</dc:format>"))); }},
        // XMP cut and edited in the bytes held.
        {"crafted-psd-odd-tail.psd", [&] { return whole(PsdWithOddXmpTail(6000)); }},
        {"crafted-psd-odd-tail-16mib.psd", [&] { return whole(PsdWithOddXmpTail((16u << 20) + (64u << 10))); }},
        {"crafted-alt-default-last.tif", [&] { return whole(TiffWithAltDefaultLast(300)); }},
        {"crafted-namespaces-8000.tif", [&] { return whole(TiffWithXmpNamespaces(8000)); }},
        {"crafted-namespaces-20000.tif", [&] { return whole(TiffWithXmpNamespaces(20000)); }},
        {"crafted-png-stored-xmp.png", [&] { return whole(PngWithExifAndStoredXmp(300)); }},
        {"crafted-png-xmp-181kib.png", [&] { return whole(PngWithExifIptcAndLargeXmp(181u << 10)); }},
        {"crafted-png-xmp-529kib.png", [&] { return whole(PngWithExifIptcAndLargeXmp(529u << 10)); }},
        // Pictures and picture tags of large files, and their twins read whole.
        {"crafted-two-pages-54mb.tif", [&] { return TwoPageTiffAsImageMagickWrites(3000, 3000, 711); }},
        {"crafted-two-pages-13mb.tif", [&] { return TwoPageTiffAsImageMagickWrites(1500, 1500, 711); }},
        {"crafted-layers-after-strip-64mib.tif", [&] { return sparse(LayeredTiffAfterStrip(64u << 20)); }},
        {"crafted-layers-after-strip-8mib.tif", [&] { return sparse(LayeredTiffAfterStrip(8u << 20)); }},
        {"crafted-raw-after-strip-64mib.dng", [&] { return sparse(DngWithRawFileAfterStrip(64u << 20)); }},
        {"crafted-raw-after-strip-8mib.dng", [&] { return sparse(DngWithRawFileAfterStrip(8u << 20)); }},
        {"crafted-extended-512mib.tif", [&] { return sparse(HeadExtendedTo(head, (512ull << 20) - 1)); }},
        {"crafted-extended-600mib.tif", [&] { return sparse(HeadExtendedTo(head, 600ull << 20)); }},
        // Many entries naming one block of 1 MiB.
        {"crafted-shared-type0.tif", [&] { return whole(SharedBlockOfType(0, entries, block)); }},
        {"crafted-shared-type14.tif", [&] { return whole(SharedBlockOfType(14, entries, block)); }},
        {"crafted-shared-type15.tif", [&] { return whole(SharedBlockOfType(15, entries, block)); }},
        {"crafted-shared-type16.tif", [&] { return whole(SharedBlockOfType(16, entries, block)); }},
        {"crafted-shared-type17.tif", [&] { return whole(SharedBlockOfType(17, entries, block)); }},
        {"crafted-shared-type18.tif", [&] { return whole(SharedBlockOfType(18, entries, block)); }},
        {"crafted-shared-type19.tif", [&] { return whole(SharedBlockOfType(19, entries, block)); }},
        {"crafted-shared-exif-slong.tif", [&] { return whole(SharedBlockBehindSlongPointer(0x8769, entries, block)); }},
        {"crafted-shared-subifds-slong.tif",
         [&] { return whole(SharedBlockBehindSlongPointer(0x014A, entries, block)); }},
        {"crafted-shared-canon.tif", [&] { return whole(SharedBlockInCanonMakerNote(entries, block)); }},
        {"crafted-shared-exif.png", [&] { return whole(SharedBlockInPngExif(entries, block)); }},
        {"crafted-shared-exifinfo.psd", [&] { return whole(SharedBlockInPsdExifInfo(entries, block)); }},
        {"crafted-shared-junk.jpg", [&] { return whole(SharedBlockInJpegAfterJunk(entries)); }},
        // Walks of the layout.
        {"crafted-chained-strips.tif", [&] { return sparse(ChainedDirectoriesSharingStrips(255, 4u << 20)); }},
        {"crafted-subifd-pairs.tif", [&] { return whole(OverlappingSubIfdDirectories()); }},
        {"crafted-ztxt-600000.png", [&] { return whole(PngWithTinyTextChunks(600000)); }},
    };
    for (const auto& shape : shapes) {
        const SparseFile file = shape.make();
        WriteSparse(folder + "\\" + shape.name, file);
        std::printf("%s\t%llu bytes\n", shape.name, static_cast<unsigned long long>(file.size));
    }
}

}  // namespace

int main(int, char**)
{
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i) {
        char path[MAX_PATH * 2] = "";
        ::WideCharToMultiByte(CP_ACP, 0, wide[i], -1, path, sizeof path, nullptr, nullptr);
        arguments.push_back(path);
    }
    if (arguments.empty()) {
        std::fprintf(stderr, "usage: bench_thumbnails --crafted FOLDER | --crafted-metadata FOLDER [TIFF] | FILE...\n");
        return 2;
    }
    if (arguments[0] == "--crafted" && arguments.size() == 2) {
        WriteCrafted(arguments[1]);
        return 0;
    }
    if (arguments[0] == "--crafted-metadata" && (arguments.size() == 2 || arguments.size() == 3)) {
        WriteCraftedMetadata(arguments[1]);
        WriteHostileShapes(arguments[1], arguments.size() == 3 ? FileBytes(arguments[2]) : std::vector<BYTE>());
        return 0;
    }
    for (const std::string& name : arguments) {
        CTavMemFileIo file(name.c_str());
        if (FAILED(file.Open(1)) || FAILED(file.ReadWhole())) {
            std::printf("-\t-\t%s\tcannot be opened\n", name.c_str());
            continue;
        }
        std::vector<double> times;
        std::string outcome;
        for (int run = 0; run < kRuns; ++run) {
            const char* why = "";
            LARGE_INTEGER start = bench::Now();
            CTavThumbnailPtr made = MakeThumbnailFromPicture(file.GetData(), file.GetSize(), &why);
            times.push_back(bench::Milliseconds(start, bench::Now()));
            char text[64];
            if (made)
                std::snprintf(text, sizeof text, "%u x %u", unsigned(made->GetWidth()), unsigned(made->GetHeight()));
            outcome = made ? text : std::string("none: ") + why;
        }
        std::printf("%.1f\t%.1f\t%s\t%s\n", *std::min_element(times.begin(), times.end()), bench::Median(times),
                    name.c_str(), outcome.c_str());
    }
    return 0;
}
