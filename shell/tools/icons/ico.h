#pragma once

#include <vector>

#include "bytes.h"
#include "raster.h"

namespace quantrel::icons {

// A multi-image .ico. Images up to 255 px are 32-bit BMPs whose alpha Windows draws with,
// and whose AND mask marks the fully transparent pixels for anything that reads only the
// mask; a 256 px image is stored as PNG, as Windows expects at that size.
Bytes encode_ico(const std::vector<Image>& images);

}  // namespace quantrel::icons
