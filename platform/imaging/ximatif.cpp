// TIFF decoding with libtiff, read in place from memory through TIFFClientOpen: native libraries
// cannot open Wine's DOS paths, and no temporary file is wanted. libtiff converts the picture a
// band of rows at a time, so that only the picture that comes out is ever held whole.
#include <algorithm>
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

const char kLayoutNotSupported[] = "TIFF layout not supported";
const char kCorrupt[] = "corrupt TIFF data";
const char kDataEnded[] = "TIFF data ended early";

// The rows converted at a time, as 4-byte pixels, unless one strip or tile is taller.
constexpr uint64_t kBandBytes = uint64_t(4) << 20;

// Directories looked through for a reduced-resolution copy of the picture.
constexpr int kMaxDirectories = 16;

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

struct RgbaImage {
    TIFFRGBAImage image{};
    bool begun = false;
    ~RgbaImage()
    {
        if (begun)
            TIFFRGBAImageEnd(&image);
    }
};

bool SizeOf(TIFF* tif, uint32_t& width, uint32_t& height)
{
    return TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) && TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
}

// Whether every strip or tile of the current directory lies within the file and, when stored
// uncompressed, holds all its rows. Checked before anything is decoded: a file whose picture data
// is cut or missing fails at once, not after its rows have been converted.
bool StripsWithinFile(TIFF* tif, uint64_t fileSize)
{
    const bool tiled = TIFFIsTiled(tif) != 0;
    const uint32_t count = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    uint32_t height = 0, rowsPerStrip = 0;
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::max<uint32_t>(1, std::min(rowsPerStrip, height));
    const uint32_t stripsPerPlane = (height + rowsPerStrip - 1) / rowsPerStrip;
    if (count == 0 || stripsPerPlane == 0)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t offset = TIFFGetStrileOffset(tif, i);
        const uint64_t bytes = TIFFGetStrileByteCount(tif, i);
        if (bytes == 0 || offset > fileSize || bytes > fileSize - offset)
            return false;
        if (compression != COMPRESSION_NONE)
            continue;
        const uint32_t first = (i % stripsPerPlane) * rowsPerStrip;
        const uint64_t needed =
            tiled ? TIFFTileSize64(tif) : TIFFVStripSize64(tif, std::min(rowsPerStrip, height - first));
        if (bytes < needed)
            return false;
    }
    return true;
}

// Makes current the smallest reduced-resolution copy of the first directory's picture where the
// file has one (a subfile of that type among the first directory's sub-directories and the
// directories after it): of the same aspect to a pixel, its longer side at least keepSide, its
// layout one libtiff converts and its data within the file. Otherwise the first directory stays.
void TakeReducedCopy(TIFF* tif, uint32_t width, uint32_t height, uint32_t keepSide, uint64_t fileSize)
{
    std::vector<uint64_t> subDirectories;
    uint16_t subCount = 0;
    uint64_t* subOffsets = nullptr;
    if (TIFFGetField(tif, TIFFTAG_SUBIFD, &subCount, &subOffsets) && subOffsets)
        subDirectories.assign(subOffsets, subOffsets + std::min<int>(subCount, kMaxDirectories));

    bool found = false, foundSub = false;
    uint64_t foundAt = 0, foundPixels = 0;
    auto consider = [&](bool sub, uint64_t at) {
        uint32_t type = 0, w = 0, h = 0;
        char message[1024];
        if (!TIFFGetField(tif, TIFFTAG_SUBFILETYPE, &type) || !(type & FILETYPE_REDUCEDIMAGE) || !SizeOf(tif, w, h))
            return;
        const uint64_t pixels = uint64_t(w) * h;
        const int64_t skew = int64_t(w) * height - int64_t(h) * width;
        if (std::max(w, h) < keepSide || pixels >= uint64_t(width) * height || (found && pixels >= foundPixels) ||
            std::max(skew, -skew) > int64_t(std::max(width, height)))
            return;
        if (!TIFFRGBAImageOK(tif, message) || !StripsWithinFile(tif, fileSize))
            return;
        found = true;
        foundSub = sub;
        foundAt = at;
        foundPixels = pixels;
    };
    for (uint64_t offset : subDirectories)
        if (TIFFSetSubDirectory(tif, offset))
            consider(true, offset);
    for (tdir_t directory = 1; directory < kMaxDirectories && TIFFSetDirectory(tif, directory); ++directory)
        consider(false, directory);
    if (!found || !(foundSub ? TIFFSetSubDirectory(tif, foundAt) : TIFFSetDirectory(tif, tdir_t(foundAt))))
        TIFFSetDirectory(tif, 0);
}

// libtiff's packed pixels (red in the low byte) as blue, green, red.
void ToBgr(const uint32_t* from, uint32_t width, uint8_t* to)
{
    for (uint32_t x = 0; x < width; ++x, to += 3) {
        const uint32_t abgr = from[x];
        to[0] = static_cast<uint8_t>(TIFFGetB(abgr));
        to[1] = static_cast<uint8_t>(TIFFGetG(abgr));
        to[2] = static_cast<uint8_t>(TIFFGetR(abgr));
    }
}

