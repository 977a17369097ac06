// Decoding real camera files: the pictures the viewer meets.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/imaging/ximage.h"
#include "support/gtest.h"
#include "support/samples.h"

namespace {

// Reads a whole file through Win32: the sample paths are DOS paths.
std::vector<BYTE> ReadWholeFile(const std::string& path)
{
    // The vector stays empty on every failure path (no such file, a zero-length file, a file of 2
    // GiB or more, a failed or short read), so callers test only for emptiness.
    std::vector<BYTE> bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    LARGE_INTEGER size = {};
    // One ReadFile call takes a DWORD count, and capping the size below 2^31 keeps that cast
    // exact. A zero-length file is left empty, just like an unreadable one.
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < (LONGLONG(1) << 31)) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        // A short read clears the buffer, so a partly read file never reaches a decoder.
        if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
            bytes.clear();
    }
    // Reached on every path once the open succeeded, so the handle is never leaked.
    CloseHandle(file);
    return bytes;
}

std::vector<BYTE> ReadSample(const char* name)
{
    // EXPECT_FALSE only records the failure, so the caller still goes on to decode the empty
    // buffer.
    std::vector<BYTE> bytes = ReadWholeFile(korvi_test::SamplePath(name));
    EXPECT_FALSE(bytes.empty()) << name << " could not be read";
    return bytes;
}

std::vector<std::string> AllSamples()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    // Lists only the top level of the samples directory, returning bare names that SamplePath
    // later turns back into full paths.
    HANDLE search = FindFirstFileA((korvi_test::SamplesDir() + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        // Subdirectories and the manifest are skipped, so every returned name is a sample file.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && std::string(found.cFileName) != "MANIFEST.tsv")
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

}  // namespace

TEST(CxImageSamples, DecodesCameraJpegsAndTiffs)
{
    KORVI_REQUIRE_SAMPLES();
    struct {
        const char* name;
        DWORD type;
        DWORD width, height;
    } cases[] = {
        {"exiv2_Reagan.jpg", CXIMAGE_FORMAT_JPG, 200, 130},
        {"exiv2_Reagan.tiff", CXIMAGE_FORMAT_TIF, 200, 130},
        {"ianare_DSCN0010.jpg", CXIMAGE_FORMAT_JPG, 640, 480},
        {"exiv2_exiv2-bug1026.jpg", CXIMAGE_FORMAT_JPG, 214, 142},
        {"exiftool_ExifTool.tif", CXIMAGE_FORMAT_TIF, 160, 120},
        {"mei_BigTIFF.tif", CXIMAGE_FORMAT_TIF, 64, 64},
        {"exiftool_DNG.dng", CXIMAGE_FORMAT_TIF, 8, 8},  // a raw file's first directory
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> bytes = ReadSample(c.name);
        CxImage image;
        // With CXIMAGE_FORMAT_UNKNOWN the decoder picks the format itself, and GetType then shows
        // which one it chose. An ASSERT here ends the whole test at the first file that fails.
        ASSERT_TRUE(image.Decode(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_UNKNOWN)) << image.GetLastError();
        EXPECT_EQ(image.GetType(), c.type);
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
    }
}

TEST(CxImageSamples, SamePictureAsJpegAndTiffLooksTheSame)
{
    // Channel order and row order must agree between the two decoders.
    KORVI_REQUIRE_SAMPLES();
    std::vector<BYTE> jpegBytes = ReadSample("exiv2_Reagan.jpg");
    std::vector<BYTE> tiffBytes = ReadSample("exiv2_Reagan.tiff");
    CxImage jpeg, tiff;
    ASSERT_TRUE(jpeg.Decode(jpegBytes.data(), DWORD(jpegBytes.size()), CXIMAGE_FORMAT_JPG));
    ASSERT_TRUE(tiff.Decode(tiffBytes.data(), DWORD(tiffBytes.size()), CXIMAGE_FORMAT_TIF));
    ASSERT_EQ(jpeg.GetWidth(), tiff.GetWidth());
    ASSERT_EQ(jpeg.GetHeight(), tiff.GetHeight());
    // difference sums per-channel gaps between the JPEG and the TIFF at the same pixel. spread
    // compares red and blue with the TIFF's vertically mirrored row, to prove the picture is not
    // symmetric enough to hide a row-order flip.
    long long difference = 0, spread = 0;
    const long w = jpeg.GetWidth(), h = jpeg.GetHeight();
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x) {
            RGBQUAD a = jpeg.GetPixelColor(x, y), b = tiff.GetPixelColor(x, y);
            // Row h - 1 - y is the mirror of row y: with h = 130, row 0 pairs with row 129.
            RGBQUAD mirrored = tiff.GetPixelColor(x, h - 1 - y);
            difference += std::abs(a.rgbRed - b.rgbRed) + std::abs(a.rgbGreen - b.rgbGreen) + std::abs(a.rgbBlue - b.rgbBlue);
            spread += std::abs(a.rgbRed - mirrored.rgbRed) + std::abs(a.rgbBlue - mirrored.rgbBlue);
        }
    // Averages per channel and pixel: for 200 x 130 there are 26000 pixels, so perChannel is
    // difference / 78000 and flipped is spread / 52000.
    const double perChannel = double(difference) / (3.0 * w * h);
    const double flipped = double(spread) / (2.0 * w * h);
    EXPECT_LT(perChannel, 8.0);
    EXPECT_GT(flipped, 40.0) << "the picture is not so plain that a flip would go unseen";
}

