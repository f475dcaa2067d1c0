/*
 * Builds the icon design once, on first call, as a function-local static: a tile filling the
 * 256-unit canvas, then a ring and tail, then the green polyline over them.
 */
#include "design.h"

namespace quantrel::icons {

const Design& app_icon() {
  static const Design design{
      256,
      {
          {RoundedSquare{{0, 0}, 256, 56}, kTileColour},
          {Ring{{124, 122}, 70, 26}, kLetterColour},
          {Line{{{150, 150}, {202, 202}}, 28}, kLetterColour},
          {Line{{{84, 142}, {106, 118}, {124, 132}, {152, 98}}, 15}, kRiseColour},
      },
  };
  return design;
}

}  // namespace quantrel::icons
