// TIFF and BMP fixtures, written into memory.
#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include <tiffio.h>

#include "fixtures.h"

namespace imaging_test {
namespace {

// A growing file in memory for libtiff to write into.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    uint64_t position = 0;
};

MemoryFile& FileOf(thandle_t h) { return *static_cast<MemoryFile*>(h); }

tmsize_t ReadProc(thandle_t h, void* buffer, tmsize_t size)
{
    MemoryFile& f = FileOf(h);
    if (f.position >= f.bytes.size())
        return 0;
    size_t n = std::min<uint64_t>(static_cast<uint64_t>(size), f.bytes.size() - f.position);
    memcpy(buffer, f.bytes.data() + f.position, n);
    f.position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t WriteProc(thandle_t h, void* buffer, tmsize_t size)
{
    MemoryFile& f = FileOf(h);
    if (f.position + size > f.bytes.size())
        f.bytes.resize(f.position + size);
    memcpy(f.bytes.data() + f.position, buffer, static_cast<size_t>(size));
    f.position += size;
    return size;
}

toff_t SeekProc(thandle_t h, toff_t offset, int whence)
{
    MemoryFile& f = FileOf(h);
    if (whence == SEEK_SET)
        f.position = offset;
    else if (whence == SEEK_CUR)
        f.position += offset;
    else
        f.position = f.bytes.size() + offset;
    return f.position;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return FileOf(h).bytes.size(); }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeTiff(uint32_t width, uint32_t height, const PixelSource& pixels, TiffKind kind)
{
    MemoryFile file;
    TIFF* tif = TIFFClientOpen("fixture", "w", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                               UnmapProc);
    if (!tif)
        throw std::runtime_error("TIFF fixture could not be opened");
    const uint16_t samples = kind == TiffKind::Gray ? 1 : 3;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, kind == TiffKind::Gray ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, kind == TiffKind::RgbLzw ? COMPRESSION_LZW : COMPRESSION_NONE);

    auto sample = [&](uint32_t x, uint32_t y, uint8_t* p) {
        Rgb c = pixels(x, y);
        if (samples == 1) {
            p[0] = c.g;
        } else {
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    };
    bool ok = true;
    if (kind == TiffKind::RgbTiled) {
        const uint32_t tile = 16;
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, tile);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, tile);
        std::vector<uint8_t> buffer(size_t(tile) * tile * samples);
        for (uint32_t ty = 0; ty < height; ty += tile)
            for (uint32_t tx = 0; tx < width; tx += tile) {
                std::fill(buffer.begin(), buffer.end(), 0);
                for (uint32_t y = 0; y < tile && ty + y < height; ++y)
                    for (uint32_t x = 0; x < tile && tx + x < width; ++x)
                        sample(tx + x, ty + y, &buffer[(size_t(y) * tile + x) * samples]);
                ok = ok && TIFFWriteTile(tif, buffer.data(), tx, ty, 0, 0) >= 0;
            }
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 8);
        std::vector<uint8_t> row(size_t(width) * samples);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x)
                sample(x, y, &row[size_t(x) * samples]);
            ok = ok && TIFFWriteScanline(tif, row.data(), y, 0) >= 0;
        }
    }
    TIFFClose(tif);
    if (!ok)
        throw std::runtime_error("TIFF fixture could not be written");
    return file.bytes;
}

std::vector<uint8_t> EncodeBmp(uint32_t width, uint32_t height, const PixelSource& pixels, int bits, bool topDown)
{
    std::vector<Rgb> palette;
    std::map<uint32_t, uint8_t> indexOf;
    if (bits == 8)
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                Rgb c = pixels(x, y);
                uint32_t key = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
                if (indexOf.emplace(key, uint8_t(palette.size())).second)
                    palette.push_back(c);
            }
    const uint32_t stride = (width * bits / 8 + 3) & ~3u;
    const uint32_t offset = 14 + 40 + uint32_t(palette.size()) * 4;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + stride * height);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    Put32(out, topDown ? uint32_t(-int32_t(height)) : height);
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);  // BI_RGB
    Put32(out, stride * height);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, uint32_t(palette.size()));
    Put32(out, 0);
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (uint32_t row = 0; row < height; ++row) {
        const uint32_t y = topDown ? row : height - 1 - row;
        size_t start = out.size();
        for (uint32_t x = 0; x < width; ++x) {
            Rgb c = pixels(x, y);
            if (bits == 8) {
                out.push_back(indexOf[uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b]);
            } else {
                out.push_back(c.b);
                out.push_back(c.g);
                out.push_back(c.r);
                if (bits == 32)
                    out.push_back(255);
            }
        }
        out.resize(start + stride, 0);
    }
    return out;
}

std::vector<uint8_t> HandMadeTiff(uint32_t width, uint32_t height, uint32_t dataBytes)
{
    // Header, then nine entries, then the strip.
    const uint16_t entries = 9;
    const uint32_t ifdOffset = 8;
    const uint32_t dataOffset = ifdOffset + 2 + entries * 12 + 4;
    std::vector<uint8_t> out = {'I', 'I', 42, 0};
    Put32(out, ifdOffset);
    Put16(out, entries);
    auto entry = [&](uint16_t tag, uint16_t type, uint32_t value) {
        Put16(out, tag);
        Put16(out, type);
        Put32(out, 1);
        if (type == 3) {
            Put16(out, value);
            Put16(out, 0);
        } else {
            Put32(out, value);
        }
    };
    entry(256, 4, width);           // ImageWidth
    entry(257, 4, height);          // ImageLength
    entry(258, 3, 8);               // BitsPerSample
    entry(259, 3, 1);               // Compression: none
    entry(262, 3, 1);               // Photometric: black is zero
    entry(273, 4, dataOffset);      // StripOffsets
    entry(277, 3, 1);               // SamplesPerPixel
    entry(278, 4, height);          // RowsPerStrip
    entry(279, 4, dataBytes);       // StripByteCounts
    Put32(out, 0);
    out.resize(out.size() + dataBytes, 0x80);
    return out;
}

}  // namespace imaging_test
