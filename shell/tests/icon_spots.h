#pragma once

#include <array>
#include <cstdint>

#include "../tools/icons/design.h"

namespace quantrel::testing {

// Where the icon's design (tools/icons/design.cc) shows each of its parts, as fractions of the
// side, and the colour drawn there at every size: the tests read any rendering of the icon at
// these spots, so a flat square or a blank image fails them.
struct IconSpot {
  const char* what;
  double x;
  double y;
  std::array<std::uint8_t, 4> rgba;  // colour channels count only where alpha is not 0
};

constexpr std::array<std::uint8_t, 4> channels(icons::Rgba colour) {
  return {colour.red, colour.green, colour.blue, colour.alpha};
}

inline constexpr IconSpot kIconSpots[] = {
    {"a corner, outside the rounded tile", 0.0, 0.0, {0, 0, 0, 0}},
    {"the navy tile above the Q", 0.5, 0.08, channels(icons::kTileColour)},
    {"the light ring of the Q, left side", 0.211, 0.477, channels(icons::kLetterColour)},
};

// The pixel holding a spot in a `side` pixels wide image.
inline int spot_pixel(double fraction, int side) { return static_cast<int>(fraction * side); }

}  // namespace quantrel::testing
