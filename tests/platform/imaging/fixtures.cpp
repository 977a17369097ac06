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
    // Written through WriteProc and read back by EncodeTiff once libtiff has closed the file.
    std::vector<uint8_t> bytes;
    // May pass the end of bytes after a seek. Reads there give 0, and a write fills the gap with
    // zeros.
    uint64_t position = 0;
};

// The handle is the MemoryFile address given to TIFFClientOpen.
MemoryFile& FileOf(thandle_t h) { return *static_cast<MemoryFile*>(h); }

tmsize_t ReadProc(thandle_t h, void* buffer, tmsize_t size)
{
    MemoryFile& f = FileOf(h);
    if (f.position >= f.bytes.size())
        return 0;
    // The copy is cut to what remains, so a read near the end returns fewer bytes than asked.
    size_t n = std::min<uint64_t>(static_cast<uint64_t>(size), f.bytes.size() - f.position);
    memcpy(buffer, f.bytes.data() + f.position, n);
    f.position += n;
    return static_cast<tmsize_t>(n);
}

tmsize_t WriteProc(thandle_t h, void* buffer, tmsize_t size)
{
    MemoryFile& f = FileOf(h);
    // resize zero-fills any bytes between the old end and the write position.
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

// The vector owns the bytes, so closing has nothing to release.
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return FileOf(h).bytes.size(); }
// Returning 0 declines mapping, so libtiff reads through ReadProc.
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

// Little-endian, low byte first, as both the "II" TIFF header and BMP need.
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

namespace {

// Opened for writing on the caller's MemoryFile, which must outlive the TIFF handle. Failure
// throws rather than returning null.
TIFF* OpenForWriting(MemoryFile& file)
{
    TIFF* tif = TIFFClientOpen("fixture", "w", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc, MapProc,
                               UnmapProc);
    if (!tif)
        throw std::runtime_error("TIFF fixture could not be opened");
    return tif;
}

// Writes the fields and the data of one picture into the current directory; false when libtiff
// refuses a row or tile.
bool WritePicture(TIFF* tif, uint32_t width, uint32_t height, const PixelSource& shown, TiffKind kind,
                  uint16_t orientation, uint32_t subfileType)
{
    const bool fax = kind == TiffKind::Fax;
    // Fax and bilevel pictures are 1 bit per pixel with one sample. Grey is 8 bits with one
    // sample, and every other kind is RGB.
    const bool bits = fax || kind == TiffKind::Bilevel;
    const uint16_t samples = kind == TiffKind::Gray || bits ? 1 : 3;
    TIFFSetField(tif, TIFFTAG_SUBFILETYPE, subfileType);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits ? 1 : 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
    // Fax uses min-is-white, so a set bit is black. Bilevel uses min-is-black, so a set bit is
    // white.
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC,
                 fax ? PHOTOMETRIC_MINISWHITE : samples == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION,
                 fax                                                           ? COMPRESSION_CCITTFAX4
                 : kind == TiffKind::RgbLzw || kind == TiffKind::RgbOneStrip ? COMPRESSION_LZW
                                                                               : COMPRESSION_NONE);

    // The pixel stored at column x of row y, so that the picture shown in the orientation is the
    // one asked for.
    const bool mirrored = orientation == ORIENTATION_TOPRIGHT || orientation == ORIENTATION_BOTRIGHT;
    // For TOPRIGHT at width 4, stored column 0 holds shown column 3. BOTRIGHT also reverses the
    // rows.
    const bool flipped = orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_BOTLEFT;
    auto pixels = [&](uint32_t x, uint32_t y) {
        return shown(mirrored ? width - 1 - x : x, flipped ? height - 1 - y : y);
    };
    auto sample = [&](uint32_t x, uint32_t y, uint8_t* p) {
        Rgb c = pixels(x, y);
        if (samples == 1) {
            // Grey keeps only the green channel of the shown colour.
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
                // Cleared for each tile, so the parts of edge tiles past the width or height hold
                // zeros rather than the previous tile's pixels.
                std::fill(buffer.begin(), buffer.end(), 0);
                for (uint32_t y = 0; y < tile && ty + y < height; ++y)
                    for (uint32_t x = 0; x < tile && tx + x < width; ++x)
                        sample(tx + x, ty + y, &buffer[(size_t(y) * tile + x) * samples]);
                // Once a write fails, the && skips all later writes, and ok stays false.
                ok = ok && TIFFWriteTile(tif, buffer.data(), tx, ty, 0, 0) >= 0;
            }
    } else if (bits) {
        // Fax writes the whole picture as one strip, and bilevel uses strips of 8 rows.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, fax ? height : 8);
        // Width 10 needs (10 + 7) / 8 = 2 bytes per row.
        std::vector<uint8_t> row((size_t(width) + 7) / 8);
        for (uint32_t y = 0; y < height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            for (uint32_t x = 0; x < width; ++x)
                if ((pixels(x, y).g < 128) == fax)
                    row[x / 8] |= uint8_t(0x80 >> (x % 8));
            ok = ok && TIFFWriteScanline(tif, row.data(), y, 0) >= 0;
        }
    } else {
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kind == TiffKind::RgbOneStrip ? height : 8);
        std::vector<uint8_t> row(size_t(width) * samples);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x)
                sample(x, y, &row[size_t(x) * samples]);
            ok = ok && TIFFWriteScanline(tif, row.data(), y, 0) >= 0;
        }
    }
    return ok;
}

}  // namespace

