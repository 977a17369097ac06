// Pictures kept reduced while their rows are decoded: a box average per whole factor, so that a
// picture shown small never needs its whole size in memory.
#include <algorithm>
#include <cstring>

#include "platform/imaging/ximadecode.h"

namespace ximage_detail {
namespace {

// A box of 4096 x 4096 pixels of 255 still fits the 32-bit sums.
constexpr uint32_t kMaxFactor = 4096;

// Byte k (0 the lowest) of Spread(b) is bit 7 - k of b: the first pixel of a byte in the lowest.
struct SpreadTable {
    // Eight one-byte lanes in one word, one lane per pixel of a source byte.
    uint64_t values[256];
    SpreadTable()
    {
        // Example: b = 0xA0 has bits 7 and 5 set, which gives lanes 0 and 2, so the value is
        // 0x10001.
        for (int b = 0; b < 256; ++b) {
            values[b] = 0;
            for (int k = 0; k < 8; ++k)
                if (b & (0x80 >> k))
                    values[b] |= uint64_t(1) << (8 * k);
        }
    }
};
// Built once at static initialisation and only read afterwards.
const SpreadTable kSpread;

void MirrorRows(Picture& picture)
{
    const size_t stride = RowStride(picture.width);
    for (uint32_t y = 0; y < picture.height; ++y) {
        uint8_t* row = picture.bits.data() + stride * y;
        // Pixels are swapped in 3-byte units from both ends toward the middle; in an odd width the
        // middle pixel stays in place.
        for (uint32_t left = 0, right = picture.width - 1; left < right; ++left, --right)
            std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * right);
    }
}

}  // namespace

uint32_t ReductionFor(uint64_t width, uint64_t height, const DecodeRequest& request)
{
    if (request.keepSide == 0)
        return 1;
    // Floor of the longer side over keepSide, clamped to 1..4096. Example: 4000x3000 with keepSide
    // 300 gives 13, and rounding up makes 308x231, whose longer side still keeps at least 300.
    const uint64_t factor = std::max(width, height) / request.keepSide;
    return static_cast<uint32_t>(std::min<uint64_t>(std::max<uint64_t>(factor, 1), kMaxFactor));
}

bool RowReducer::Begin(Picture& picture, uint32_t width, uint32_t height, uint32_t factor, const char** error)
{
    m_picture = &picture;
    m_width = width;
    m_height = height;
    m_factor = std::min(std::max(factor, 1u), kMaxFactor);
    m_row = m_boxRows = m_emitted = 0;
    // Rounding up gives the partial boxes at the last column and row a pixel of their own.
    const uint64_t reducedWidth = (uint64_t(width) + m_factor - 1) / m_factor;
    const uint64_t reducedHeight = (uint64_t(height) + m_factor - 1) / m_factor;
    if (!AllocatePicture(picture, reducedWidth, reducedHeight, error, 0, m_factor == 1))
        return false;
    // One full-width line to decode into, and one blue-green-red sum per reduced pixel.
    if (m_factor > 1) {
        m_line.assign(size_t(width) * 3, 0);
        m_sums.assign(size_t(picture.width) * 3, 0);
    }
    return true;
}

uint8_t* RowReducer::NextRow()
{
    if (m_factor > 1)
        return m_line.data();
    std::vector<uint8_t>& bits = m_picture->bits;
    const size_t stride = RowStride(m_picture->width);
    // Factor 1 writes straight into the picture by growing it one stride at a time. A resize may
    // reallocate, so each row pointer is valid only until the next NextRow.
    bits.resize(bits.size() + stride);
    return bits.data() + bits.size() - stride;
}

void RowReducer::CommitRow()
{
    ++m_row;
    if (m_factor == 1)
        return;
    const uint8_t* from = m_line.data();
    uint32_t* sum = m_sums.data();
    // The last box in a row may be narrower: width 10 with factor 4 gives boxes of 4, 4 and 2
    // pixels.
    for (uint32_t x = 0; x < m_width; x += m_factor, sum += 3) {
        const uint32_t end = std::min(x + m_factor, m_width);
        uint32_t b = 0, g = 0, r = 0;
        for (uint32_t i = x; i < end; ++i, from += 3) {
            b += from[0];
            g += from[1];
            r += from[2];
        }
        sum[0] += b;
        sum[1] += g;
        sum[2] += r;
    }
    // The m_row == m_height test emits a final box that has fewer than m_factor rows.
    if (++m_boxRows == m_factor || m_row == m_height)
        EmitBox();
}

