/*
 * Produces a PNG of one opaque colour, laid out like an image PNG. It holds the signature, IHDR,
 * one IDAT of zlib-compressed scanlines and IEND, and each chunk is framed by its length and a CRC
 * over its type and data.
 */
#include "solid_png.h"

#include <zlib.h>

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace quantrel::icons {
namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kFilterNone = 0;

void append_chunk(Bytes& out, std::string_view type, const Bytes& data) {
  append_u32_be(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t type_start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  // The CRC starts at the type, not the length, as PNG chunks require.
  const uLong crc = crc32(0L, out.data() + type_start, static_cast<uInt>(out.size() - type_start));
  append_u32_be(out, static_cast<std::uint32_t>(crc));
}

Bytes scanlines(std::uint32_t side, Rgb colour) {
  Bytes raw;
  // Each row is a filter byte of 0 followed by side RGBA pixels: side 2 gives 2 * (1 + 8) = 18
  // bytes.
  raw.reserve(static_cast<std::size_t>(side) * (1 + side * 4));
  for (std::uint32_t y = 0; y < side; ++y) {
    raw.push_back(kFilterNone);
    for (std::uint32_t x = 0; x < side; ++x) {
      raw.insert(raw.end(), {colour.red, colour.green, colour.blue, 0xFF});
    }
  }
  return raw;
}

Bytes zlib_compressed(const Bytes& raw) {
  // The buffer is sized for the worst case and then trimmed to the length compress2 reports.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the icon");
  }
  out.resize(size);
  return out;
}

}  // namespace

Bytes encode_solid_png(std::uint32_t side, Rgb colour) {
  // At the 4096 limit the raw scanlines come to 4096 * 16385 bytes, about 67 MB, before
  // compression.
  if (side == 0 || side > 4096) {
    throw std::invalid_argument("PNG side must be between 1 and 4096");
  }
  Bytes header;
  append_u32_be(header, side);
  append_u32_be(header, side);
  // Bit depth 8, colour type 6 (RGBA), then compression, filter and interlace methods, all 0.
  header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});

  Bytes png(std::begin(kSignature), std::end(kSignature));
  append_chunk(png, "IHDR", header);
  append_chunk(png, "IDAT", zlib_compressed(scanlines(side, colour)));
  append_chunk(png, "IEND", {});
  return png;
}

}  // namespace quantrel::icons
