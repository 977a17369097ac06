// What the native tests share: the file checks' answer, decodes whose answers are checked, the
// real samples, and names for parameterised cases.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "metadata/image/tav_prepare.h"
#include "platform/imaging/ximadecode.h"

namespace sanitized {

// What preparing a file held whole for the dependency makes of it, as the image prepares it; the
// changes are made to the bytes, as the image makes them.
TAVLib::CTavPreparation FileChecks(std::vector<uint8_t>& bytes);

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