void RowReducer::CommitBits(const uint8_t* bits, bool oneIsWhite)
{
    if (m_factor == 1) {
        uint8_t* to = NextRow();
        for (uint32_t x = 0; x < m_width; ++x, to += 3) {
            const bool set = (bits[x >> 3] >> (7 - (x & 7))) & 1;
            to[0] = to[1] = to[2] = set == oneIsWhite ? 255 : 0;
        }
        CommitRow();
        return;
    }
    const size_t bytes = (size_t(m_width) + 7) / 8;
    if (m_lanes.size() != bytes) {
        m_lanes.assign(bytes, 0);
        m_ones.assign(bytes * 8, 0);
    }
    m_oneIsWhite = oneIsWhite;
    for (size_t i = 0; i < bytes; ++i)
        m_lanes[i] += kSpread.values[bits[i]];
    ++m_row;
    // A lane is one byte, so it is drained at 255 rows before it can overflow.
    if (++m_laneRows == 255)
        FlushLanes();
    if (++m_boxRows < m_factor && m_row < m_height)
        return;
    FlushLanes();
    uint32_t* sum = m_sums.data();
    for (uint32_t x = 0; x < m_width; x += m_factor, sum += 3) {
        const uint32_t end = std::min(x + m_factor, m_width);
        uint32_t ones = 0;
        for (uint32_t i = x; i < end; ++i)
            ones += m_ones[i];
        // Example: a 4x3 box with 5 set bits and oneIsWhite false holds 12 - 5 = 7 white pixels, a
        // sum of 1785, which EmitBox turns into (1785 + 6) / 12 = 149.
        const uint32_t whites = m_oneIsWhite ? ones : (end - x) * m_boxRows - ones;
        // The sums are overwritten here, not added to, since a whole box of bits is counted at
        // once.
        sum[0] = sum[1] = sum[2] = 255 * whites;
    }
    std::fill(m_ones.begin(), m_ones.end(), 0);
    EmitBox();
}

void RowReducer::FlushLanes()
{
    for (size_t i = 0; i < m_lanes.size(); ++i) {
        uint64_t lanes = m_lanes[i];
        for (int k = 0; k < 8; ++k, lanes >>= 8)
            m_ones[8 * i + k] += static_cast<uint32_t>(lanes & 0xFF);
        m_lanes[i] = 0;
    }
    m_laneRows = 0;
}

void RowReducer::EmitBox()
{
    // Skips the call when no rows are pending, and stops writing once every allocated row has been
    // filled.
    if (m_boxRows == 0 || m_emitted >= m_picture->height)
        return;
    uint8_t* to = m_picture->bits.data() + RowStride(m_picture->width) * m_emitted;
    const uint32_t* sum = m_sums.data();
    for (uint32_t x = 0; x < m_width; x += m_factor, sum += 3, to += 3) {
        // Edge boxes count fewer pixels; adding count / 2 rounds the average to the nearest value.
        const uint32_t count = (std::min(x + m_factor, m_width) - x) * m_boxRows;
        for (int c = 0; c < 3; ++c)
            to[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
    }
    std::fill(m_sums.begin(), m_sums.end(), 0);
    m_boxRows = 0;
    ++m_emitted;
}

void RowReducer::Finish(bool flipped, bool mirrored)
{
    // Emits a trailing partial box if one is still pending; when none is, EmitBox returns at once.
    if (m_factor > 1)
        EmitBox();
    // The rows lie top row first; a DIB wants the bottom row first.
    if (!flipped)
        TurnRowsBottomUp(*m_picture);
    if (mirrored)
        MirrorRows(*m_picture);
}

}  // namespace ximage_detail
