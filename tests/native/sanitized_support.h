// What the native tests share: the file checks' answer, decodes whose answers are checked, the
// real samples, and names for parameterised cases.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imaging/ximadecode.h"

namespace sanitized {

// What the file checks make of a file held whole, asked as the image object asks them: the reason
// they refuse it, or else the reason its XMP is left out (null for either when none). The XMP
// check's changes are made to the bytes, as the image makes them.
struct ChecksAnswer {
    const char* refusal = nullptr;
    const char* xmpLeftOut = nullptr;
};
ChecksAnswer FileChecks(std::vector<uint8_t>& bytes);

// Whether each decoder answers the bytes with a picture laid out as its size says, or with no
// picture and a reason; the reason (null: decoded) and the picture (when decoded is given) are
// those of the decoder of the bytes' format, as CxImage detects it.
::testing::AssertionResult DecodesOrRefuses(const std::vector<uint8_t>& bytes,
                                            const ximage_detail::DecodeRequest& request, const char** reason,
                                            ximage_detail::Picture* decoded = nullptr);

// A real sample's bytes; empty when the samples folder or the file is absent.
std::vector<uint8_t> Sample(const char* name);

// A name GoogleTest takes for a case: letters and digits, anything else as "_".
std::string CaseName(const std::string& text);

}  // namespace sanitized
