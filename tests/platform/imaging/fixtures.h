// Pictures made in code for the imaging tests: JPEG and TIFF through the real encoders, BMP and
// hand-made TIFF headers byte by byte. Free of windows.h, since libjpeg's header is behind it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace imaging_test {

struct Rgb {
    uint8_t r, g, b;
};

// The colour of pixel (x, y), y counted from the top row.
using PixelSource = std::function<Rgb(uint32_t x, uint32_t y)>;

// Arithmetic: sequential with arithmetic coding (SOF9); ArithmeticProgressive: SOF10.
enum class JpegKind { Baseline, Progressive, Grayscale, AdobeCmyk, Arithmetic, ArithmeticProgressive };

std::vector<uint8_t> EncodeJpeg(uint32_t width, uint32_t height, const PixelSource& pixels,
                                JpegKind kind = JpegKind::Baseline, int quality = 95);

// RgbOneStrip: LZW, one strip for the whole picture. Fax: one bit a pixel (black where green is
// below 128), CCITT group 4, white is zero, one strip as fax machines write it. Bilevel: one bit a
// pixel, uncompressed, black is zero, in strips.
enum class TiffKind { Rgb, RgbLzw, RgbOneStrip, RgbTiled, Gray, Fax, Bilevel };

// orientation: the Orientation tag; the rows are stored so that the picture shown is the same.
std::vector<uint8_t> EncodeTiff(uint32_t width, uint32_t height, const PixelSource& pixels,
                                TiffKind kind = TiffKind::Rgb, uint16_t orientation = 1);

// An LZW RGB TIFF of the picture whose second directory holds a reduced-resolution copy (subfile
// type 1) of another picture: the directory after the first, or its sub-directory.
std::vector<uint8_t> EncodeTiffWithReducedCopy(uint32_t width, uint32_t height, const PixelSource& pixels,
                                               uint32_t reducedWidth, uint32_t reducedHeight,
                                               const PixelSource& reducedPixels, bool asSubDirectory);

// An uncompressed BMP of 8 (palette of the distinct colours), 24 or 32 bits, bottom-up unless
// topDown.
std::vector<uint8_t> EncodeBmp(uint32_t width, uint32_t height, const PixelSource& pixels, int bits,
                               bool topDown = false);

// An entry of a hand-made TIFF directory: BYTE (1), SHORT (3) or LONG (4) values; with atData
// each value counts from the start of the data that follows the directory.
struct TiffEntry {
    uint16_t tag;
    uint16_t type;
    std::vector<uint32_t> values;
    bool atData = false;
};

// A little-endian TIFF of one directory of the entries (values of more than four bytes after it),
// then dataBytes bytes of 0x80.
std::vector<uint8_t> HandMadeTiff(std::vector<TiffEntry> entries, uint32_t dataBytes);

// A little-endian TIFF of one 8-bit grey strip whose header claims width x height; the strip
// holds only dataBytes bytes.
std::vector<uint8_t> HandMadeTiff(uint32_t width, uint32_t height, uint32_t dataBytes);

// As a phone's raw file with its picture data stripped: a DNG whose first directory, a JPEG-coded
// preview of 4032 x 3024, has its only strip begin where the file ends.
std::vector<uint8_t> DngWithoutItsData();

// Offset of the first marker FF xx at or after from, or the size when there is none.
size_t FindMarker(const std::vector<uint8_t>& jpeg, uint8_t marker, size_t from = 2);

// Offsets of every start-of-scan marker (FF DA), in order.
std::vector<size_t> ScanStarts(const std::vector<uint8_t>& jpeg);

// Offset just past the entropy-coded data of the scan whose marker is at sos, in a file of
// EncodeJpeg: where the next tables (DHT, DAC), the next scan or the end of image begin; or the
// size.
size_t EndOfScanData(const std::vector<uint8_t>& jpeg, size_t sos);

// Writes new dimensions into the frame header EncodeJpeg writes (SOF0, SOF2, SOF9 or SOF10);
// empty when there is none.
std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height);

// The JPEG up to the end of its first scan's data, with nothing after it (no end marker).
std::vector<uint8_t> FirstScanOnly(const std::vector<uint8_t>& jpeg);

inline PixelSource Solid(Rgb c)
{
    return [c](uint32_t, uint32_t) { return c; };
}

// A solid 16 x 16 picture whose frame header claims width x height: a few hundred bytes that
// declare a large picture.
std::vector<uint8_t> SmallJpegDeclaring(uint16_t width, uint16_t height, JpegKind kind, Rgb colour);

}  // namespace imaging_test
