#include "metadata/image/tav_thumbnail.h"

#include <algorithm>

namespace TAVLib {

TAV_IMPLEMENT_RUNTIME_CLASS(CTavThumbnail, CTavRefCounted)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavThumbnailCompressed, CTavThumbnail)
TAV_IMPLEMENT_RUNTIME_CLASS(CTavThumbnailUncompressed, CTavThumbnail)

BOOL CTavThumbnail::DecodeAs(const BYTE* data, DWORD length, DWORD format)
{
    return CxImage::Decode(data, length, format, kMaxSide) ? TRUE : FALSE;
}

BOOL CTavThumbnail::ResampleFrom(CxImage& source, long width, long height)
{
    return source.Resample(width, height, 2, this) ? TRUE : FALSE;
}

SIZE FitThumbnailSize(DWORD width, DWORD height)
{
    const LONG box = 160;
    if (width == 0 || height == 0)
        return {1, 1};
    double ratio = static_cast<double>(width) / height;
    SIZE size;
    if (ratio > 1)
        size = {box, static_cast<LONG>(box / ratio)};
    else
        size = {static_cast<LONG>(box * ratio), box};
    // A picture of extreme aspect keeps a side of one pixel rather than none.
    size.cx = std::max<LONG>(size.cx, 1);
    size.cy = std::max<LONG>(size.cy, 1);
    return size;
}

}  // namespace TAVLib