TEST(CxImageSamples, DamagedAndForeignFilesFailCleanly)
{
    KORVI_REQUIRE_SAMPLES();
    const char* names[] = {
        "exiv2_exiv2-bug1247.jpg",                    // a 17-byte stub
        "exiv2_issue_853_poc.jpg",                    // a fuzzer's file
        "taglibsharp_sample_olympus_corrupt_mn.jpg",  // its picture data is cut short
        "libexif_pentax_makernote_variant_4.jpg",     // metadata only, no picture
        "filetype_fixture.nef",                       // the first 128 bytes of a raw file
        "filetype_fixture-Leica-M10.dng",             // the first 100 KB
        "exiftool_Nikon.nef",                         // picture data stripped
        "exiv2_IMG_1361.dng",
        "exiftool_CanonRaw.crw",                      // raw formats not built on TIFF
        "exiv2_issue_857_poc.raf",
        "filetype_fixture.orf",
        "exiftool_PNG.png",                           // formats the kit is not built with
        "exiftool_Jpeg2000.jp2",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::vector<BYTE> bytes = ReadSample(name);
        CxImage image;
        // A file that fails must also leave the image invalid and set a non-empty error text.
        EXPECT_FALSE(image.Decode(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_UNKNOWN));
        EXPECT_FALSE(image.IsValid());
        EXPECT_STRNE(image.GetLastError(), "");
    }
}

TEST(CxImageSamples, EveryFileGoesThroughThePreviewRoad)
{
    // Decode, fit into 160 x 160, make a bitmap: what the viewer did when a file had no EXIF
    // thumbnail. Every file either fails or gets through.
    KORVI_REQUIRE_SAMPLES();
    const std::vector<std::string> names = AllSamples();
    ASSERT_FALSE(names.empty());
    int decoded = 0;
    HDC screen = GetDC(nullptr);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // ReadWholeFile is used rather than ReadSample so that an unreadable name is skipped
        // instead of failing the test.
        std::vector<BYTE> bytes = ReadWholeFile(korvi_test::SamplePath(name.c_str()));
        if (bytes.empty())
            continue;  // a name Windows cannot spell
        CxImage image;
        if (image.Decode(bytes.data(), DWORD(bytes.size()), CXIMAGE_FORMAT_UNKNOWN)) {
            ++decoded;
            const double ratio = double(image.GetWidth()) / image.GetHeight();
            // The longer side becomes 160 and the other side is scaled. For 640 x 480, ratio 1.333
            // gives 160 x 120. For 480 x 640, ratio 0.75 gives 120 x 160. For a square, ratio 1
            // gives 160 x 160.
            const long width = ratio > 1 ? 160 : long(160 * ratio), height = ratio > 1 ? long(160 / ratio) : 160;
            CxImage thumbnail;
            // The std::max keeps extreme shapes at 1 pixel or more: 2000 x 1 would otherwise give
            // a height of long(0.08) = 0.
            ASSERT_TRUE(image.Resample(std::max(width, 1L), std::max(height, 1L), 2, &thumbnail));
            // The bitmap is made against the one screen DC taken before the loop, and each bitmap
            // is deleted before the next file.
            HBITMAP bitmap = thumbnail.MakeBitmap(screen);
            EXPECT_NE(bitmap, nullptr);
            DeleteObject(bitmap);
        }
    }
    ReleaseDC(nullptr, screen);
    // Counts successful decodes only; files that fail cleanly do not count against the test.
    EXPECT_GE(decoded, 30) << "most JPEG and TIFF samples decode";
}
