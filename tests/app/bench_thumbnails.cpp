// Benchmark hook (not a test) for scripts/bench-thumbnails.sh: thumbnails made from pictures, as
// the preview makes them for a file without an EXIF thumbnail.
//   bench_thumbnails --crafted FOLDER   writes the crafted files into the folder: huge pictures
//                                       declared in a few bytes, pictures whose data is cut
//   bench_thumbnails --crafted-metadata FOLDER
//                                       writes files whose metadata was costly: XMP shapes, RDF
//                                       declared over and over, scans of 300 MB to 600 MiB, a
//                                       layered TIFF of 300 MB
//   bench_thumbnails FILE...            per file, the time MakeThumbnailFromPicture takes in this
//                                       process and its outcome, one line of four fields separated
//                                       by tabs: best and median of a few runs in milliseconds,
//                                       the file, "W x H" or "none: <why>"
#include "bench_support.h"

#include "metadata/image/image_fixtures.h"
#include "metadata/image/tav_io.h"
#include "metadata/image/tav_thumbnail.h"
#include "platform/imaging/fixtures.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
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
        std::fprintf(stderr, "usage: bench_thumbnails --crafted FOLDER | FILE...\n");
        return 2;
    }
    if (arguments[0] == "--crafted" && arguments.size() == 2) {
        WriteCrafted(arguments[1]);
        return 0;
    }
    if (arguments[0] == "--crafted-metadata" && arguments.size() == 2) {
        WriteCraftedMetadata(arguments[1]);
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
