/*
 * Decodes a picture from bytes or a resource into 24-bit rows, and gives pixel access, resampling
 * and GDI output over them. The public Decode, DecodeReduced and MayDecodeReduced calls each fill
 * a DecodeRequest and pass it to the private Decode. That method picks a format by signature if
 * none is given, calls the matching format decoder, and hands the finished Picture to TakePicture.
 * Decoding and Create begin with Destroy, so any failure leaves the image empty with m_lastError
 * set. Everything else reads m_bits as bottom-up blue-green-red rows, each Stride() bytes long.
 */
#include "platform/imaging/ximage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/imaging/ximadecode.h"

using ximage_detail::Picture;

CxImage::CxImage(DWORD imagetype) : m_type(imagetype) {}

CxImage::~CxImage() = default;

// Rows are padded to 4 bytes, so a width of 5 gives 15 bytes of pixels and a stride of 16.
size_t CxImage::Stride() const { return ximage_detail::RowStride(m_width); }

void CxImage::TakePicture(Picture&& picture, DWORD imagetype)
{
    m_width = picture.width;
    m_height = picture.height;
    // A decoder that leaves the declared size at 0 gets the picture's own size in its place, which
    // is what a Create or Resample result reports.
    m_declaredWidth = picture.declaredWidth ? picture.declaredWidth : picture.width;
    m_declaredHeight = picture.declaredHeight ? picture.declaredHeight : picture.height;
    // The pixel buffer is moved, not copied, so taking even a large decode costs no extra memory.
    m_bits = std::move(picture.bits);
    m_type = imagetype;
    // An empty message marks the operation as a success for GetLastError.
    m_lastError = "";
}

bool CxImage::Destroy()
{
    m_bits.clear();
    // clear alone keeps the capacity, so shrink_to_fit is what actually frees the memory of a
    // large picture.
    m_bits.shrink_to_fit();
    m_width = m_height = 0;
    m_declaredWidth = m_declaredHeight = 0;
    return true;
}

void* CxImage::Create(DWORD width, DWORD height, DWORD bpp, DWORD imagetype)
{
    Destroy();
    if (bpp != 24) {
        m_lastError = "only 24-bit pictures are supported";
        return nullptr;
    }
    Picture picture;
    // AllocatePicture writes its own reason into m_lastError on failure.
    if (!ximage_detail::AllocatePicture(picture, width, height, &m_lastError))
        return nullptr;
    TakePicture(std::move(picture), imagetype);
    return m_bits.data();
}

bool CxImage::Decode(const BYTE* buffer, DWORD size, DWORD imagetype, DWORD maxSide)
{
    ximage_detail::DecodeRequest request;
    request.maxSide = maxSide;
    return Decode(buffer, size, imagetype, request);
}

bool CxImage::DecodeReduced(const BYTE* buffer, DWORD size, DWORD imagetype, DWORD keepSide)
{
    ximage_detail::DecodeRequest request;
    request.keepSide = keepSide;
    return Decode(buffer, size, imagetype, request);
}

bool CxImage::Decode(const BYTE* buffer, DWORD size, DWORD imagetype, const ximage_detail::DecodeRequest& request)
{
    // Clearing first means every early return below, and a probe, leaves the image empty.
    Destroy();
    if (!buffer || size == 0) {
        m_lastError = "no data";
        return false;
    }
    // A type given by the caller is used as is, so bytes of another format go to that decoder and
    // fail there.
    if (imagetype == CXIMAGE_FORMAT_UNKNOWN) {
        switch (ximage_detail::FormatOf(buffer, size)) {
        case ximage_detail::Format::Bmp: imagetype = CXIMAGE_FORMAT_BMP; break;
        case ximage_detail::Format::Jpeg: imagetype = CXIMAGE_FORMAT_JPG; break;
        case ximage_detail::Format::Tiff: imagetype = CXIMAGE_FORMAT_TIF; break;
        case ximage_detail::Format::Unknown: m_lastError = ximage_detail::kUnknownFormat; return false;
        }
    }

    Picture picture;
    // This message stands for an imagetype other than BMP, JPEG or TIFF, where the default branch
    // leaves ok false.
    const char* error = "format not supported";
    bool ok = false;
    switch (imagetype) {
    case CXIMAGE_FORMAT_BMP: ok = ximage_detail::DecodeBmp(buffer, size, request, picture, &error); break;
    case CXIMAGE_FORMAT_JPG: ok = ximage_detail::DecodeJpeg(buffer, size, request, picture, &error); break;
    case CXIMAGE_FORMAT_TIF: ok = ximage_detail::DecodeTiff(buffer, size, request, picture, &error); break;
    default: break;
    }
    if (!ok) {
        m_lastError = error;
        return false;
    }
    // A probe only checks the header and the declared size, so the picture is dropped and the
    // image stays empty.
    if (request.probe) {
        m_lastError = "";
        return true;
    }
    TakePicture(std::move(picture), imagetype);
    return true;
}

