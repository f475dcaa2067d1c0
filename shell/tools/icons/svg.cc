/*
 * Writes a Design as SVG text, with one element per shape in design order so that later shapes
 * paint over earlier ones, as in the raster. Coordinates stay in design units, and the viewBox,
 * width and height all come from the canvas size.
 */
#include "svg.h"

#include <cstdio>

namespace quantrel::icons {
namespace {

std::string number(double value) {
  char text[32];
  // %g keeps up to six significant digits and drops trailing zeros: 124 prints as 124 and 0.5 as
  // 0.5.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string hex(Rgba colour) {
  // Eight bytes hold the # sign, six hex digits and the terminating NUL.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text;
}

std::string paint(const char* attribute, Rgba colour) {
  std::string text = std::string{" "} + attribute + "=\"" + hex(colour) + "\"";
  // Opacity is written only for translucent colours; alpha 128 gives 0.501961.
  if (colour.alpha != 255) text += std::string{" "} + attribute + "-opacity=\"" + number(colour.alpha / 255.0) + "\"";
  return text;
}

std::string element(const RoundedSquare& square, Rgba colour) {
  return "<rect x=\"" + number(square.origin.x) + "\" y=\"" + number(square.origin.y) + "\" width=\"" +
         number(square.side) + "\" height=\"" + number(square.side) + "\" rx=\"" + number(square.corner_radius) + "\"" +
         paint("fill", colour) + "/>";
}

std::string element(const Ring& ring, Rgba colour) {
  // The stroke is centred on r, matching the raster's ring, whose width is centred on the radius.
  return "<circle cx=\"" + number(ring.centre.x) + "\" cy=\"" + number(ring.centre.y) + "\" r=\"" +
         number(ring.radius) + "\" fill=\"none\"" + paint("stroke", colour) + " stroke-width=\"" + number(ring.width) +
         "\"/>";
}

std::string element(const Line& line, Rgba colour) {
  std::string points;
  for (const Point& point : line.points) {
    if (!points.empty()) points += ' ';
    points += number(point.x) + "," + number(point.y);
  }
  // Round caps and joins match the raster's distance-to-segment coverage.
  return "<polyline points=\"" + points + "\" fill=\"none\"" + paint("stroke", colour) + " stroke-width=\"" +
         number(line.width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

}  // namespace

std::string render_svg(const Design& design) {
  const std::string side = number(design.canvas);
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + side + " " + side + "\" width=\"" +
                    side + "\" height=\"" + side + "\">\n";
  for (const Shape& shape : design.shapes) {
    svg +=
        "  " + std::visit([&](const auto& geometry) { return element(geometry, shape.colour); }, shape.geometry) + "\n";
  }
  // The closing tag is appended after every shape's line.
  return svg + "</svg>\n";
}

}  // namespace quantrel::icons
