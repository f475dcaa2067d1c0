#include "design.h"

namespace quantrel::icons {

namespace {

constexpr Rgba kNavy{10, 14, 39, 255};
constexpr Rgba kLight{226, 232, 240, 255};  // the UI's main text colour
constexpr Rgba kRise{74, 222, 128, 255};    // the UI's bright green

}  // namespace

const Design& app_icon() {
  static const Design design{
      256,
      {
          {RoundedSquare{{0, 0}, 256, 56}, kNavy},
          {Ring{{124, 122}, 70, 26}, kLight},
          {Line{{{150, 150}, {202, 202}}, 28}, kLight},
          {Line{{{84, 142}, {106, 118}, {124, 132}, {152, 98}}, 15}, kRise},
      },
  };
  return design;
}

}  // namespace quantrel::icons
