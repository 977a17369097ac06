#include "metadata/image/tav_thumbnail.h"

#include "platform/imaging/ximadecode.h"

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

namespace {

// The preview's box, and the longer side a picture keeps while it is decoded for it.
const LONG kBox = 160;
const DWORD kKeepSide = 4 * kBox;

}  // namespace

SIZE FitThumbnailSize(DWORD width, DWORD height)
{
    if (width == 0 || height == 0)
        return {1, 1};
    double ratio = static_cast<double>(width) / height;
    SIZE size;
    if (ratio > 1)
        size = {kBox, static_cast<LONG>(kBox / ratio)};
    else
        size = {static_cast<LONG>(kBox * ratio), kBox};
    // A picture of extreme aspect keeps a side of one pixel rather than none.
    size.cx = std::max<LONG>(size.cx, 1);
    size.cy = std::max<LONG>(size.cy, 1);
    return size;
}

CTavThumbnailPtr MakeThumbnailFromPicture(const BYTE* data, DWORD length, const char** error)
{
    const char* ignored = nullptr;
    const char** why = error ? error : &ignored;
    CxImage picture;
    if (!picture.DecodeReduced(data, length, CXIMAGE_FORMAT_UNKNOWN, kKeepSide) || !picture.IsValid()) {
        *why = picture.GetLastError();
        return CTavThumbnailPtr();
    }
    const SIZE size = FitThumbnailSize(picture.GetDeclaredWidth(), picture.GetDeclaredHeight());
    CTavThumbnailPtr made(new CTavThumbnailCompressed());
    if (!made->ResampleFrom(picture, size.cx, size.cy)) {
        *why = made->GetLastError();
        return CTavThumbnailPtr();
    }
    *why = "";
    return made;
}

HRESULT ReadPictureOf(CTavMemFileIo& file, const char** error)
{
    if (!file.IsOpen())
        return META_E_NOT_OPEN;
    if (!file.IsWhole()) {
        // Only a reason the first bytes settle: one of bytes that end too soon may not hold.
        CxImage picture;
        if (!picture.MayDecodeReduced(file.GetData(), file.GetSize(), CXIMAGE_FORMAT_UNKNOWN, kKeepSide)) {
            const char* why = picture.GetLastError();
            if (why == ximage_detail::kTooLarge || why == ximage_detail::kBeyondBound ||
                why == ximage_detail::kUnknownFormat) {
                if (error)
                    *error = why;
                return META_E_DECODE_FAILED;
            }
        }
    }
    return file.ReadPictures();
}

}  // namespace TAVLib
