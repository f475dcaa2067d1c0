#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace quantrel::icons {

struct Rgba {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  std::uint8_t alpha;
};

// The icon's colours, written here only: the tests look for them where the design paints them.
inline constexpr Rgba kTileColour{10, 14, 39, 255};       // navy
inline constexpr Rgba kLetterColour{226, 232, 240, 255};  // the UI's main text colour
inline constexpr Rgba kRiseColour{74, 222, 128, 255};     // the UI's bright green

struct Point {
  double x;
  double y;
};

// A filled rectangle with rounded corners.
struct RoundedSquare {
  Point origin;
  double side;
  double corner_radius;
};

// A circle's outline, `width` wide and centred on `radius`.
struct Ring {
  Point centre;
  double radius;
  double width;
};

// Straight segments through the points, with round ends and joins.
struct Line {
  std::vector<Point> points;
  double width;
};

struct Shape {
  std::variant<RoundedSquare, Ring, Line> geometry;
  Rgba colour;
};

// Shapes painted in order, later over earlier, on a transparent square canvas of `canvas`
// units a side.
struct Design {
  double canvas;
  std::vector<Shape> shapes;
};

// The application icon: a navy tile holding a light Q whose body carries a rising line.
// Every rendering (SVG, PNGs, the Windows icon, the window icon) is drawn from it.
const Design& app_icon();

}  // namespace quantrel::icons
