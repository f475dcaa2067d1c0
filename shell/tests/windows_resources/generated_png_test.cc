// Decodes the generated PNGs (packaging list, UI image and hicolor theme) with zlib,
// independently of the generator, and reads the design's spots in each.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "../icon_spots.h"
#include "byte_reader.h"

namespace quantrel::testing {
namespace {

// One PNG chunk: its four-letter type, and its data without the length and CRC.
struct Chunk {
  std::string type;
  Bytes data;
};

// Walks the chunks after the 8-byte signature. Each is a big-endian length, a type, the data and a
// CRC over type and data, so a 13-byte IHDR moves `at` by 12 + 13 = 25. A length past the end
// throws from slice; a wrong CRC fails the test.
std::vector<Chunk> read_chunks(const Bytes& png) {
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const ByteReader reader(png);
  EXPECT_EQ(reader.slice(0, signature.size()), signature);
  std::vector<Chunk> chunks;
  for (std::size_t at = signature.size(); at < png.size();) {
    const std::uint32_t length = reader.u32_be(at);
    const Bytes type_and_data = reader.slice(at + 4, 4 + std::size_t{length});
    // crc32(0, Z_NULL, 0) gives zlib's starting CRC value.
    const uLong crc = ::crc32(::crc32(0L, Z_NULL, 0), type_and_data.data(), static_cast<uInt>(type_and_data.size()));
    Chunk chunk{std::string(type_and_data.begin(), type_and_data.begin() + 4),
                Bytes(type_and_data.begin() + 4, type_and_data.end())};
    EXPECT_EQ(reader.u32_be(at + 8 + length), crc) << "CRC of " << chunk.type;
    chunks.push_back(std::move(chunk));
    at += 12 + std::size_t{length};
  }
  return chunks;
}

// Inflates one zlib stream into a buffer one byte larger than expected, then shrinks it to what
// was written. Output that is too short, or one byte too long, shows in the caller's size check.
// Output even longer than that does not fit, so uncompress returns an error status.
Bytes inflate_all(const Bytes& stream, std::size_t expected_size) {
  Bytes raw(expected_size + 1);  // one spare byte exposes surplus data
  uLongf raw_size = static_cast<uLongf>(raw.size());
  const int status = ::uncompress(raw.data(), &raw_size, stream.data(), static_cast<uLong>(stream.size()));
  EXPECT_EQ(status, Z_OK) << "zlib status";
  raw.resize(raw_size);
  return raw;
}

struct PngCase {
  const char* file;
  std::uint32_t side;

  // Names the discovered tests after the file.
  friend void PrintTo(const PngCase& png, std::ostream* out) { *out << png.file; }
};

// One test per file, spread over the three suites below.
class GeneratedPng : public ::testing::TestWithParam<PngCase> {};

TEST_P(GeneratedPng, DecodesToTheDesignedIcon) {
  const PngCase& expected = GetParam();
  const std::vector<Chunk> chunks = read_chunks(read_file(std::string(QUANTREL_ICONS_DIR) + "/" + expected.file));
  // At least IHDR, one IDAT and IEND.
  ASSERT_GE(chunks.size(), 3U);
  ASSERT_EQ(chunks.front().type, "IHDR");
  EXPECT_EQ(chunks.back().type, "IEND");
  EXPECT_TRUE(chunks.back().data.empty());

  const ByteReader header(chunks.front().data);
  ASSERT_EQ(header.size(), 13U);
  EXPECT_EQ(header.u32_be(0), expected.side) << "width";
  EXPECT_EQ(header.u32_be(4), expected.side) << "height";
  EXPECT_EQ(header.u8(8), 8) << "bit depth";
  EXPECT_EQ(header.u8(9), 6) << "colour type RGBA";
  EXPECT_EQ(header.u8(10), 0) << "compression";
  EXPECT_EQ(header.u8(11), 0) << "filter method";
  EXPECT_EQ(header.u8(12), 0) << "no interlace";

  Bytes stream;
  // Every chunk between the first and the last must be IDAT; together they form one zlib stream.
  for (std::size_t i = 1; i + 1 < chunks.size(); ++i) {
    ASSERT_EQ(chunks[i].type, "IDAT") << "chunk " << i;
    stream.insert(stream.end(), chunks[i].data.begin(), chunks[i].data.end());
  }

  ASSERT_GT(stream.size(), 2U);
  // stream[2] is the first byte after the 2-byte zlib header. Its bits 1 and 2 are the deflate
  // block type, and 0 there means a stored block.
  EXPECT_NE((stream[2] >> 1) & 3, 0) << "the first deflate block is stored, not compressed";

  // Each row is one filter byte plus 4 bytes per RGBA pixel: at 32 px that is 129 bytes a row and
  // 4128 in all.
  const std::size_t row_bytes = 1 + 4 * std::size_t{expected.side};
  const Bytes raw = inflate_all(stream, row_bytes * expected.side);
  ASSERT_EQ(raw.size(), row_bytes * expected.side);
  for (std::size_t row = 0; row < expected.side; ++row) {
    // With filter None on every row, pixels can be read straight from the inflated bytes.
    ASSERT_EQ(raw[row * row_bytes], 0) << "filter type None on row " << row;
  }
  const int side = static_cast<int>(expected.side);
  for (const IconSpot& spot : kIconSpots) {
    // PNG rows run top to bottom, so there is no flip as in the BMP images; the +1 skips the row's
    // filter byte.
    const std::size_t at =
        std::size_t(spot_pixel(spot.y, side)) * row_bytes + 1 + 4 * std::size_t(spot_pixel(spot.x, side));
    EXPECT_EQ(raw[at + 3], spot.rgba[3]) << "alpha of " << spot.what;
    if (spot.rgba[3] == 0) continue;
    EXPECT_EQ((std::array{raw[at], raw[at + 1], raw[at + 2]}), (std::array{spot.rgba[0], spot.rgba[1], spot.rgba[2]}))
        << spot.what;
  }
}

INSTANTIATE_TEST_SUITE_P(PackagingList, GeneratedPng,
                         ::testing::Values(PngCase{"32x32.png", 32}, PngCase{"128x128.png", 128},
                                           PngCase{"128x128@2x.png", 256}));
INSTANTIATE_TEST_SUITE_P(UiAssets, GeneratedPng, ::testing::Values(PngCase{"ui/icon.png", 256}));
INSTANTIATE_TEST_SUITE_P(HicolorTheme, GeneratedPng,
                         ::testing::Values(PngCase{"hicolor/16x16.png", 16}, PngCase{"hicolor/24x24.png", 24},
                                           PngCase{"hicolor/32x32.png", 32}, PngCase{"hicolor/48x48.png", 48},
                                           PngCase{"hicolor/64x64.png", 64}, PngCase{"hicolor/128x128.png", 128},
                                           PngCase{"hicolor/256x256.png", 256}));

}  // namespace
}  // namespace quantrel::testing
