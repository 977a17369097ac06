// Benchmark hook (not a test) for scripts/bench-thumbnails.sh: thumbnails made from pictures, as
// the preview makes them for a file without an EXIF thumbnail.
//   bench_thumbnails --crafted FOLDER   writes the crafted files into the folder: huge pictures
//                                       declared in a few bytes, pictures whose data is cut
//   bench_thumbnails FILE...            per file, the time MakeThumbnailFromPicture takes in this
//                                       process and its outcome, one line of four fields separated
//                                       by tabs: best and median of a few runs in milliseconds,
//                                       the file, "W x H" or "none: <why>"
#include "bench_support.h"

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
        const std::string path = folder + "\\" + f.name;
        HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        if (file != INVALID_HANDLE_VALUE) {
            ::WriteFile(file, f.bytes.data(), DWORD(f.bytes.size()), &written, nullptr);
            ::CloseHandle(file);
        }
        std::printf("%s\t%zu bytes\n", f.name, f.bytes.size());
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
        std::fprintf(stderr, "usage: bench_thumbnails --crafted FOLDER | FILE...\n");
        return 2;
    }
    if (arguments[0] == "--crafted" && arguments.size() == 2) {
        WriteCrafted(arguments[1]);
        return 0;
    }
    for (const std::string& name : arguments) {
        CTavMemFileIo file(name.c_str());
        if (FAILED(file.Open(1))) {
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