bool CxImage::MayDecodeReduced(const BYTE* buffer, DWORD size, DWORD imagetype, DWORD keepSide)
{
    ximage_detail::DecodeRequest request;
    request.keepSide = keepSide;
    request.probe = true;
    return Decode(buffer, size, imagetype, request);
}

bool CxImage::LoadResource(HRSRC resource, DWORD imagetype, HMODULE module)
{
    Destroy();
    // The leading :: is needed because this member's own name hides the Win32 function; a null
    // module means the process's executable.
    HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    DWORD size = data ? SizeofResource(module, resource) : 0;
    if (!data || size == 0) {
        m_lastError = "resource not found";
        return false;
    }
    return Decode(static_cast<const BYTE*>(data), size, imagetype);
}

RGBQUAD CxImage::GetPixelColor(long x, long y) const
{
    RGBQUAD color = {};
    if (x < 0 || y < 0 || x >= static_cast<long>(m_width) || y >= static_cast<long>(m_height))
        return color;
    // y counts from the bottom row. With width 5 and stride 16, pixel (2, 1) starts at byte 16 + 6
    // = 22.
    const uint8_t* p = m_bits.data() + Stride() * y + 3 * x;
    color.rgbBlue = p[0];
    color.rgbGreen = p[1];
    color.rgbRed = p[2];
    return color;
}

void CxImage::SetPixelColor(long x, long y, RGBQUAD color)
{
    if (x < 0 || y < 0 || x >= static_cast<long>(m_width) || y >= static_cast<long>(m_height))
        return;
    uint8_t* p = m_bits.data() + Stride() * y + 3 * x;
    p[0] = color.rgbBlue;
    p[1] = color.rgbGreen;
    p[2] = color.rgbRed;
}

bool CxImage::Resample(long newx, long newy, int mode, CxImage* target)
{
    // Failures are reported in target's m_lastError, not in this image's.
    if (!target)
        target = this;
    if (!IsValid()) {
        target->m_lastError = "no picture to resample";
        return false;
    }
    if (mode != 2) {
        target->m_lastError = "resampling mode not supported";
        return false;
    }
    if (newx <= 0 || newy <= 0) {
        target->m_lastError = "empty picture";
        return false;
    }
    Picture result;
    const char* error = "";
    // The result is built in a separate Picture and taken only on success, so a failed resample
    // leaves target as it was. When target is this image, the source bits stay intact until the
    // result is complete.
    if (!ximage_detail::Resample(m_bits.data(), m_width, m_height, static_cast<uint64_t>(newx),
                                 static_cast<uint64_t>(newy), result, &error)) {
        target->m_lastError = error;
        return false;
    }
    // The target takes this image's format, not its own.
    target->TakePicture(std::move(result), m_type);
    return true;
}

void CxImage::FillInfo(BITMAPINFO& info) const
{
    // Zeroing leaves the colour table and all other header fields at 0, as BI_RGB 24-bit needs.
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(m_width);
    info.bmiHeader.biHeight = static_cast<LONG>(m_height);  // positive: bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    // The size includes the row padding, because m_bits holds whole strides.
    info.bmiHeader.biSizeImage = static_cast<DWORD>(m_bits.size());
}

HBITMAP CxImage::MakeBitmap(HDC hdc) const
{
    if (!IsValid())
        return nullptr;
    BITMAPINFO info;
    FillInfo(info);
    // The screen's DC is borrowed when none is given, and released below only in that case.
    HDC dc = hdc ? hdc : GetDC(nullptr);
    if (!dc)
        return nullptr;
    HBITMAP bitmap = CreateDIBitmap(dc, &info.bmiHeader, CBM_INIT, m_bits.data(), &info, DIB_RGB_COLORS);
    if (!hdc)
        ReleaseDC(nullptr, dc);
    return bitmap;
}

long CxImage::Draw2(HDC hdc, long x, long y, long cx, long cy) const
{
    if (!hdc || !IsValid())
        return 0;
    if (cx < 0)
        cx = static_cast<long>(m_width);
    if (cy < 0)
        cy = static_cast<long>(m_height);
    BITMAPINFO info;
    FillInfo(info);
    // COLORONCOLOR drops or repeats rows instead of blending them. A return of 0 means the call
    // failed, so the old mode is restored only when one was obtained.
    int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    int lines = StretchDIBits(hdc, x, y, cx, cy, 0, 0, static_cast<int>(m_width), static_cast<int>(m_height),
                              m_bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    if (oldMode)
        SetStretchBltMode(hdc, oldMode);
    // StretchDIBits answers the number of scan lines drawn; 0 means nothing was drawn.
    return lines > 0 ? 1 : 0;
}

long CxImage::Draw2(HDC hdc, const RECT& rect) const
{
    // A rectangle with right < left gives a negative width, which Draw2 treats as the picture's
    // own width.
    return Draw2(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
