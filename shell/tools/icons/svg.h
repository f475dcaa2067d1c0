#pragma once

#include <string>

#include "design.h"

namespace quantrel::icons {

// The design as a scalable SVG document: the page icon and the theme's scalable icon.
std::string render_svg(const Design& design);

}  // namespace quantrel::icons
