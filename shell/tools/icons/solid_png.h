#pragma once

#include <cstdint>

#include "bytes.h"
#include "colour.h"

namespace quantrel::icons {

// An opaque side x side RGBA PNG of one colour. The image data goes in
// stored (uncompressed) deflate blocks: the files are tiny and this keeps
// the tool free of a compression library.
Bytes encode_solid_png(std::uint32_t side, Rgb colour);

}  // namespace quantrel::icons
