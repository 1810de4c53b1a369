#pragma once
// The round LED pictures of the windows that show device states: no picture files ship, so
// they are drawn here.
#include "vcl/Picture.h"

#include <cstdint>

namespace kit {

/// A round LED of the colour (0xRRGGBB) on a white ground, `size` pixels square, as a 24-bit
/// bitmap.
TPicture LedPicture(std::uint32_t rgb, int size = 16);

} // namespace kit
