// The decoders behind CxImage. Kept free of windows.h: libjpeg's header sits beside it, and the
// decoders are also built natively under the sanitizers (tests/native).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ximage_detail {

// Pictures are decoded only up to this many pixels as the file declares them (about 100 MB at 24
// bits): the bound of a decode's work, whatever comes out. A JPEG above it is decoded scaled down
// by 2, 4 or 8 when its coding lets the data bound the work (Huffman coding); anything else that
// big is refused before anything is allocated.
constexpr uint64_t kMaxPixels = uint64_t(1) << 25;

// Memory a decoder may take for its own work beside the picture (libjpeg's coefficient buffers of
// a progressive file, libtiff's strip and tile buffers).
constexpr uint64_t kMaxDecoderMemory = uint64_t(256) << 20;

// A 24-bit picture laid out as a bottom-up DIB: rows of blue, green, red, each padded to 4 bytes.
// declaredWidth and declaredHeight are the size the file declares, which a reduced decode keeps.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> bits;
    uint32_t declaredWidth = 0;
    uint32_t declaredHeight = 0;
};

// What the caller asks of a decode.
struct DecodeRequest {
    // A picture that declares a width or height above it is refused before any of it is decoded,
    // never scaled down to fit (0: no bound).
    uint32_t maxSide = 0;
    // 0: the whole picture. Otherwise the picture may come out smaller by a whole factor, as long
    // as its longer side keeps at least this many pixels: decoded scaled down (JPEG), taken from a
    // reduced-resolution copy in the file (TIFF), or averaged over boxes as its rows come.
    uint32_t keepSide = 0;
    // Only the format and the size the file declares are looked at, as the decode would look at
    // them first; nothing of the pixels is read or kept. Enough for it: the file up to where its
    // pixels begin.
    bool probe = false;
};

inline size_t RowStride(uint32_t width) { return (static_cast<size_t>(width) * 3 + 3) & ~size_t(3); }

// The reason given for a picture whose declared width or height is above the caller's bound.
extern const char kBeyondBound[];
// The reason given for a picture declared beyond the pixel budget.
extern const char kTooLarge[];
// The reason given for bytes of no format the kit decodes.
extern const char kUnknownFormat[];

// Whether a declared size is within the caller's bound on each side (0: no bound).
bool WithinBound(uint64_t width, uint64_t height, uint32_t maxSide, const char** error);

// Whether a declared size may be decoded: not empty, within the bound (0: none) and the budget;
// otherwise false with the reason.
bool MayDecode(uint64_t width, uint64_t height, uint32_t maxSide, const char** error);

// Sizes the picture, or answers false with a reason when the size is empty, beyond the budget
// or, when maxSide is not 0, wider or taller than maxSide. With reserveOnly the bytes are only
// reserved: the decoder appends the rows top row first, then calls TurnRowsBottomUp, so that
// memory is touched only as far as the data goes.
bool AllocatePicture(Picture& picture, uint64_t width, uint64_t height, const char** error, uint32_t maxSide = 0,
                     bool reserveOnly = false);
void TurnRowsBottomUp(Picture& picture);

// The whole factor by which a picture may be reduced for the request: 1 for a whole picture.
uint32_t ReductionFor(uint64_t width, uint64_t height, const DecodeRequest& request);

// Takes a picture's rows, top row first, as 24-bit blue-green-red, and keeps them reduced by a
// whole factor: each pixel kept is the average of a box of factor x factor pixels (fewer at the
// right and bottom edges). With factor 1 the rows go straight into the picture, whose memory is
// touched only as far as rows come.
class RowReducer {
public:
    // Sizes the picture for width x height reduced by the factor; false with the reason when that
    // size cannot be had.
    bool Begin(Picture& picture, uint32_t width, uint32_t height, uint32_t factor, const char** error);
    // Where the next row's width x 3 bytes go; valid until CommitRow.
    uint8_t* NextRow();
    void CommitRow();
    // Takes the next row as one bit a pixel, the first pixel in the high bit, white where the bit
    // is oneIsWhite: a fax page is counted a byte at a time, never spread into 24-bit rows.
    void CommitBits(const uint8_t* bits, bool oneIsWhite);
    // Lays the rows out as a DIB. Rows that came bottom row first (flipped) or mirrored are turned
    // the right way.
    void Finish(bool flipped = false, bool mirrored = false);

private:
    void EmitBox();
    void FlushLanes();

    Picture* m_picture = nullptr;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_factor = 1;
    uint32_t m_row = 0;         // rows committed
    uint32_t m_boxRows = 0;     // rows in the box being summed
    uint32_t m_emitted = 0;     // reduced rows written
    std::vector<uint8_t> m_line;
    std::vector<uint32_t> m_sums;
    // CommitBits: per byte of a row, eight counters of set bits in its eight bytes, one for each
    // pixel; added into m_ones before any can pass 255, and m_ones into m_sums box by box.
    std::vector<uint64_t> m_lanes;
    uint32_t m_laneRows = 0;
    std::vector<uint32_t> m_ones;
    bool m_oneIsWhite = false;
};

// The format a picture's bytes begin with: BMP, JPEG, or TIFF (classic and BigTIFF, either byte
// order); Unknown for anything else.
enum class Format { Unknown, Bmp, Jpeg, Tiff };
Format FormatOf(const uint8_t* data, size_t size);

// Each decoder fills the picture from the bytes or answers false with a reason; on failure the
// picture is left empty.
bool DecodeBmp(const uint8_t* data, size_t size, const DecodeRequest& request, Picture& picture, const char** error);
bool DecodeJpeg(const uint8_t* data, size_t size, const DecodeRequest& request, Picture& picture, const char** error);
bool DecodeTiff(const uint8_t* data, size_t size, const DecodeRequest& request, Picture& picture, const char** error);

// Resamples a picture of width x height pixels (bottom-up rows RowStride(width) bytes apart) to
// newWidth x newHeight by bicubic interpolation (Catmull-Rom, widened when shrinking so that every
// source pixel counts); false with the reason when that size cannot be had.
bool Resample(const uint8_t* bits, uint32_t width, uint32_t height, uint64_t newWidth, uint64_t newHeight,
              Picture& result, const char** error);

}  // namespace ximage_detail
