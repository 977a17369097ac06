// Bicubic resampling, done in two separable passes (rows, then columns).
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/imaging/ximadecode.h"

namespace {

// Catmull-Rom: interpolating (a picture resampled to its own size is unchanged), support 2.
float CubicKernel(float t)
{
    t = std::fabs(t);
    if (t < 1.0f)
        return (1.5f * t - 2.5f) * t * t + 1.0f;
    if (t < 2.0f)
        return ((-0.5f * t + 2.5f) * t - 4.0f) * t + 2.0f;
    return 0.0f;
}

struct Tap {
    uint32_t index;
    float weight;
};

// For each output position along one axis, the source positions it reads and their weights.
// When shrinking, the kernel is stretched by the scale so that no source pixel is skipped.
struct AxisFilter {
    std::vector<uint32_t> first;  // first[i]..first[i + 1] are the taps of output i
    std::vector<Tap> taps;

    AxisFilter(uint32_t source, uint32_t target)
    {
        const double scale = static_cast<double>(source) / target;
        const double stretch = std::max(scale, 1.0);
        const double support = 2.0 * stretch;
        first.reserve(target + 1);
        for (uint32_t i = 0; i < target; ++i) {
            first.push_back(static_cast<uint32_t>(taps.size()));
            const double center = (i + 0.5) * scale - 0.5;
            const long from = static_cast<long>(std::ceil(center - support));
            const long to = static_cast<long>(std::floor(center + support));
            const size_t start = taps.size();
            float sum = 0.0f;
            for (long j = from; j <= to; ++j) {
                float w = CubicKernel(static_cast<float>((j - center) / stretch));
                if (w == 0.0f)
                    continue;
                long clamped = std::min(std::max(j, 0L), static_cast<long>(source) - 1);
                taps.push_back({static_cast<uint32_t>(clamped), w});
                sum += w;
            }
            if (sum != 0.0f)
                for (size_t k = start; k < taps.size(); ++k)
                    taps[k].weight /= sum;
        }
        first.push_back(static_cast<uint32_t>(taps.size()));
    }
};

uint8_t ToByte(float v)
{
    if (v <= 0.0f)
        return 0;
    if (v >= 255.0f)
        return 255;
    return static_cast<uint8_t>(v + 0.5f);
}

}  // namespace

namespace ximage_detail {

bool Resample(const uint8_t* bits, uint32_t width, uint32_t height, uint64_t newWidth, uint64_t newHeight,
              Picture& result, const char** error)
{
    if (!AllocatePicture(result, newWidth, newHeight, error))
        return false;
    const uint32_t sw = width, sh = height, dw = result.width, dh = result.height;
    if (uint64_t(dw) * sh * 3 * sizeof(float) > kMaxDecoderMemory) {
        result = Picture();
        *error = kTooLarge;
        return false;
    }
    const size_t sourceStride = RowStride(sw);
    const size_t resultStride = RowStride(dw);
    const AxisFilter across(sw, dw), down(sh, dh);

    // Rows first: every source row becomes dw pixels of three floats.
    std::vector<float> rows(static_cast<size_t>(dw) * 3 * sh);
    for (uint32_t y = 0; y < sh; ++y) {
        const uint8_t* src = bits + sourceStride * y;
        float* out = rows.data() + static_cast<size_t>(dw) * 3 * y;
        for (uint32_t x = 0; x < dw; ++x) {
            float b = 0, g = 0, r = 0;
            for (uint32_t k = across.first[x]; k < across.first[x + 1]; ++k) {
                const uint8_t* p = src + 3 * across.taps[k].index;
                const float w = across.taps[k].weight;
                b += w * p[0];
                g += w * p[1];
                r += w * p[2];
            }
            out[3 * x] = b;
            out[3 * x + 1] = g;
            out[3 * x + 2] = r;
        }
    }

    // Then columns, one output row at a time.
    std::vector<float> line(static_cast<size_t>(dw) * 3);
    for (uint32_t y = 0; y < dh; ++y) {
        std::fill(line.begin(), line.end(), 0.0f);
        for (uint32_t k = down.first[y]; k < down.first[y + 1]; ++k) {
            const float* in = rows.data() + static_cast<size_t>(dw) * 3 * down.taps[k].index;
            const float w = down.taps[k].weight;
            for (size_t i = 0; i < line.size(); ++i)
                line[i] += w * in[i];
        }
        uint8_t* out = result.bits.data() + resultStride * y;
        for (size_t i = 0; i < line.size(); ++i)
            out[i] = ToByte(line[i]);
    }
    return true;
}

}  // namespace ximage_detail
