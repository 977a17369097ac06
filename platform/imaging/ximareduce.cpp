// Pictures kept reduced while their rows are decoded: a box average per whole factor, so that a
// picture shown small never needs its whole size in memory.
#include <algorithm>
#include <cstring>

#include "platform/imaging/ximadecode.h"

namespace ximage_detail {
namespace {

// A box of 4096 x 4096 pixels of 255 still fits the 32-bit sums.
constexpr uint32_t kMaxFactor = 4096;

void MirrorRows(Picture& picture)
{
    const size_t stride = RowStride(picture.width);
    for (uint32_t y = 0; y < picture.height; ++y) {
        uint8_t* row = picture.bits.data() + stride * y;
        for (uint32_t left = 0, right = picture.width - 1; left < right; ++left, --right)
            std::swap_ranges(row + 3 * left, row + 3 * left + 3, row + 3 * right);
    }
}

}  // namespace

uint32_t ReductionFor(uint64_t width, uint64_t height, const DecodeRequest& request)
{
    if (request.keepSide == 0)
        return 1;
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
    const uint64_t reducedWidth = (uint64_t(width) + m_factor - 1) / m_factor;
    const uint64_t reducedHeight = (uint64_t(height) + m_factor - 1) / m_factor;
    if (!AllocatePicture(picture, reducedWidth, reducedHeight, error, 0, m_factor == 1))
        return false;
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
    if (++m_boxRows == m_factor || m_row == m_height)
        EmitBox();
}

void RowReducer::EmitBox()
{
    if (m_boxRows == 0 || m_emitted >= m_picture->height)
        return;
    uint8_t* to = m_picture->bits.data() + RowStride(m_picture->width) * m_emitted;
    const uint32_t* sum = m_sums.data();
    for (uint32_t x = 0; x < m_width; x += m_factor, sum += 3, to += 3) {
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
    if (m_factor > 1)
        EmitBox();
    // The rows lie top row first; a DIB wants the bottom row first.
    if (!flipped)
        TurnRowsBottomUp(*m_picture);
    if (mirrored)
        MirrorRows(*m_picture);
}

}  // namespace ximage_detail
