// CxImage: a decoded 24-bit picture with the few operations the viewer asks of it: decoding JPEG,
// TIFF or BMP bytes from memory, resampling, a bitmap for a device context, drawing stretched.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/imaging/xmemfile.h"

namespace ximage_detail {
struct Picture;
struct DecodeRequest;
}

// The formats this build decodes; 0 makes Decode detect the format from the bytes.
enum ENUM_CXIMAGE_FORMATS {
    CXIMAGE_FORMAT_UNKNOWN = 0,
    CXIMAGE_FORMAT_BMP = 1,
    CXIMAGE_FORMAT_JPG = 3,
    CXIMAGE_FORMAT_TIF = 6,
};

class CxImage {
public:
    explicit CxImage(DWORD imagetype = CXIMAGE_FORMAT_UNKNOWN);
    virtual ~CxImage();
    CxImage(const CxImage&) = default;
    CxImage& operator=(const CxImage&) = default;

    // Decodes the bytes, read during the call only, replacing the picture. With
    // CXIMAGE_FORMAT_UNKNOWN the format is recognised by its signature (BMP, then JPEG, then
    // TIFF, so camera raw files built on TIFF are tried as TIFF). Corrupt, truncated or
    // oversized pictures fail and leave the image empty; see GetLastError. A Huffman-coded JPEG
    // above the pixel budget is decoded at 1/2, 1/4 or 1/8 of its size; any other picture
    // declared above it fails before anything is decoded. When maxSide is not 0, a picture
    // whose declared width or height is above it fails before any of it is decoded (it is not
    // scaled down): the bound of a thumbnail.
    bool Decode(const BYTE* buffer, DWORD size, DWORD imagetype, DWORD maxSide = 0);
    // Decodes as Decode does, for a picture to be shown small: the picture may come out smaller by
    // a whole factor as long as its longer side keeps at least keepSide pixels. A JPEG is then
    // decoded scaled down, a TIFF's reduced-resolution copy is taken where the file has one, and
    // other pictures are averaged over boxes as their rows are decoded, so that memory follows the
    // size that comes out. The budget applies to the size the file declares (GetDeclaredWidth,
    // GetDeclaredHeight), and a TIFF whose strips or tiles are not all in the file fails at once.
    bool DecodeReduced(const BYTE* buffer, DWORD size, DWORD imagetype, DWORD keepSide);
    // Whether DecodeReduced may decode the picture, as far as its format and the size it declares
    // say: false with the reason when they already rule it out (GetLastError). Nothing of the
    // pixels is read, so the bytes need only go as far as where they begin; the image is left
    // empty.
    bool MayDecodeReduced(const BYTE* buffer, DWORD size, DWORD imagetype, DWORD keepSide);
    // Decodes a resource of the module (the process's when null), such as an "IMAGE" resource.
    bool LoadResource(HRSRC resource, DWORD imagetype, HMODULE module = nullptr);

    // A new black 24-bit picture (only 24 bits are supported); answers its bits or null.
    void* Create(DWORD width, DWORD height, DWORD bpp, DWORD imagetype = CXIMAGE_FORMAT_UNKNOWN);
    // Drops the picture; the format stays as it was.
    bool Destroy();

    bool IsValid() const { return !m_bits.empty(); }
    DWORD GetWidth() const { return m_width; }
    DWORD GetHeight() const { return m_height; }
    // The size the last decoded file declares, which a reduced or scaled-down decode does not
    // change; the picture's own size for a picture made otherwise, 0 without a picture.
    DWORD GetDeclaredWidth() const { return m_declaredWidth; }
    DWORD GetDeclaredHeight() const { return m_declaredHeight; }
    WORD GetBpp() const { return IsValid() ? 24 : 0; }
    // The format of the last decode (or the one given to the constructor or Create).
    DWORD GetType() const { return m_type; }
    // Why the last operation failed; "" after a success.
    const char* GetLastError() const { return m_lastError; }

    // As in a DIB, y counts from the bottom row. Outside the picture: black, and no change.
    RGBQUAD GetPixelColor(long x, long y) const;
    void SetPixelColor(long x, long y, RGBQUAD color);

    // Resamples to newx x newy into target (this picture when null); the source is left as it is
    // unless it is the target. mode 2 is bicubic interpolation (Catmull-Rom, widened when
    // shrinking so that every source pixel counts); no other mode is built.
    bool Resample(long newx, long newy, int mode = 2, CxImage* target = nullptr);

    // A device-dependent bitmap compatible with the DC (the screen's when null); the caller
    // owns it. Null when the picture is empty or GDI fails.
    HBITMAP MakeBitmap(HDC hdc = nullptr) const;
    // Draws the picture stretched into the rectangle (a width or height of -1 means the
    // picture's own); 1 on success, 0 otherwise.
    long Draw2(HDC hdc, long x = 0, long y = 0, long cx = -1, long cy = -1) const;
    long Draw2(HDC hdc, const RECT& rect) const;

private:
    // Takes a finished picture as this image's, of the given format; the last error is cleared.
    void TakePicture(ximage_detail::Picture&& picture, DWORD imagetype);
    bool Decode(const BYTE* buffer, DWORD size, DWORD imagetype, const ximage_detail::DecodeRequest& request);
    void FillInfo(BITMAPINFO& info) const;
    size_t Stride() const;

    DWORD m_type;
    DWORD m_width = 0;
    DWORD m_height = 0;
    DWORD m_declaredWidth = 0;
    DWORD m_declaredHeight = 0;
    std::vector<uint8_t> m_bits;  // bottom-up rows of blue, green, red, padded to 4 bytes
    const char* m_lastError = "";
};
