#pragma once

#include <string>
#include <vector>

#include "raster.h"

namespace quantrel::icons {

// C++ source defining quantrel::window_icon_images() (core/window_icon.h) over the images'
// pixels, so that the program carries its window icon without a file or a decoder.
std::string window_icon_source(const std::vector<Image>& images);

}  // namespace quantrel::icons