// Converts every row of the current directory, top row of the file first, into the reducer.
bool ConvertRows(TIFF* tif, TIFFRGBAImage& image, uint32_t width, uint32_t height, RowReducer& rows)
{
    const bool tiled = TIFFIsTiled(tif) != 0;
    uint32_t band = 0;
    if (tiled)
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &band);
    else
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &band);
    band = std::max<uint32_t>(1, std::min(band, height));
    // Black and white rows (a fax page, often one strip) are read a row at a time and counted as
    // they come, a byte at a time.
    const bool bilevel = !tiled && image.bitspersample == 1 && image.samplesperpixel == 1 &&
                         (image.photometric == PHOTOMETRIC_MINISWHITE || image.photometric == PHOTOMETRIC_MINISBLACK);
    // Any other strip taller than a band is read a row at a time, when its rows stand on their
    // own, and converted a band at a time by libtiff's own routine.
    const bool byRow = !tiled && image.isContig && image.photometric != PHOTOMETRIC_YCBCR &&
                       uint64_t(width) * band * 4 > kBandBytes;
    const tmsize_t rowBytes = bilevel || byRow ? TIFFScanlineSize(tif) : 0;
    if ((bilevel || byRow) && rowBytes <= 0)
        return false;
    if (bilevel) {
        std::vector<uint8_t> row(static_cast<size_t>(rowBytes));
        for (uint32_t y = 0; y < height; ++y) {
            if (TIFFReadScanline(tif, row.data(), y, 0) < 0)
                return false;
            rows.CommitBits(row.data(), image.photometric == PHOTOMETRIC_MINISBLACK);
        }
        return true;
    }
    std::vector<uint8_t> raw;
    if (byRow) {
        band = static_cast<uint32_t>(std::max<uint64_t>(1, kBandBytes / (uint64_t(width) * 4)));
        raw.resize(size_t(rowBytes) * band);
    }
    std::vector<uint32_t> raster(size_t(width) * band);
    for (uint32_t y = 0; y < height;) {
        const uint32_t count = std::min(band, height - y);
        if (byRow) {
            for (uint32_t i = 0; i < count; ++i)
                if (TIFFReadScanline(tif, raw.data() + size_t(rowBytes) * i, y + i, 0) < 0)
                    return false;
            image.put.contig(&image, raster.data(), 0, 0, width, count, 0, 0, raw.data());
        } else {
            image.row_offset = static_cast<int>(y);
            image.col_offset = 0;
            if (!TIFFRGBAImageGet(&image, raster.data(), width, count))
                return false;
        }
        for (uint32_t i = 0; i < count; ++i) {
            ToBgr(raster.data() + size_t(width) * i, width, rows.NextRow());
            rows.CommitRow();
        }
        y += count;
    }
    return true;
}

}  // namespace

bool DecodeTiff(const uint8_t* data, size_t size, const DecodeRequest& request, Picture& picture, const char** error)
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
        *error = kCorrupt;
        return false;
    }
    TIFF* tif = handle.tif;

    char message[1024] = "";
    uint32_t width = 0, height = 0;
    if (!SizeOf(tif, width, height) || !TIFFRGBAImageOK(tif, message)) {
        *error = kLayoutNotSupported;
        return false;
    }
    // Checked before libtiff is asked for anything of that size.
    if (!MayDecode(width, height, request.maxSide, error))
        return false;
    if (request.probe)
        return true;
    const uint32_t declaredWidth = width, declaredHeight = height;
    if (request.keepSide) {
        TakeReducedCopy(tif, width, height, request.keepSide, size);
        if (!SizeOf(tif, width, height)) {
            *error = kCorrupt;
            return false;
        }
    }
    if (!StripsWithinFile(tif, size)) {
        *error = kDataEnded;
        return false;
    }

    RgbaImage image;
    if (!TIFFRGBAImageBegin(&image.image, tif, 1, message)) {
        *error = kLayoutNotSupported;
        return false;
    }
    image.begun = true;
    // Rows as the file stores them; the picture is turned as its orientation says at the end,
    // as libtiff turns a whole picture (flips only).
    image.image.req_orientation = image.image.orientation;
    const uint16_t orientation = image.image.orientation;
    const bool flipped = orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_RIGHTBOT ||
                         orientation == ORIENTATION_BOTLEFT || orientation == ORIENTATION_LEFTBOT;
    const bool mirrored = orientation == ORIENTATION_TOPRIGHT || orientation == ORIENTATION_RIGHTTOP ||
                          orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_RIGHTBOT;

    RowReducer rows;
    if (!rows.Begin(picture, width, height, ReductionFor(width, height, request), error))
        return false;
    if (!ConvertRows(tif, image.image, width, height, rows)) {
        picture = Picture();
        *error = kCorrupt;
        return false;
    }
    rows.Finish(flipped, mirrored);
    picture.declaredWidth = declaredWidth;
    picture.declaredHeight = declaredHeight;
    return true;
}

}  // namespace ximage_detail
