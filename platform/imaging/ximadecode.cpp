// What the decoders share: the reasons they give, the budget and the picture's layout.
#include <algorithm>

#include "platform/imaging/jpeg_markers.h"
#include "platform/imaging/ximadecode.h"

namespace ximage_detail {

const char kBeyondBound[] = "picture larger than the bound";
const char kTooLarge[] = "picture too large";
const char kUnknownFormat[] = "unknown format";

// Each side is checked on its own; a maxSide of 0 skips the check.
bool WithinBound(uint64_t width, uint64_t height, uint32_t maxSide, const char** error)
{
    if (maxSide != 0 && (width > maxSide || height > maxSide)) {
        *error = kBeyondBound;
        return false;
    }
    return true;
}

// The first failing test gives the reason: empty, then the caller's bound, then the budget.
bool MayDecode(uint64_t width, uint64_t height, uint32_t maxSide, const char** error)
{
    if (width == 0 || height == 0) {
        *error = "empty picture";
        return false;
    }
    if (!WithinBound(width, height, maxSide, error))
        return false;
    // Each side is limited before the product is taken, so the product stays within 2^50 and
    // cannot overflow.
    if (width > kMaxPixels || height > kMaxPixels || width * height > kMaxPixels) {
        *error = kTooLarge;
        return false;
    }
    return true;
}

bool AllocatePicture(Picture& picture, uint64_t width, uint64_t height, const char** error, uint32_t maxSide,
                     bool reserveOnly)
{
    // Cleared first, so a refused size leaves the picture empty.
    picture = Picture();
    if (!MayDecode(width, height, maxSide, error))
        return false;
    // The narrowing is lossless, since MayDecode held each side to 2^25.
    picture.width = static_cast<uint32_t>(width);
    picture.height = static_cast<uint32_t>(height);
    if (reserveOnly)
        picture.bits.reserve(RowStride(picture.width) * picture.height);
    else
        picture.bits.assign(RowStride(picture.width) * picture.height, 0);
    return true;
}

Format FormatOf(const uint8_t* data, size_t size)
{
    // BMP needs only its two-byte tag; JPEG needs SOI plus the next marker's prefix.
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return Format::Bmp;
    if (jpeg_marker::HasJpegSignature(data, size))
        return Format::Jpeg;
    // Byte order II or MM, then 42 (classic) or 43 (BigTIFF) as a 16-bit value in that byte order.
    if (size >= 4 && data[0] == 'I' && data[1] == 'I' && data[3] == 0 && (data[2] == 42 || data[2] == 43))
        return Format::Tiff;
    if (size >= 4 && data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43))
        return Format::Tiff;
    return Format::Unknown;
}

void TurnRowsBottomUp(Picture& picture)
{
    const size_t stride = RowStride(picture.width);
    uint8_t* bits = picture.bits.data();
    // Rows are swapped in pairs from the outside in: with height 5, rows 0 and 4 swap, then 1 and
    // 3, and the middle row stays.
    for (uint32_t top = 0, bottom = picture.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bits + stride * top, bits + stride * (top + 1), bits + stride * bottom);
}

}  // namespace ximage_detail
