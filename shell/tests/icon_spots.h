#pragma once

#include <array>
#include <cstdint>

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

inline constexpr IconSpot kIconSpots[] = {
    {"a corner, outside the rounded tile", 0.0, 0.0, {0, 0, 0, 0}},
    {"the navy tile above the Q", 0.5, 0.08, {10, 14, 39, 255}},
    {"the light ring of the Q, left side", 0.211, 0.477, {226, 232, 240, 255}},
};

// The pixel holding a spot in a `side` pixels wide image.
inline int spot_pixel(double fraction, int side) { return static_cast<int>(fraction * side); }

}  // namespace quantrel::testing
