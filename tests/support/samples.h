// Where the real image files used by regression tests live.
#pragma once
#include <string>

namespace korvi_test {

// The samples folder as a full DOS path ("Z:\...\samples", no "..") with no trailing backslash, or "" when
// the folder is absent (a lone clone); KORVI_SAMPLES overrides the built-in location.
std::string SamplesDir();

// Full DOS path of one sample file, or "" when the samples folder is absent.
std::string SamplePath(const char* name);

// Converts a Unix path to the DOS path Wine maps it to (Z: is the Unix root).
std::string DosPath(const std::string& unixPath);

// Samples that several tests list, open or copy.
const char kCanonSample[] = "exiv2_exiv2-canon-eos-20d.jpg";
const char kNikonSample[] = "exiv2_exiv2-nikon-d70.jpg";
const char kOlympusSample[] = "exiv2_exiv2-olympus-c8080wz.jpg";
const char kCanon7DSample[] = "mei_Canon EOS 7D.jpg";
const char kPngSample[] = "exiv2_ReaganSmallPng.png";
// A JPEG with no focal length.
const char kEmptySample[] = "exiv2_exiv2-empty.jpg";
// A BigTIFF, which the library does not open.
const char kUnreadableSample[] = "mei_BigTIFF.tif";

}  // namespace korvi_test

// Skips the current test with a clear message when the samples folder is absent.
#define KORVI_REQUIRE_SAMPLES()                                                          \
    do {                                                                                 \
        if (korvi_test::SamplesDir().empty())                                            \
            GTEST_SKIP() << "sample images not found (../shared/samples or KORVI_SAMPLES)"; \
    } while (0)
