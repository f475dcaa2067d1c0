#pragma once

#include <cstdint>
#include <span>

namespace quantrel {

// One square image of the application icon: 8-bit RGBA with straight alpha, rows top to
// bottom without padding.
struct IconImage {
  int side;
  std::span<const std::uint8_t> rgba;
};

// The application icon at the sizes that window lists, task switchers and docks pick from,
// smallest first. Drawn at build time from the icon's design (tools/icons).
std::span<const IconImage> window_icon_images();

}  // namespace quantrel
