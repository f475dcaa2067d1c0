#pragma once

#include <cstdint>

#include "bytes.h"
#include "colour.h"

namespace quantrel::icons {

// An opaque side x side RGBA PNG of one colour, deflated at zlib's best level
// (a stored 256 px square would be a quarter of a megabyte).
Bytes encode_solid_png(std::uint32_t side, Rgb colour);

}  // namespace quantrel::icons
