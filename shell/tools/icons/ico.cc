/*
 * Packs rendered images into one .ico. Each image is encoded first: a PNG at 256 px, otherwise a
 * 32-bit BMP followed by an AND mask. Then come a 6-byte header and one 16-byte directory entry
 * per image, and the encoded images follow in the same order. Each entry's offset is summed from
 * the sizes of the images before it, so the images must be appended in directory order.
 */
#include "ico.h"

#include <stdexcept>

#include "png.h"

namespace quantrel::icons {
namespace {

constexpr std::uint16_t kIconResourceType = 1;
constexpr std::uint32_t kDirectoryHeaderSize = 6;
constexpr std::uint32_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kBitmapInfoHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 32;
constexpr std::uint32_t kPngSide = 256;

// BMP rows are padded to whole 32-bit words.
std::uint32_t row_stride(std::uint32_t side, std::uint32_t bits_per_pixel) {
  // Rounds the row's bits up to a 4-byte multiple: a 48 px 1-bit mask row is (48 + 31) / 32 * 4 =
  // 8 bytes.
  return (side * bits_per_pixel + 31) / 32 * 4;
}

// ICO directories store 256 as 0 in their one-byte size fields.
std::uint8_t directory_side(std::uint32_t side) { return static_cast<std::uint8_t>(side == 256 ? 0 : side); }

Bytes bmp_image(const Image& image) {
  const std::uint32_t side = image.side;
  const std::uint32_t mask_stride = row_stride(side, 1);
  Bytes out;
  append_u32_le(out, kBitmapInfoHeaderSize);
  append_u32_le(out, side);
  append_u32_le(out, side * 2);  // colour rows followed by mask rows
  append_u16_le(out, 1);         // planes
  append_u16_le(out, kBitsPerPixel);
  append_u32_le(out, 0);  // BI_RGB
  // This size excludes the 40-byte header, and 32-bit colour rows never need padding, so each
  // takes side * 4 bytes.
  append_u32_le(out, side * (side * 4 + mask_stride));
  for (int unused = 0; unused < 4; ++unused) {
    append_u32_le(out, 0);  // resolution and palette fields
  }
  // BMP rows run bottom to top, pixels blue, green, red, alpha.
  for (std::uint32_t row = side; row-- > 0;) {
    for (std::uint32_t x = 0; x < side; ++x) {
      const Rgba pixel = image.at(x, row);
      out.insert(out.end(), {pixel.blue, pixel.green, pixel.red, pixel.alpha});
    }
  }
  for (std::uint32_t row = side; row-- > 0;) {
    Bytes mask(mask_stride, 0);
    for (std::uint32_t x = 0; x < side; ++x) {
      // Mask bits run most significant first, and a set bit marks a transparent pixel, so x = 9
      // sets 0x40 in byte 1.
      if (image.at(x, row).alpha == 0) mask[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), mask.begin(), mask.end());
  }
  return out;
}

}  // namespace

Bytes encode_ico(const std::vector<Image>& images) {
  if (images.empty() || images.size() > 0xFFFF) throw std::invalid_argument("an icon needs 1 to 65535 images");
  std::vector<Bytes> encoded;
  for (const Image& image : images) {
    if (image.side == 0 || image.side > kPngSide) throw std::invalid_argument("icon sides must be between 1 and 256");
    encoded.push_back(image.side == kPngSide ? encode_png(image) : bmp_image(image));
  }

  Bytes ico;
  append_u16_le(ico, 0);
  append_u16_le(ico, kIconResourceType);
  append_u16_le(ico, static_cast<std::uint16_t>(images.size()));
  // Image data starts after the header and every entry: 6 + 16 * 4 = 70 for four images.
  std::uint32_t offset = kDirectoryHeaderSize + kDirectoryEntrySize * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    ico.push_back(directory_side(images[i].side));
    ico.push_back(directory_side(images[i].side));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    append_u16_le(ico, 1);  // planes
    append_u16_le(ico, kBitsPerPixel);
    append_u32_le(ico, static_cast<std::uint32_t>(encoded[i].size()));
    append_u32_le(ico, offset);
    offset += static_cast<std::uint32_t>(encoded[i].size());
  }
  for (const Bytes& image : encoded) ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}

}  // namespace quantrel::icons
