// JPEG decoding with libjpeg. Its header clashes with windows.h, so this file never sees that one.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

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
    bool dataEnded = false;
    JDIMENSION endedAtLine = 0;
    std::vector<uint8_t> row;  // CMYK scanline before conversion
};

Session* SessionOf(j_common_ptr cinfo) { return reinterpret_cast<Session*>(cinfo->client_data); }

// libjpeg's own handler calls exit().
[[noreturn]] void OnError(j_common_ptr cinfo)
{
    longjmp(SessionOf(cinfo)->jump, 1);
}

// Warnings are silent. Where the picture's data ran out is noted (the end of the bytes, or a
// marker met inside a scan): libjpeg then pads the rest of the picture with grey.
void OnMessage(j_common_ptr cinfo, int level)
{
    const int code = cinfo->err->msg_code;
    if (level == -1 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        Session* s = SessionOf(cinfo);
        if (!s->dataEnded) {
            s->dataEnded = true;
            s->endedAtLine = s->cinfo.output_scanline;
        }
    }
}

void OnProgress(j_common_ptr cinfo)
{
    Session* s = SessionOf(cinfo);
    if (s->cinfo.input_scan_number > kMaxScans) {
        s->reason = "too many scans";
        longjmp(s->jump, 1);
    }
}

[[noreturn]] void Fail(Session& s, const char* reason)
{
    s.reason = reason;
    longjmp(s.jump, 1);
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

void Run(Session& s, const uint8_t* data, size_t size, Picture& picture)
{
    jpeg_decompress_struct& cinfo = s.cinfo;
    cinfo.mem->max_memory_to_use = static_cast<long>(kMaxDecoderMemory);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);

    // Progressive and other multi-scan files keep every coefficient of the full-size picture,
    // whatever the scale.
    const bool multiScan = jpeg_has_multiple_scans(&cinfo);
    if (multiScan) {
        uint64_t coefficients = 0;
        for (int i = 0; i < cinfo.num_components; ++i)
            coefficients += uint64_t(cinfo.comp_info[i].width_in_blocks) * cinfo.comp_info[i].height_in_blocks;
        if (coefficients * sizeof(JBLOCK) > kMaxDecoderMemory)
            Fail(s, "picture too large");
    }

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;

    // Scale down while decoding until the picture fits the budget.
    cinfo.scale_num = 1;
    for (unsigned denom = 1;; denom *= 2) {
        if (denom > 8)
            Fail(s, "picture too large");
        cinfo.scale_denom = denom;
        jpeg_calc_output_dimensions(&cinfo);
        if (uint64_t(cinfo.output_width) * cinfo.output_height <= kMaxPixels)
            break;
    }

    const char* error = nullptr;
    if (!AllocatePicture(picture, cinfo.output_width, cinfo.output_height, &error))
        Fail(s, error);

    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != picture.width || cinfo.output_height != picture.height ||
        cinfo.output_components != (cmyk ? 4 : 3))
        Fail(s, "unexpected JPEG layout");
    if (cmyk)
        s.row.resize(size_t(cinfo.output_width) * 4);

    const size_t stride = RowStride(picture.width);
    while (cinfo.output_scanline < cinfo.output_height) {
        // DIB rows run bottom-up.
        uint8_t* target = picture.bits.data() + stride * (cinfo.output_height - 1 - cinfo.output_scanline);
        JSAMPROW line = cmyk ? s.row.data() : target;
        if (jpeg_read_scanlines(&cinfo, &line, 1) != 1)
            Fail(s, "JPEG data ended early");
        if (cmyk)
            CmykToBgr(s.row.data(), target, cinfo.output_width, cinfo.saw_Adobe_marker);
    }

    // Data that ends before the last band of rows leaves the rest grey: the picture is not whole.
    // A file missing only its end marker, or a progressive one short of its last refinements,
    // still gives the whole picture.
    const JDIMENSION band = JDIMENSION(cinfo.max_v_samp_factor) * cinfo.min_DCT_scaled_size;
    if (s.dataEnded && !multiScan && s.endedAtLine + 2 * band < cinfo.output_height)
        Fail(s, "JPEG data ended early");
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Picture& picture, const char** error)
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
    Run(s, data, size, picture);
    jpeg_destroy_decompress(&s.cinfo);
    return true;
}

}  // namespace ximage_detail
