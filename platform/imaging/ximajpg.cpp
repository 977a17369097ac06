// JPEG decoding with libjpeg. Its header clashes with windows.h, so this file never sees that one.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/imaging/jpeg_markers.h"
#include "platform/imaging/ximadecode.h"

namespace ximage_detail {
namespace {

// Legitimate progressive files have about ten scans; thousands of tiny ones are a known way to
// make a decoder spin for minutes.
constexpr int kMaxScans = 256;

// Everything the decode needs lives here, in the frame that calls setjmp: a longjmp out of
// libjpeg must not skip any destructor.
struct Session {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    jmp_buf jump;
    const char* reason = nullptr;
    bool multiScan = false;
    bool readingRows = false;   // single-scan data is read row by row
    JDIMENSION band = 0;        // rows decoded at a time
    std::vector<uint8_t> row;  // CMYK scanline before conversion
    RowReducer rows;
};

Session* SessionOf(j_common_ptr cinfo) { return reinterpret_cast<Session*>(cinfo->client_data); }

// libjpeg's own handler calls exit().
[[noreturn]] void OnError(j_common_ptr cinfo)
{
    longjmp(SessionOf(cinfo)->jump, 1);
}

const char kDataEnded[] = "JPEG data ended early";

[[noreturn]] void Fail(Session& s, const char* reason)
{
    s.reason = reason;
    longjmp(s.jump, 1);
}

// Warnings are silent, but data that runs out (the end of the bytes, or a marker met inside a
// scan) ends the decode at once: libjpeg would pad the rest of the picture with grey. Only a
// single-scan picture whose data ends within its last two bands of rows is still taken whole
// (a file missing just its end marker).
void OnMessage(j_common_ptr cinfo, int level)
{
    const int code = cinfo->err->msg_code;
    if (level != -1 || (code != JWRN_JPEG_EOF && code != JWRN_HIT_MARKER))
        return;
    Session* s = SessionOf(cinfo);
    if (s->multiScan || !s->readingRows || s->cinfo.output_scanline + 2 * s->band < s->cinfo.output_height)
        Fail(*s, kDataEnded);
}

void OnProgress(j_common_ptr cinfo)
{
    Session* s = SessionOf(cinfo);
    if (s->cinfo.input_scan_number > kMaxScans) {
        s->reason = "too many scans";
        longjmp(s->jump, 1);
    }
}

// CMYK as Adobe writes it (inverted) or plain; black is folded into the three colours.
void CmykToBgr(const uint8_t* cmyk, uint8_t* bgr, JDIMENSION width, bool inverted)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        bgr[0] = static_cast<uint8_t>(y * k / 255);
        bgr[1] = static_cast<uint8_t>(m * k / 255);
        bgr[2] = static_cast<uint8_t>(c * k / 255);
    }
}

bool IsRestart(uint8_t marker) { return marker >= jpeg_marker::kRst0 && marker <= jpeg_marker::kRst7; }

// SOF0 to SOF15, less the table and reserved markers that share their range.
bool IsFrame(uint8_t marker)
{
    return marker >= jpeg_marker::kSof0 && marker <= jpeg_marker::kSof15 && marker != jpeg_marker::kDht &&
           marker != jpeg_marker::kJpg && marker != jpeg_marker::kDac;
}

// Whether a multi-scan file's bytes hold the whole picture: every scan's data up to a marker,
// the end marker reached, and the scans together giving every coefficient of every component to
// its last bit. Checked before libjpeg sets up the coefficients of the full-size picture, which a
// file of a few bytes can otherwise make it fill.
bool ScansAreComplete(const uint8_t* data, size_t size)
{
    constexpr int kMaxComponents = 10;  // as libjpeg
    constexpr uint8_t kNothing = 0xFF;
    int components = 0;
    uint8_t ids[kMaxComponents] = {};
    bool progressive = false;
    // Per component and coefficient, the lowest bit position received so far (0: all bits).
    uint8_t lowestBit[kMaxComponents][DCTSIZE2];
    memset(lowestBit, kNothing, sizeof lowestBit);

    size_t i = 2;  // past the start marker
    for (;;) {
        // Bytes between segments are skipped, as libjpeg does; fill bytes lead into a marker.
        const void* next = i < size ? memchr(data + i, jpeg_marker::kPrefix, size - i) : nullptr;
        if (!next)
            return false;
        i = static_cast<const uint8_t*>(next) - data;
        while (i < size && data[i] == jpeg_marker::kPrefix)
            ++i;
        if (i >= size)
            return false;
        const uint8_t marker = data[i++];
        if (marker == jpeg_marker::kEoi)
            break;
        if (marker == jpeg_marker::kStuffed || marker == jpeg_marker::kTem || IsRestart(marker) ||
            marker == jpeg_marker::kSoi)
            continue;  // no length: stray, TEM, restart and start markers
        if (size - i < 2)
            return false;
        const size_t length = size_t(data[i]) << 8 | data[i + 1];
        if (length < 2 || length > size - i)
            return false;
        const uint8_t* segment = data + i + 2;
        const size_t segmentSize = length - 2;
        i += length;

        if (IsFrame(marker) && segmentSize >= 6) {
            components = std::min<int>(segment[5], kMaxComponents);
            if (segmentSize < 6 + size_t(components) * 3)
                return false;
            for (int c = 0; c < components; ++c)
                ids[c] = segment[6 + 3 * c];
            progressive = (marker & 0x03) == 0x02;  // SOF2, SOF6, SOF10, SOF14
        } else if (marker == jpeg_marker::kSos && segmentSize >= 1) {
            const size_t count = segment[0];
            if (segmentSize < 1 + 2 * count + 3)
                return false;
            const uint8_t* tail = segment + 1 + 2 * count;
            const int first = std::min<int>(tail[0], DCTSIZE2 - 1);
            const int last = std::min<int>(tail[1], DCTSIZE2 - 1);
            const uint8_t bit = progressive ? tail[2] & 0x0F : 0;
            for (size_t k = 0; k < count; ++k) {
                for (int c = 0; c < components; ++c) {
                    if (ids[c] != segment[1 + 2 * k])
                        continue;
                    // Sequential scans carry every coefficient whole.
                    for (int n = progressive ? first : 0; n <= (progressive ? last : DCTSIZE2 - 1); ++n)
                        lowestBit[c][n] = std::min(lowestBit[c][n], bit);
                }
            }
            // The scan's data runs up to the next marker other than a restart.
            for (;;) {
                next = i < size ? memchr(data + i, jpeg_marker::kPrefix, size - i) : nullptr;
                if (!next)
                    return false;
                i = static_cast<const uint8_t*>(next) - data;
                if (i + 1 >= size)
                    return false;
                const uint8_t after = data[i + 1];
                if (after != jpeg_marker::kStuffed && !IsRestart(after))
                    break;
                i += 2;
            }
        }
    }
    if (components == 0)
        return false;
    for (int c = 0; c < components; ++c)
        for (int n = 0; n < DCTSIZE2; ++n)
            if (lowestBit[c][n] != 0)
                return false;
    return true;
}

