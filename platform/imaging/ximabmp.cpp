// BMP decoding: uncompressed 8-bit (palette), 24-bit and 32-bit pictures, either row order.
#include <cstring>

#include "platform/imaging/ximadecode.h"

namespace ximage_detail {
namespace {

// Reads little-endian values; Le32 joins two Le16 halves, so the bytes 01 02 03 04 give
// 0x04030201.
uint32_t Le16(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t Le32(const uint8_t* p) { return Le16(p) | Le16(p + 2) << 16; }

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, const DecodeRequest& request, Picture& picture, const char** error)
{
    // The picture is cleared first, so every false return leaves it empty. The error holds the
    // general reason, which is replaced only for a layout that is well formed but not handled.
    picture = Picture();
    *error = "corrupt BMP data";
    if (!data || size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return false;
    const uint8_t* info = data + kFileHeaderSize;
    // These are the standard BITMAPINFOHEADER offsets: width at 4, height at 8, planes at 12, bit
    // count at 14, compression at 16, colours used at 32. The pixel data offset sits at byte 10 of
    // the file header.
    const uint32_t infoSize = Le32(info);
    const int32_t width = static_cast<int32_t>(Le32(info + 4));
    const int32_t rawHeight = static_cast<int32_t>(Le32(info + 8));
    const uint32_t bits = Le16(info + 14);
    const uint32_t compression = Le32(info + 16);
    const uint32_t offset = Le32(data + 10);
    // The subtraction cannot wrap, since size is at least 54 here. INT32_MIN is refused because
    // its negation below would overflow.
    if (infoSize < kInfoHeaderSize || infoSize > size - kFileHeaderSize || width <= 0 || rawHeight == 0 ||
        rawHeight == INT32_MIN || Le16(info + 12) != 1)
        return false;
    if (compression != 0 || (bits != 8 && bits != 24 && bits != 32)) {
        *error = "BMP layout not supported";
        return false;
    }
    // A negative height marks rows stored top row first.
    const bool topDown = rawHeight < 0;
    const uint32_t height = static_cast<uint32_t>(topDown ? -rawHeight : rawHeight);

    // The palette of an 8-bit picture follows the header: blue, green, red, reserved.
    const uint8_t* palette = nullptr;
    uint32_t colours = 0;
    if (bits == 8) {
        colours = Le32(info + 32);
        // A count of 0 means the full 256 entries, and larger counts are clamped to 256.
        if (colours == 0 || colours > 256)
            colours = 256;
        // The sum is done in 64 bits, so a huge infoSize cannot wrap the check.
        if (uint64_t(kFileHeaderSize) + infoSize + uint64_t(colours) * 4 > size)
            return false;
        palette = info + infoSize;
    }

    // Every row must be there before anything is allocated.
    const uint64_t sourceStride = (uint64_t(width) * bits / 8 + 3) & ~uint64_t(3);
    // Rows are padded to 4 bytes, so a width of 5 at 24 bits gives 15 bytes, rounded up to 16.
    // Checking offset first keeps size - offset from underflowing.
    if (offset > size || sourceStride * height > size - offset)
        return false;
    // The bound and budget are checked before anything is allocated; a probe stops here.
    if (!MayDecode(uint32_t(width), height, request.maxSide, error))
        return false;
    if (request.probe)
        return true;
    RowReducer rows;
    if (!rows.Begin(picture, uint32_t(width), height, ReductionFor(uint32_t(width), height, request), error))
        return false;

    // Rows are taken in the order they lie in the file; a bottom-up file gives the bottom row first.
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* from = data + offset + sourceStride * y;
        uint8_t* to = rows.NextRow();
        // A palette entry begins with blue, green, red, the picture's own order, so three bytes
        // are copied. An index beyond the palette gives black.
        for (int32_t x = 0; x < width; ++x, to += 3) {
            if (bits == 8) {
                const uint32_t index = from[x];
                if (index < colours)
                    memcpy(to, palette + 4 * index, 3);
                else
                    memset(to, 0, 3);
            } else {
                // Pixels of 24 and 32 bits are already blue-green-red; the fourth byte of a 32-bit
                // pixel is skipped.
                memcpy(to, from + x * (bits / 8), 3);
            }
        }
        rows.CommitRow();
    }
    // A bottom-up file delivered its bottom row first, so it is marked flipped.
    rows.Finish(!topDown);
    // The declared size is kept even when the rows were reduced.
    picture.declaredWidth = uint32_t(width);
    picture.declaredHeight = height;
    return true;
}

}  // namespace ximage_detail
