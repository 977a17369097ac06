// Crafted pictures: files of a few hundred bytes that declare huge pictures, and files whose
// picture data is cut or missing. One table, decoded through CxImage under Wine and straight
// through the decoders by the native build under the sanitizers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace imaging_test {

struct CraftedPicture {
    const char* what;
    std::function<std::vector<uint8_t>()> make;
    // Why a decode, whole or reduced, refuses it; null when it decodes.
    const char* reason;
    // When it decodes: the size it declares, and the size a decode reduced for a longer side of
    // kCraftedKeepSide pixels gives.
    uint32_t declaredSide = 0;
    uint32_t reducedSide = 0;
};

// The longer side a reduced decode of the table keeps: the thumbnailer's.
constexpr uint32_t kCraftedKeepSide = 640;

const std::vector<CraftedPicture>& CraftedPictures();

}  // namespace imaging_test
