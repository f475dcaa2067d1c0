/*
 * Builds a .ico of opaque single-colour squares without rendering: a directory header, one entry
 * per side, then a 24-bit BMP per side. Entry sizes and offsets come from image_size, which must
 * equal the bytes append_image writes for the same side. The images are appended in the same order
 * as their entries.
 */
#include "solid_ico.h"

#include <stdexcept>

namespace quantrel::icons {
namespace {

constexpr std::uint16_t kIconResourceType = 1;
constexpr std::uint32_t kDirectoryHeaderSize = 6;
constexpr std::uint32_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 24;

// BMP rows are padded to whole 32-bit words.
std::uint32_t row_stride(std::uint32_t side, std::uint32_t bits_per_pixel) {
  return (side * bits_per_pixel + 31) / 32 * 4;
}

std::uint32_t image_size(std::uint32_t side) {
  // The header plus the padded colour rows plus the mask rows: for side 16 this is 40 + 16 * 48 +
  // 16 * 4 = 872.
  return kBitmapInfoHeaderSize + side * row_stride(side, kBitsPerPixel) + side * row_stride(side, 1);
}

// ICO directories store 256 as 0 in their one-byte size fields.
std::uint8_t directory_side(std::uint32_t side) { return static_cast<std::uint8_t>(side == 256 ? 0 : side); }

void append_image(Bytes& out, std::uint32_t side, Rgb colour) {
  const std::uint32_t colour_stride = row_stride(side, kBitsPerPixel);
  const std::uint32_t mask_stride = row_stride(side, 1);

  append_u32_le(out, kBitmapInfoHeaderSize);
  append_u32_le(out, side);
  append_u32_le(out, side * 2);  // colour rows followed by mask rows
  append_u16_le(out, 1);         // planes
  append_u16_le(out, kBitsPerPixel);
  append_u32_le(out, 0);  // BI_RGB
  // This size field excludes the 40-byte header, unlike image_size.
  append_u32_le(out, side * (colour_stride + mask_stride));
  for (int unused = 0; unused < 4; ++unused) {
    append_u32_le(out, 0);  // resolution and palette fields
  }

  // Every row is identical, so BMP's bottom-to-top row order needs no reversal here.
  for (std::uint32_t y = 0; y < side; ++y) {
    for (std::uint32_t x = 0; x < side; ++x) {
      out.insert(out.end(), {colour.blue, colour.green, colour.red});
    }
    // Pads each row out to its stride: side 10 gives 30 pixel bytes in a 32-byte row, so 2 zero
    // bytes are added.
    out.insert(out.end(), colour_stride - side * 3, 0);
  }
  // An all-zero AND mask leaves every pixel opaque.
  out.insert(out.end(), static_cast<std::size_t>(side) * mask_stride, 0);
}

}  // namespace

Bytes encode_solid_ico(const std::vector<std::uint32_t>& sides, Rgb colour) {
  if (sides.empty() || sides.size() > 0xFFFF) {
    throw std::invalid_argument("an icon needs 1 to 65535 images");
  }
  // Every side is checked before anything is written, so a bad side throws without producing
  // partial output.
  for (std::uint32_t side : sides) {
    if (side == 0 || side > 256) {
      throw std::invalid_argument("icon sides must be between 1 and 256");
    }
  }

  Bytes ico;
  append_u16_le(ico, 0);
  append_u16_le(ico, kIconResourceType);
  append_u16_le(ico, static_cast<std::uint16_t>(sides.size()));

  // Data begins after the header and every entry: 6 + 16 * 3 = 54 for three sides.
  std::uint32_t offset = kDirectoryHeaderSize + kDirectoryEntrySize * static_cast<std::uint32_t>(sides.size());
  for (std::uint32_t side : sides) {
    ico.push_back(directory_side(side));
    ico.push_back(directory_side(side));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    append_u16_le(ico, 1);  // planes
    append_u16_le(ico, kBitsPerPixel);
    append_u32_le(ico, image_size(side));
    append_u32_le(ico, offset);
    offset += image_size(side);
  }
  for (std::uint32_t side : sides) {
    append_image(ico, side, colour);
  }
  return ico;
}

}  // namespace quantrel::icons