std::vector<uint8_t> EncodeTiff(uint32_t width, uint32_t height, const PixelSource& pixels, TiffKind kind,
                                uint16_t orientation)
{
    MemoryFile file;
    TIFF* tif = OpenForWriting(file);
    const bool ok = WritePicture(tif, width, height, pixels, kind, orientation, 0);
    // Closed before the result is checked, so the handle is released and the directory flushed
    // even when a row failed.
    TIFFClose(tif);
    if (!ok)
        throw std::runtime_error("TIFF fixture could not be written");
    return file.bytes;
}

std::vector<uint8_t> EncodeTiffWithReducedCopy(uint32_t width, uint32_t height, const PixelSource& pixels,
                                               uint32_t reducedWidth, uint32_t reducedHeight,
                                               const PixelSource& reducedPixels, bool asSubDirectory)
{
    MemoryFile file;
    TIFF* tif = OpenForWriting(file);
    if (asSubDirectory) {
        // The directory written next becomes the first one's sub-directory.
        uint64_t offsets[1] = {0};
        // A SubIFD count of 1 makes libtiff write the next directory as the first one's
        // sub-directory and fill in this zero offset. Without it, the reduced copy is the second
        // top-level directory.
        TIFFSetField(tif, TIFFTAG_SUBIFD, 1, offsets);
    }
    bool ok = WritePicture(tif, width, height, pixels, TiffKind::RgbLzw, ORIENTATION_TOPLEFT, 0) &&
              TIFFWriteDirectory(tif);
    ok = ok && WritePicture(tif, reducedWidth, reducedHeight, reducedPixels, TiffKind::RgbLzw, ORIENTATION_TOPLEFT,
                            FILETYPE_REDUCEDIMAGE);
    TIFFClose(tif);
    if (!ok)
        throw std::runtime_error("TIFF fixture could not be written");
    return file.bytes;
}

std::vector<uint8_t> EncodeBmp(uint32_t width, uint32_t height, const PixelSource& pixels, int bits, bool topDown)
{
    std::vector<Rgb> palette;
    std::map<uint32_t, uint8_t> indexOf;
    // At 8 bits, each distinct colour gets the next palette index in the order first met, scanning
    // rows top to bottom.
    if (bits == 8)
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                Rgb c = pixels(x, y);
                uint32_t key = uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
                if (indexOf.emplace(key, uint8_t(palette.size())).second)
                    palette.push_back(c);
            }
    // Rows are padded to 4 bytes: width 5 at 24 bits is 15 bytes, stored as 16.
    const uint32_t stride = (width * bits / 8 + 3) & ~3u;
    // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry.
    const uint32_t offset = 14 + 40 + uint32_t(palette.size()) * 4;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + stride * height);
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, width);
    // A negative height marks a top-down file.
    Put32(out, topDown ? uint32_t(-int32_t(height)) : height);
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);  // BI_RGB
    Put32(out, stride * height);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, uint32_t(palette.size()));
    Put32(out, 0);
    // Palette entries are blue, green, red, then a zero byte.
    for (const Rgb& c : palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (uint32_t row = 0; row < height; ++row) {
        // A bottom-up file stores the last shown row first.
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
        // Pads the row to the stride with zeros.
        out.resize(start + stride, 0);
    }
    return out;
}