void Run(Session& s, const uint8_t* data, size_t size, const DecodeRequest& request, Picture& picture)
{
    jpeg_decompress_struct& cinfo = s.cinfo;
    cinfo.mem->max_memory_to_use = static_cast<long>(kMaxDecoderMemory);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);

    const char* error = nullptr;
    if (!WithinBound(cinfo.image_width, cinfo.image_height, request.maxSide, &error))
        Fail(s, error);
    // The arithmetic decoder reads zeros past its data without a word, so a few bytes can make it
    // decode every block declared, whatever the scale: only the declared size bounds its work.
    if (cinfo.arith_code && !MayDecode(cinfo.image_width, cinfo.image_height, 0, &error))
        Fail(s, error);

    // Progressive and other multi-scan files keep every coefficient of the full-size picture,
    // whatever the scale; they are read whole before the first row comes out.
    s.multiScan = jpeg_has_multiple_scans(&cinfo);
    if (s.multiScan) {
        uint64_t coefficients = 0;
        for (int i = 0; i < cinfo.num_components; ++i)
            coefficients += uint64_t(cinfo.comp_info[i].width_in_blocks) * cinfo.comp_info[i].height_in_blocks;
        if (coefficients * sizeof(JBLOCK) > kMaxDecoderMemory)
            Fail(s, kTooLarge);
        if (!request.probe && !ScansAreComplete(data, size))
            Fail(s, kDataEnded);
    }

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;

    // Scale down while decoding until the picture fits the budget, then on as far as the request
    // lets the picture come out smaller.
    cinfo.scale_num = 1;
    unsigned denom = 1;
    for (;; denom *= 2) {
        if (denom > 8)
            Fail(s, kTooLarge);
        cinfo.scale_denom = denom;
        jpeg_calc_output_dimensions(&cinfo);
        if (uint64_t(cinfo.output_width) * cinfo.output_height <= kMaxPixels)
            break;
    }
    for (; request.keepSide && denom < 8; denom *= 2) {
        cinfo.scale_denom = denom * 2;
        jpeg_calc_output_dimensions(&cinfo);
        if (std::max(cinfo.output_width, cinfo.output_height) < request.keepSide)
            break;
    }
    cinfo.scale_denom = denom;
    jpeg_calc_output_dimensions(&cinfo);
    if (request.probe)
        return;

    const JDIMENSION width = cinfo.output_width, height = cinfo.output_height;
    if (!s.rows.Begin(picture, width, height, ReductionFor(width, height, request), &error))
        Fail(s, error);

    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != width || cinfo.output_height != height || cinfo.output_components != (cmyk ? 4 : 3))
        Fail(s, "unexpected JPEG layout");
    if (cmyk)
        s.row.resize(size_t(cinfo.output_width) * 4);
    s.band = JDIMENSION(cinfo.max_v_samp_factor) * cinfo.min_DCT_scaled_size;
    s.readingRows = true;

    while (cinfo.output_scanline < cinfo.output_height) {
        uint8_t* target = s.rows.NextRow();
        JSAMPROW line = cmyk ? s.row.data() : target;
        if (jpeg_read_scanlines(&cinfo, &line, 1) != 1)
            Fail(s, kDataEnded);
        if (cmyk)
            CmykToBgr(s.row.data(), target, cinfo.output_width, cinfo.saw_Adobe_marker);
        s.rows.CommitRow();
    }
    s.rows.Finish();
    picture.declaredWidth = cinfo.image_width;
    picture.declaredHeight = cinfo.image_height;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, const DecodeRequest& request, Picture& picture, const char** error)
{
    Session s;
    s.cinfo.err = jpeg_std_error(&s.errors);
    s.errors.error_exit = OnError;
    s.errors.emit_message = OnMessage;
    s.cinfo.client_data = &s;
    if (setjmp(s.jump)) {
        jpeg_destroy_decompress(&s.cinfo);
        picture = Picture();
        *error = s.reason ? s.reason : "corrupt JPEG data";
        return false;
    }
    jpeg_create_decompress(&s.cinfo);
    s.cinfo.client_data = &s;
    s.progress.progress_monitor = OnProgress;
    s.cinfo.progress = &s.progress;
    Run(s, data, size, request, picture);
    jpeg_destroy_decompress(&s.cinfo);
    return true;
}

}  // namespace ximage_detail
