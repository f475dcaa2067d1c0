#pragma once

#include "bytes.h"
#include "raster.h"

namespace quantrel::icons {

// An RGBA PNG of the image, deflated at zlib's best level (a stored 256 px square would be
// a quarter of a megabyte).
Bytes encode_png(const Image& image);

}  // namespace quantrel::icons
