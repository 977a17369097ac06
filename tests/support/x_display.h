// What the X display itself says of the program's windows, without the Windows headers (Xlib's
// names clash with theirs). Windows are named by their X window ids.
#pragma once

#include <cstdint>
#include <vector>

namespace korvi_test {

// The X windows that are children of the display's root, from the top down; empty when the
// display cannot be opened.
std::vector<std::uintptr_t> DisplayStackingOrder();

}  // namespace korvi_test
