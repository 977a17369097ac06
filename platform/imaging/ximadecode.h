// The decoders behind CxImage. Kept free of windows.h so that libjpeg's header can sit beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ximage_detail {

// Pictures are held in full only up to this many pixels (about 100 MB at 24 bits). A bigger JPEG
// is decoded scaled down by 2, 4 or 8; anything else that big is refused before it is allocated.
constexpr uint64_t kMaxPixels = uint64_t(1) << 25;

// Memory a decoder may take for its own work beside the picture (libjpeg's coefficient buffers of
// a progressive file, libtiff's strip and tile buffers).
constexpr uint64_t kMaxDecoderMemory = uint64_t(256) << 20;

// A 24-bit picture laid out as a bottom-up DIB: rows of blue, green, red, each padded to 4 bytes.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bits;
};

inline size_t RowStride(uint32_t width) { return (static_cast<size_t>(width) * 3 + 3) & ~size_t(3); }

// The reason given for a picture whose declared width or height is above the caller's bound.
extern const char kBeyondBound[];

// Whether a declared size is within the caller's bound on each side (0: no bound).
bool WithinBound(uint64_t width, uint64_t height, uint32_t maxSide, const char** error);

// Sizes the picture, or answers false with a reason when the size is empty, beyond the budget
// or, when maxSide is not 0, wider or taller than maxSide. With reserveOnly the bytes are only
// reserved: the decoder appends the rows top row first, then calls TurnRowsBottomUp, so that
// memory is touched only as far as the data goes.
bool AllocatePicture(Picture& picture, uint64_t width, uint64_t height, const char** error, uint32_t maxSide = 0,
                     bool reserveOnly = false);
void TurnRowsBottomUp(Picture& picture);

// Each decoder fills the picture from the bytes or answers false with a reason; on failure the
// picture is left empty. A picture that declares a side above maxSide (when not 0) is refused
// before anything of it is decoded, never scaled down to fit.
bool DecodeBmp(const uint8_t* data, size_t size, uint32_t maxSide, Picture& picture, const char** error);
bool DecodeJpeg(const uint8_t* data, size_t size, uint32_t maxSide, Picture& picture, const char** error);
bool DecodeTiff(const uint8_t* data, size_t size, uint32_t maxSide, Picture& picture, const char** error);

}  // namespace ximage_detail
