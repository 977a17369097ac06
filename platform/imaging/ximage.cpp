#include "platform/imaging/ximage.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/imaging/jpeg_markers.h"
#include "platform/imaging/ximadecode.h"

using ximage_detail::Picture;

namespace {

bool HasBmpSignature(const BYTE* p, DWORD size) { return size >= 2 && p[0] == 'B' && p[1] == 'M'; }

// Classic TIFF (42) and BigTIFF (43), either byte order.
bool HasTiffSignature(const BYTE* p, DWORD size)
{
    if (size < 4)
        return false;
    if (p[0] == 'I' && p[1] == 'I')
        return p[3] == 0 && (p[2] == 42 || p[2] == 43);
    if (p[0] == 'M' && p[1] == 'M')
        return p[2] == 0 && (p[3] == 42 || p[3] == 43);
    return false;
}

}  // namespace

namespace ximage_detail {

const char kBeyondBound[] = "picture larger than the bound";
const char kTooLarge[] = "picture too large";

bool WithinBound(uint64_t width, uint64_t height, uint32_t maxSide, const char** error)
{
    if (maxSide != 0 && (width > maxSide || height > maxSide)) {
        *error = kBeyondBound;
        return false;
    }
    return true;
}

bool MayDecode(uint64_t width, uint64_t height, uint32_t maxSide, const char** error)
{
    if (width == 0 || height == 0) {
        *error = "empty picture";
        return false;
    }
    if (!WithinBound(width, height, maxSide, error))
        return false;
    if (width > kMaxPixels || height > kMaxPixels || width * height > kMaxPixels) {
        *error = kTooLarge;
        return false;
    }
    return true;
}

bool AllocatePicture(Picture& picture, uint64_t width, uint64_t height, const char** error, uint32_t maxSide,
                     bool reserveOnly)
{
    picture = Picture();
    if (!MayDecode(width, height, maxSide, error))
        return false;
    picture.width = static_cast<uint32_t>(width);
    picture.height = static_cast<uint32_t>(height);
    if (reserveOnly)
        picture.bits.reserve(RowStride(picture.width) * picture.height);
    else
        picture.bits.assign(RowStride(picture.width) * picture.height, 0);
    return true;
}

void TurnRowsBottomUp(Picture& picture)
{
    const size_t stride = RowStride(picture.width);
    uint8_t* bits = picture.bits.data();
    for (uint32_t top = 0, bottom = picture.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bits + stride * top, bits + stride * (top + 1), bits + stride * bottom);
}

}  // namespace ximage_detail

CxImage::CxImage(DWORD imagetype) : m_type(imagetype) {}

CxImage::~CxImage() = default;

size_t CxImage::Stride() const { return ximage_detail::RowStride(m_width); }

void CxImage::TakePicture(Picture&& picture, DWORD imagetype)
{
    m_width = picture.width;
    m_height = picture.height;
    m_declaredWidth = picture.declaredWidth ? picture.declaredWidth : picture.width;
    m_declaredHeight = picture.declaredHeight ? picture.declaredHeight : picture.height;
    m_bits = std::move(picture.bits);
    m_type = imagetype;
    m_lastError = "";
}

bool CxImage::Destroy()
{
    m_bits.clear();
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
    Destroy();
    if (!buffer || size == 0) {
        m_lastError = "no data";
        return false;
    }
    if (imagetype == CXIMAGE_FORMAT_UNKNOWN) {
        if (HasBmpSignature(buffer, size))
            imagetype = CXIMAGE_FORMAT_BMP;
        else if (jpeg_marker::HasJpegSignature(buffer, size))
            imagetype = CXIMAGE_FORMAT_JPG;
        else if (HasTiffSignature(buffer, size))
            imagetype = CXIMAGE_FORMAT_TIF;
        else {
            m_lastError = "unknown format";
            return false;
        }
    }

    Picture picture;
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
    TakePicture(std::move(picture), imagetype);
    return true;
}

bool CxImage::LoadResource(HRSRC resource, DWORD imagetype, HMODULE module)
{
    Destroy();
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

void CxImage::FillInfo(BITMAPINFO& info) const
{
    memset(&info, 0, sizeof(info));
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = static_cast<LONG>(m_width);
    info.bmiHeader.biHeight = static_cast<LONG>(m_height);  // positive: bottom-up rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(m_bits.size());
}

HBITMAP CxImage::MakeBitmap(HDC hdc) const
{
    if (!IsValid())
        return nullptr;
    BITMAPINFO info;
    FillInfo(info);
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
    int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    int lines = StretchDIBits(hdc, x, y, cx, cy, 0, 0, static_cast<int>(m_width), static_cast<int>(m_height),
                              m_bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
    if (oldMode)
        SetStretchBltMode(hdc, oldMode);
    return lines > 0 ? 1 : 0;
}

long CxImage::Draw2(HDC hdc, const RECT& rect) const
{
    return Draw2(hdc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}
