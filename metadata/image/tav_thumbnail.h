// Thumbnails: small decoded pictures that are library objects and imaging-kit images at once.
#pragma once

#include "metadata/values/tav_object.h"
#include "platform/imaging/ximage.h"

namespace TAVLib {

class CTavThumbnail : public CTavRefCounted, public CxImage {
    TAV_DECLARE_RUNTIME_CLASS(CTavThumbnail)
public:
    // Decodes the bytes, read during the call only, in the class's own format (never
    // detected). FALSE when the kit cannot decode them; the picture is then empty.
    virtual BOOL Decode(const BYTE* data, DWORD length) = 0;

    // Resamples the source (left unchanged) to width x height, bicubic, into this picture.
    BOOL ResampleFrom(CxImage& source, long width, long height);

protected:
    explicit CTavThumbnail(DWORD format) : CxImage(format) {}
    BOOL DecodeAs(const BYTE* data, DWORD length, DWORD format);
};

typedef CTavPtr<CTavThumbnail> CTavThumbnailPtr;

// An EXIF thumbnail stored as JPEG, and every thumbnail resampled from a whole picture.
class CTavThumbnailCompressed : public CTavThumbnail {
    TAV_DECLARE_RUNTIME_CLASS(CTavThumbnailCompressed)
public:
    CTavThumbnailCompressed() : CTavThumbnail(CXIMAGE_FORMAT_UNKNOWN) {}
    BOOL Decode(const BYTE* data, DWORD length) override { return DecodeAs(data, length, CXIMAGE_FORMAT_JPG); }
};

// An EXIF thumbnail stored as uncompressed TIFF strips.
class CTavThumbnailUncompressed : public CTavThumbnail {
    TAV_DECLARE_RUNTIME_CLASS(CTavThumbnailUncompressed)
public:
    CTavThumbnailUncompressed() : CTavThumbnail(CXIMAGE_FORMAT_UNKNOWN) {}
    BOOL Decode(const BYTE* data, DWORD length) override { return DecodeAs(data, length, CXIMAGE_FORMAT_TIF); }
};

}  // namespace TAVLib
