// The JPEG encoder of the fixtures; libjpeg's header must not meet windows.h.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

#include "fixtures.h"
#include "platform/imaging/jpeg_markers.h"

namespace imaging_test {
namespace {

using namespace jpeg_marker;

struct Encoder {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    jmp_buf jump;
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    std::vector<JSAMPLE> row;
};

[[noreturn]] void OnError(j_common_ptr cinfo) { longjmp(static_cast<Encoder*>(cinfo->client_data)->jump, 1); }

void Run(Encoder& e, uint32_t width, uint32_t height, const PixelSource& pixels, JpegKind kind, int quality)
{
    jpeg_compress_struct& cinfo = e.cinfo;
    jpeg_mem_dest(&cinfo, &e.output, &e.outputSize);
    cinfo.image_width = width;
    cinfo.image_height = height;
    switch (kind) {
    case JpegKind::Grayscale: cinfo.input_components = 1; cinfo.in_color_space = JCS_GRAYSCALE; break;
    case JpegKind::AdobeCmyk: cinfo.input_components = 4; cinfo.in_color_space = JCS_CMYK; break;
    default: cinfo.input_components = 3; cinfo.in_color_space = JCS_RGB; break;
    }
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (kind == JpegKind::Progressive || kind == JpegKind::ArithmeticProgressive)
        jpeg_simple_progression(&cinfo);
    cinfo.arith_code = kind == JpegKind::Arithmetic || kind == JpegKind::ArithmeticProgressive;
    // For CMYK libjpeg adds the Adobe marker; the values below follow Adobe's inverted
    // convention, where 255 is no ink.
    jpeg_start_compress(&cinfo, TRUE);
    e.row.resize(size_t(width) * cinfo.input_components);
    while (cinfo.next_scanline < height) {
        const uint32_t y = cinfo.next_scanline;
        for (uint32_t x = 0; x < width; ++x) {
            Rgb c = pixels(x, y);
            JSAMPLE* p = e.row.data() + size_t(x) * cinfo.input_components;
            if (kind == JpegKind::Grayscale) {
                p[0] = c.g;
            } else if (kind == JpegKind::AdobeCmyk) {
                // Inverted CMYK without black: each value is the colour's own.
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = 255;
            } else {
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
            }
        }
        JSAMPROW line = e.row.data();
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(uint32_t width, uint32_t height, const PixelSource& pixels, JpegKind kind, int quality)
{
    Encoder e;
    e.cinfo.err = jpeg_std_error(&e.errors);
    e.errors.error_exit = OnError;
    e.cinfo.client_data = &e;
    if (setjmp(e.jump)) {
        jpeg_destroy_compress(&e.cinfo);
        free(e.output);
        throw std::runtime_error("JPEG fixture could not be encoded");
    }
    jpeg_create_compress(&e.cinfo);
    e.cinfo.client_data = &e;
    Run(e, width, height, pixels, kind, quality);
    std::vector<uint8_t> bytes(e.output, e.output + e.outputSize);
    jpeg_destroy_compress(&e.cinfo);
    free(e.output);
    return bytes;
}

size_t FindMarker(const std::vector<uint8_t>& jpeg, uint8_t marker, size_t from)
{
    for (size_t i = from; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == kPrefix && jpeg[i + 1] == marker)
            return i;
    return jpeg.size();
}

std::vector<size_t> ScanStarts(const std::vector<uint8_t>& jpeg)
{
    std::vector<size_t> starts;
    for (size_t at = FindMarker(jpeg, kSos); at < jpeg.size(); at = FindMarker(jpeg, kSos, at + 2))
        starts.push_back(at);
    return starts;
}

size_t EndOfScanData(const std::vector<uint8_t>& jpeg, size_t sos)
{
    if (sos + 4 > jpeg.size())
        return jpeg.size();
    // What libjpeg writes after a scan's data, found by its bytes rather than by the decoder's rule
    // for the end of the data: it writes no restart markers and stuffs every FF in the data, so
    // none of these pairs can stand inside it.
    const size_t data = sos + 2 + (size_t(jpeg[sos + 2]) << 8 | jpeg[sos + 3]);
    size_t end = jpeg.size();
    for (uint8_t next : {kDht, kDac, kSos, kEoi})
        end = std::min(end, FindMarker(jpeg, next, data));
    return end;
}

std::vector<uint8_t> WithFrameSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height)
{
    // Segment by segment: table bytes may look like markers. The frame is one of those the
    // encoder writes, named here rather than found by the decoder's rule for a frame.
    for (size_t i = 2; i + 9 <= jpeg.size() && jpeg[i] == kPrefix;
         i += 2 + (size_t(jpeg[i + 2]) << 8 | jpeg[i + 3])) {
        const uint8_t m = jpeg[i + 1];
        if (m == kSos)
            break;
        if (m != kSof0 && m != kSof2 && m != kSof9 && m != kSof10)
            continue;
        jpeg[i + 5] = uint8_t(height >> 8);
        jpeg[i + 6] = uint8_t(height);
        jpeg[i + 7] = uint8_t(width >> 8);
        jpeg[i + 8] = uint8_t(width);
        return jpeg;
    }
    return {};
}

std::vector<uint8_t> FirstScanOnly(const std::vector<uint8_t>& jpeg)
{
    return std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + EndOfScanData(jpeg, ScanStarts(jpeg).at(0)));
}

std::vector<uint8_t> SmallJpegDeclaring(uint16_t width, uint16_t height, JpegKind kind, Rgb colour)
{
    return WithFrameSize(EncodeJpeg(16, 16, Solid(colour), kind), width, height);
}

}  // namespace imaging_test
