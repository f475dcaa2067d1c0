#pragma once

#include <cstdint>
#include <vector>

#include "design.h"

namespace quantrel::icons {

// A square image, 8 bits per channel with straight alpha, rows top to bottom.
struct Image {
  std::uint32_t side;
  std::vector<std::uint8_t> rgba;

  Rgba at(std::uint32_t x, std::uint32_t y) const;
};

// The design drawn at `side` pixels, each pixel the average of a grid of samples, so that
// edges are smooth at every size.
Image rasterise(const Design& design, std::uint32_t side);

}  // namespace quantrel::icons
