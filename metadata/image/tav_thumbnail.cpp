#include "metadata/image/tav_thumbnail.h"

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

}  // namespace TAVLib