// Writes a little-endian TIFF with a single directory at offset 8, whatever the entries claim.
// Entries are sorted by tag, so callers may list them in any order. Values longer than four bytes
// follow the directory in entry order, then come dataBytes of 0x80 filler.
std::vector<uint8_t> HandMadeTiff(std::vector<TiffEntry> entries, uint32_t dataBytes)
{
    std::sort(entries.begin(), entries.end(),
              [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
    const uint32_t ifdOffset = 8;
    // For 9 entries: 8 + 2 + 9 × 12 + 4 = 122.
    const uint32_t ifdEnd = ifdOffset + 2 + uint32_t(entries.size()) * 12 + 4;
    // Values of more than four bytes follow the directory, then the data.
    uint32_t valuesEnd = ifdEnd;
    for (const TiffEntry& e : entries) {
        // Type 1 takes one byte per value, type 3 two, and every other type four.
        const uint32_t bytes = uint32_t(e.values.size()) * (e.type == 1 ? 1 : e.type == 3 ? 2 : 4);
        if (bytes > 4)
            valuesEnd += bytes;
    }
    const uint32_t dataOffset = valuesEnd;
    // An atData value is an offset from the start of the data, so {0} points at the first filler
    // byte.
    auto value = [&](const TiffEntry& e, size_t i) { return e.values[i] + (e.atData ? dataOffset : 0); };

    std::vector<uint8_t> out = {'I', 'I', 42, 0};
    Put32(out, ifdOffset);
    Put16(out, uint32_t(entries.size()));
    std::vector<uint8_t> values;
    for (const TiffEntry& e : entries) {
        Put16(out, e.tag);
        Put16(out, e.type);
        Put32(out, uint32_t(e.values.size()));
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < e.values.size(); ++i) {
            if (e.type == 1)
                bytes.push_back(uint8_t(value(e, i)));
            else if (e.type == 3)
                Put16(bytes, value(e, i));
            else
                Put32(bytes, value(e, i));
        }
        // Longer values get an offset into the value area, while shorter ones sit in the entry
        // itself, padded with zeros to 4 bytes.
        if (bytes.size() > 4) {
            Put32(out, ifdEnd + uint32_t(values.size()));
            values.insert(values.end(), bytes.begin(), bytes.end());
        } else {
            bytes.resize(4, 0);
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    // A next-directory offset of 0 ends the chain after this one directory.
    Put32(out, 0);
    out.insert(out.end(), values.begin(), values.end());
    out.resize(out.size() + dataBytes, 0x80);
    return out;
}

std::vector<uint8_t> HandMadeTiff(uint32_t width, uint32_t height, uint32_t dataBytes)
{
    // One uncompressed 8-bit grey strip covers the whole picture, and its count is dataBytes
    // whatever width × height comes to.
    return HandMadeTiff({{256, 4, {width}},
                         {257, 4, {height}},
                         {258, 3, {8}},           // BitsPerSample
                         {259, 3, {1}},           // Compression: none
                         {262, 3, {1}},           // Photometric: black is zero
                         {273, 4, {0}, true},     // StripOffsets
                         {277, 3, {1}},           // SamplesPerPixel
                         {278, 4, {height}},      // RowsPerStrip
                         {279, 4, {dataBytes}}},  // StripByteCounts
                        dataBytes);
}

std::vector<uint8_t> DngWithoutItsData()
{
    // dataBytes is 0, so the strip offset points at the end of the file while its count claims
    // 5364435 bytes. The three 16-bit values of entry 258 are 6 bytes, so they go into the value
    // area.
    return HandMadeTiff({{254, 4, {1}},              // NewSubfileType: a reduced-resolution picture
                         {256, 4, {4032}},
                         {257, 4, {3024}},
                         {258, 3, {8, 8, 8}},
                         {259, 3, {7}},              // JPEG
                         {262, 3, {6}},              // YCbCr
                         {273, 4, {0}, true},
                         {277, 3, {3}},
                         {278, 4, {3024}},
                         {279, 4, {5364435}},
                         {50706, 1, {1, 4, 0, 0}}},  // DNGVersion
                        0);
}

}  // namespace imaging_test
