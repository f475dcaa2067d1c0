/*
 * Builds an RGBA PNG from an Image: the signature, an IHDR chunk, one IDAT chunk of
 * zlib-compressed unfiltered scanlines and an empty IEND chunk. Each chunk is framed by its
 * big-endian data length before it and a CRC after it.
 */
#include "png.h"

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
  // The CRC covers the chunk type and data but not the length, so it starts at the type.
  const std::size_t type_start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + type_start, static_cast<uInt>(out.size() - type_start));
  append_u32_be(out, static_cast<std::uint32_t>(crc));
}

Bytes scanlines(const Image& image) {
  const std::size_t row_bytes = std::size_t{image.side} * 4;
  Bytes raw;
  raw.reserve(image.side * (1 + row_bytes));
  for (std::size_t y = 0; y < image.side; ++y) {
    raw.push_back(kFilterNone);
    // Image rows are already top to bottom in straight-alpha RGBA, as PNG wants, so each row is
    // copied whole after its filter byte.
    const auto row = image.rgba.begin() + static_cast<std::ptrdiff_t>(y * row_bytes);
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(row_bytes));
  }
  return raw;
}

Bytes zlib_compressed(const Bytes& raw) {
  // compressBound gives the worst-case output size; the buffer is then shrunk to what compress2
  // actually wrote.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib could not compress the icon");
  }
  out.resize(size);
  return out;
}

}  // namespace

Bytes encode_png(const Image& image) {
  Bytes header;
  append_u32_be(header, image.side);
  append_u32_be(header, image.side);
  // Bit depth and colour type, then the compression, filter and interlace methods, all 0.
  header.insert(header.end(), {kBitDepth, kColourTypeRgba, 0, 0, 0});

  Bytes png(std::begin(kSignature), std::end(kSignature));
  append_chunk(png, "IHDR", header);
  append_chunk(png, "IDAT", zlib_compressed(scanlines(image)));
  append_chunk(png, "IEND", {});
  return png;
}

}  // namespace quantrel::icons
