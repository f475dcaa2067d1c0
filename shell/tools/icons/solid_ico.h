#pragma once

#include <cstdint>
#include <vector>

#include "bytes.h"
#include "colour.h"

namespace quantrel::icons {

// A multi-image .ico: one 24-bit BMP image per side (1 to 256 pixels), each
// a solid square of `colour` with an all-zero AND mask (fully opaque).
Bytes encode_solid_ico(const std::vector<std::uint32_t>& sides, Rgb colour);

}  // namespace quantrel::icons
