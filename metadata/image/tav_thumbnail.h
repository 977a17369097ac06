// Thumbnails: small decoded pictures that are library objects and imaging-kit images at once.
#pragma once

#include "metadata/image/tav_io.h"
#include "metadata/values/tav_object.h"
#include "platform/imaging/ximage.h"

namespace TAVLib {

class CTavThumbnail : public CTavRefCounted, public CxImage {
    TAV_DECLARE_RUNTIME_CLASS(CTavThumbnail)
public:
    // The largest width and height of a thumbnail, and the most bytes its data may have;
    // anything bigger is a picture of its own.
    static constexpr DWORD kMaxSide = 2048;
    static constexpr DWORD kMaxBytes = 4u << 20;

    // Decodes the bytes, read during the call only, in the class's own format (never
    // detected). FALSE when the kit cannot decode them or they declare a side above kMaxSide
    // (refused before decoding); the picture is then empty and GetLastError says why.
    virtual BOOL Decode(const BYTE* data, DWORD length) = 0;

    // Resamples the source (left unchanged) to width x height, bicubic, into this picture.
    BOOL ResampleFrom(CxImage& source, long width, long height);

protected:
    explicit CTavThumbnail(DWORD format) : CxImage(format) {}
    BOOL DecodeAs(const BYTE* data, DWORD length, DWORD format);
};

typedef CTavPtr<CTavThumbnail> CTavThumbnailPtr;

// The size of a picture fitted into the preview's box of 160 x 160 pixels, its aspect kept and
// each side truncated; at least 1 x 1.
SIZE FitThumbnailSize(DWORD width, DWORD height);

// The thumbnail the preview shows for a picture: the picture in an image file's bytes (read
// during the call only, format detected) fitted into the preview's box by the size the file
// declares (FitThumbnailSize) and resampled bicubic into a CTavThumbnailCompressed. The picture
// is decoded only as far as that needs: reduced while its longer side keeps four times the box,
// which leaves the thumbnail as the whole picture gives it. Null when the picture does not decode
// or resample; error (when not null) then gets the kit's reason, and "" otherwise. A worker thread
// may call it: the thumbnail is its own until it hands it over.
CTavThumbnailPtr MakeThumbnailFromPicture(const BYTE* data, DWORD length, const char** error = nullptr);

// Reads what of an open file MakeThumbnailFromPicture needs: the rest of it, but for bytes of a
// large file that nothing points at (CTavMemFileIo::ReadPictures), unless the bytes held already show that its picture gives no
// thumbnail (no format the kit decodes, or a size declared beyond its budget). Then nothing more
// is read, the answer is META_E_DECODE_FAILED and error (when not null) gets the kit's reason.
// A worker thread may call it on a file of its own.
HRESULT ReadPictureOf(CTavMemFileIo& file, const char** error = nullptr);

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
