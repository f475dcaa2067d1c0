/*
 * Rasterises a Design by supersampling. Each pixel takes an 8x8 grid of points in design units,
 * and each point is coloured by compositing every shape that covers it. The premultiplied samples
 * are averaged and turned back into straight 8-bit RGBA. Coverage is an exact distance test for
 * each kind of shape, so edges are smoothed only by the averaging.
 */
#include "raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace quantrel::icons {

namespace {

constexpr int kSamplesPerAxis = 8;

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

double distance_to_segment(Point p, Point a, Point b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double length_squared = dx * dx + dy * dy;
  // A zero-length segment is measured as a point, which avoids dividing by zero.
  if (length_squared == 0) return distance(p, a);
  // t projects p onto the segment, clamped so that points past an end measure to that end, which
  // gives round caps and joins.
  const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length_squared, 0.0, 1.0);
  return distance(p, {a.x + t * dx, a.y + t * dy});
}

bool covers(const RoundedSquare& square, Point p) {
  const double half = square.side / 2;
  const double inner = half - square.corner_radius;
  const double qx = std::abs(p.x - (square.origin.x + half)) - inner;
  const double qy = std::abs(p.y - (square.origin.y + half)) - inner;
  // This is the signed distance to the square shrunk by the corner radius. For side 256 at the
  // origin with radius 56, inner is 72, so the corner point (0,0) gives hypot(56, 56) ≈ 79 > 56
  // and is not covered, while the centre gives -72.
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0);
  return outside <= square.corner_radius;
}

bool covers(const Ring& ring, Point p) { return std::abs(distance(p, ring.centre) - ring.radius) <= ring.width / 2; }

bool covers(const Line& line, Point p) {
  // A single point draws a round dot; an empty point list covers nothing, because the loop never
  // runs.
  if (line.points.size() == 1) return distance(p, line.points.front()) <= line.width / 2;
  for (std::size_t i = 1; i < line.points.size(); ++i) {
    if (distance_to_segment(p, line.points[i - 1], line.points[i]) <= line.width / 2) return true;
  }
  return false;
}

// Premultiplied colour of one sample: each covering shape painted over what lies below it.
std::array<double, 4> sample(const Design& design, Point p) {
  std::array<double, 4> colour{};
  for (const Shape& shape : design.shapes) {
    if (!std::visit([&](const auto& geometry) { return covers(geometry, p); }, shape.geometry)) continue;
    const double alpha = shape.colour.alpha / 255.0;
    const std::array<double, 4> source{shape.colour.red * alpha, shape.colour.green * alpha, shape.colour.blue * alpha,
                                       255 * alpha};
    // Source-over in premultiplied form: the new shape hides the fraction alpha of whatever lies
    // below it.
    for (std::size_t c = 0; c < 4; ++c) colour[c] = source[c] + colour[c] * (1 - alpha);
  }
  return colour;
}

// Clamps to 0..255 and then rounds to the nearest value, with halves going away from zero.
std::uint8_t channel(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

}  // namespace

Rgba Image::at(std::uint32_t x, std::uint32_t y) const {
  const std::size_t i = (std::size_t{y} * side + x) * 4;
  // vector::at is bounds-checked, so coordinates outside the image throw std::out_of_range.
  return {rgba.at(i), rgba.at(i + 1), rgba.at(i + 2), rgba.at(i + 3)};
}

Image rasterise(const Design& design, std::uint32_t side) {
  if (side == 0 || side > 4096) throw std::invalid_argument("an icon side must be between 1 and 4096");
  Image image{side, std::vector<std::uint8_t>(std::size_t{side} * side * 4)};
  // At side 32 on a 256-unit canvas each sample step is 1 unit, and pixel 0's first sample sits at
  // 0.5.
  const double units_per_sample = design.canvas / side / kSamplesPerAxis;
  for (std::uint32_t y = 0; y < side; ++y) {
    for (std::uint32_t x = 0; x < side; ++x) {
      std::array<double, 4> sum{};
      for (int sy = 0; sy < kSamplesPerAxis; ++sy) {
        for (int sx = 0; sx < kSamplesPerAxis; ++sx) {
          const Point p{(x * kSamplesPerAxis + sx + 0.5) * units_per_sample,
                        (y * kSamplesPerAxis + sy + 0.5) * units_per_sample};
          const auto colour = sample(design, p);
          for (std::size_t c = 0; c < 4; ++c) sum[c] += colour[c];
        }
      }
      const double alpha = sum[3] / (kSamplesPerAxis * kSamplesPerAxis);
      const std::size_t at = (std::size_t{y} * side + x) * 4;
      // Dividing by the summed alpha undoes premultiplication. With 32 of 64 samples opaque navy,
      // alpha is 127.5 and is stored as 128, while red stays 10. Fully transparent pixels get
      // black RGB.
      for (std::size_t c = 0; c < 3; ++c) image.rgba[at + c] = alpha > 0 ? channel(sum[c] / sum[3] * 255) : 0;
      image.rgba[at + 3] = channel(alpha);
    }
  }
  return image;
}

}  // namespace quantrel::icons
