#include "sanitized_support.h"


#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

// The sanitizers' settings, whoever runs the program: the first fault ends it with its report. The
// tests allocate and free much in little time: a smaller quarantine and shorter allocation stacks,
// and no filling of new blocks, make them two to three times faster and several times smaller.
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:quarantine_size_mb=16:malloc_context_size=8:max_malloc_fill_size=0";
}
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

namespace sanitized {

using namespace ximage_detail;

// The items an XMP array keeps before it is cut, and the bytes a picture tag keeps, as the image
// object asks: one more than a value keeps, so that the value still says there were more.
const DWORD kKeepItems = 256 + 1;

TAVLib::CTavPreparation FileChecks(std::vector<uint8_t>& bytes)
{
    const DWORD size = static_cast<DWORD>(bytes.size());
    return TAVLib::PrepareForDependency(bytes.data(), size, {{0, size}}, kKeepItems);
}

::testing::AssertionResult DecodesOrRefuses(const std::vector<uint8_t>& bytes, const DecodeRequest& request,
                                            const char** reason, Picture* decoded)
{
    typedef bool (*Decoder)(const uint8_t*, size_t, const DecodeRequest&, Picture&, const char**);
    const Format format = FormatOf(bytes.data(), bytes.size());
    const struct {
        Format format;
        Decoder decode;
    } decoders[] = {{Format::Bmp, DecodeBmp}, {Format::Jpeg, DecodeJpeg}, {Format::Tiff, DecodeTiff}};
    *reason = "unknown format";
    for (const auto& decoder : decoders) {
        Picture picture;
        const char* error = nullptr;
        const bool ok = decoder.decode(bytes.data(), bytes.size(), request, picture, &error);
        if (decoder.format == format)
            *reason = ok ? nullptr : error;
        if (!ok) {
            if (!error || !*error)
                return ::testing::AssertionFailure() << "refused without a reason";
            if (!picture.bits.empty() || picture.width || picture.height)
                return ::testing::AssertionFailure() << "refused, but a picture is left: " << error;
            continue;
        }
        if (picture.width == 0 || picture.height == 0 ||
            picture.bits.size() != RowStride(picture.width) * picture.height)
            return ::testing::AssertionFailure() << "a picture of " << picture.width << " x " << picture.height
                                                 << " in " << picture.bits.size() << " bytes";
        if (picture.declaredWidth < picture.width || picture.declaredHeight < picture.height)
            return ::testing::AssertionFailure() << "declared " << picture.declaredWidth << " x "
                                                 << picture.declaredHeight << ", decoded " << picture.width
                                                 << " x " << picture.height;
        if (decoded && decoder.format == format)
            *decoded = std::move(picture);
    }
    return ::testing::AssertionSuccess();
}

std::vector<uint8_t> Sample(const char* name)
{
    const char* folder = std::getenv("KORVI_SAMPLES");
    std::ifstream file(std::string(folder && *folder ? folder : KORVI_SAMPLES_DIR) + "/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string CaseName(const std::string& text)
{
    std::string name;
    for (char c : text)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

}  // namespace sanitized
