// TIFF decoding with libtiff, read in place from memory through TIFFClientOpen: native libraries
// cannot open Wine's DOS paths, and no temporary file is wanted.
#include <cstring>

#include <tiffio.h>

#include "platform/imaging/ximadecode.h"
#include "platform/imaging/xmemfile.h"

namespace ximage_detail {
namespace {

CxMemFile& FileOf(thandle_t handle) { return *static_cast<CxMemFile*>(handle); }

tmsize_t ReadProc(thandle_t handle, void* buffer, tmsize_t size)
{
    return size <= 0 ? 0 : static_cast<tmsize_t>(FileOf(handle).Read(buffer, 1, static_cast<size_t>(size)));
}

tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    CxMemFile& file = FileOf(handle);
    // Offsets come from the file itself: anything beyond its size is refused, not wrapped.
    if (offset > static_cast<toff_t>(file.Size()))
        return static_cast<toff_t>(-1);
    if (!file.Seek(static_cast<long>(static_cast<int64_t>(offset)), whence))
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(file.Tell());
}

int CloseProc(thandle_t) { return 0; }

toff_t SizeProc(thandle_t handle) { return static_cast<toff_t>(FileOf(handle).Size()); }

// libtiff then reads strips and tiles straight from the caller's bytes, bounded by their size.
int MapProc(thandle_t handle, void** base, toff_t* size)
{
    CxMemFile& file = FileOf(handle);
    *base = const_cast<BYTE*>(file.GetBuffer());
    *size = static_cast<toff_t>(file.Size());
    return 1;
}

void UnmapProc(thandle_t, void*, toff_t) {}

// libtiff prints to stderr by default; a failure is reported by the result instead.
int Silent(TIFF*, void*, const char*, const char*, va_list) { return 1; }

void SilenceGlobalHandlers()
{
    static const bool silenced = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)silenced;
}

struct TiffHandle {
    TIFF* tif = nullptr;
    ~TiffHandle()
    {
        if (tif)
            TIFFClose(tif);
    }
};

struct OpenOptions {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    ~OpenOptions() { TIFFOpenOptionsFree(options); }
};

}  // namespace

bool DecodeTiff(const uint8_t* data, size_t size, uint32_t maxSide, Picture& picture, const char** error)
{
    picture = Picture();
    SilenceGlobalHandlers();
    if (!data || size == 0 || size > 0xFFFFFFFFu) {
        *error = "no data";
        return false;
    }
    CxMemFile file(data, static_cast<DWORD>(size));
    OpenOptions options;
    if (!options.options) {
        *error = "out of memory";
        return false;
    }
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.options, static_cast<tmsize_t>(kMaxDecoderMemory));
    TIFFOpenOptionsSetErrorHandlerExtR(options.options, Silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.options, Silent, nullptr);

    TiffHandle handle;
    handle.tif = TIFFClientOpenExt("memory", "r", &file, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                   MapProc, UnmapProc, options.options);
    if (!handle.tif) {
        *error = "corrupt TIFF data";
        return false;
    }

    char message[1024] = "";
    uint32_t width = 0, height = 0;
    if (!TIFFGetField(handle.tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(handle.tif, TIFFTAG_IMAGELENGTH, &height) ||
        !TIFFRGBAImageOK(handle.tif, message)) {
        *error = "TIFF layout not supported";
        return false;
    }
    // Checked before libtiff is asked for anything of that size.
    if (!AllocatePicture(picture, width, height, error, maxSide))
        return false;

    // libtiff fills 4 bytes a pixel, bottom row first as in a DIB; the same block then becomes the
    // 3-byte rows in place (each row's new start never passes its old one).
    const size_t stride = RowStride(width);
    picture.bits.resize(size_t(width) * height * 4);
    auto* raster = reinterpret_cast<uint32_t*>(picture.bits.data());
    if (!TIFFReadRGBAImageOriented(handle.tif, width, height, raster, ORIENTATION_BOTLEFT, 1)) {
        picture = Picture();
        *error = "corrupt TIFF data";
        return false;
    }
    uint8_t* bytes = picture.bits.data();
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* from = bytes + size_t(y) * width * 4;
        uint8_t* to = bytes + stride * y;
        for (uint32_t x = 0; x < width; ++x, from += 4, to += 3) {
            uint32_t abgr;
            memcpy(&abgr, from, 4);
            to[0] = static_cast<uint8_t>(TIFFGetB(abgr));
            to[1] = static_cast<uint8_t>(TIFFGetG(abgr));
            to[2] = static_cast<uint8_t>(TIFFGetR(abgr));
        }
        for (size_t pad = size_t(width) * 3; pad < stride; ++pad)
            bytes[stride * y + pad] = 0;
    }
    picture.bits.resize(stride * height);
    return true;
}

}  // namespace ximage_detail
