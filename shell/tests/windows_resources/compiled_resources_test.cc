// Checks the resources that the resource compiler put into the COFF object
// (read back as a .res file): what Windows shows for the executable.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../icon_spots.h"
#include "byte_reader.h"
#include "res_file.h"
#include "version_info.h"

namespace quantrel::testing {
namespace {

// Ordinal ids of the icon group, version record and manifest that the tests look up with
// find_resource.
constexpr std::uint16_t kAppIconGroup = 32512;
constexpr std::uint16_t kVersionInfoId = 1;
constexpr std::uint16_t kProcessManifestId = 1;

// Parses the .res once on first use and reuses the result in every test; a parse error throws in
// whichever test calls it first.
const std::vector<Resource>& compiled() {
  static const std::vector<Resource> resources = parse_res_file(read_file(QUANTREL_COMPILED_RES));
  return resources;
}

// One 14-byte entry of the icon group directory. The byte at offset 3 is skipped when reading.
struct IconGroupEntry {
  std::uint8_t width;
  std::uint8_t height;
  std::uint8_t colour_count;
  std::uint16_t planes;
  std::uint16_t bit_count;
  std::uint32_t bytes;
  std::uint16_t icon_id;
};

// Reads the 6-byte header (reserved, type, count), then `count` entries of 14 bytes. For 4 entries
// the group must be 6 + 56 = 62 bytes, so trailing bytes fail the size check.
std::vector<IconGroupEntry> icon_group_entries(const Bytes& group) {
  const ByteReader reader(group);
  EXPECT_EQ(reader.u16_le(0), 0) << "reserved";
  EXPECT_EQ(reader.u16_le(2), 1) << "resource type: icon";
  std::vector<IconGroupEntry> entries;
  const std::uint16_t count = reader.u16_le(4);
  for (std::size_t i = 0, at = 6; i < count; ++i, at += 14) {
    entries.push_back({reader.u8(at), reader.u8(at + 1), reader.u8(at + 2), reader.u16_le(at + 4),
                       reader.u16_le(at + 6), reader.u32_le(at + 8), reader.u16_le(at + 12)});
  }
  EXPECT_EQ(group.size(), 6 + 14 * std::size_t{count});
  return entries;
}

// Row size padded to 32 bits. A 1-bit mask row of 16 px takes (16 + 31) / 32 × 4 = 4 bytes, and
// one of 48 px takes (48 + 31) / 32 × 4 = 8 bytes.
std::size_t bmp_stride(std::size_t side, std::size_t bits_per_pixel) { return (side * bits_per_pixel + 31) / 32 * 4; }

TEST(CompiledResources, HoldTheIconsVersionRecordAndManifestOnly) {
  // Every type must be an ordinal. The multiset needs exactly four icon images, one group, one
  // version record and one manifest, and each id looked up must occur once.
  std::multiset<std::uint16_t> types;
  for (const Resource& resource : compiled()) {
    ASSERT_TRUE(resource.type.is_ordinal) << ascii(resource.type.name);
    types.insert(resource.type.ordinal);
  }
  EXPECT_EQ(types,
            (std::multiset<std::uint16_t>{kRtIcon, kRtIcon, kRtIcon, kRtIcon, kRtGroupIcon, kRtVersion, kRtManifest}));
  EXPECT_NO_THROW(find_resource(compiled(), kRtGroupIcon, kAppIconGroup));
  EXPECT_NO_THROW(find_resource(compiled(), kRtVersion, kVersionInfoId));
  EXPECT_NO_THROW(find_resource(compiled(), kRtManifest, kProcessManifestId));
}

// 256 px is written as 0 in the group's one-byte sizes.
TEST(CompiledResources, AppIconGroupListsFourImagesAt32BitsPerPixel) {
  const auto entries = icon_group_entries(find_resource(compiled(), kRtGroupIcon, kAppIconGroup).data);
  ASSERT_EQ(entries.size(), 4U);
  // Images are expected in the order 16, 32, 48, then 0 for the 256 px image.
  const std::uint8_t sides[] = {16, 32, 48, 0};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const IconGroupEntry& entry = entries[i];
    SCOPED_TRACE("image " + std::to_string(i));
    EXPECT_EQ(entry.width, sides[i]);
    EXPECT_EQ(entry.height, sides[i]);
    EXPECT_EQ(entry.colour_count, 0);
    EXPECT_EQ(entry.planes, 1);
    EXPECT_EQ(entry.bit_count, 32);
    // Each entry's byte count must equal the size of the icon image it names.
    EXPECT_EQ(entry.bytes, find_resource(compiled(), kRtIcon, entry.icon_id).data.size());
  }
}

// The small images are bitmaps with alpha, the mask marking their transparent corners; the
// 256 px one is a PNG.
TEST(CompiledResources, IconImagesShowTheDesign) {
  const auto entries = icon_group_entries(find_resource(compiled(), kRtGroupIcon, kAppIconGroup).data);
  ASSERT_FALSE(entries.empty());
  for (const IconGroupEntry& entry : entries) {
    const Bytes& image = find_resource(compiled(), kRtIcon, entry.icon_id).data;
    const ByteReader dib(image);
    // Width 0 marks the 256 px image; only its PNG signature is checked.
    if (entry.width == 0) {
      EXPECT_EQ(dib.slice(0, 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})) << "the 256 px image";
      continue;
    }
    const std::size_t side = entry.width;
    SCOPED_TRACE("icon " + std::to_string(side) + " px");

    ASSERT_EQ(dib.u32_le(0), 40U) << "BITMAPINFOHEADER";
    EXPECT_EQ(dib.u32_le(4), side);
    EXPECT_EQ(dib.u32_le(8), 2 * side) << "colour rows plus mask rows";
    EXPECT_EQ(dib.u16_le(12), 1) << "planes";
    EXPECT_EQ(dib.u16_le(14), 32) << "bits per pixel";
    EXPECT_EQ(dib.u32_le(16), 0U) << "uncompressed";

    const std::size_t colour_stride = side * 4;
    const std::size_t mask_stride = bmp_stride(side, 1);
    // A 40-byte header, then `side` colour rows at 4 bytes a pixel and `side` mask rows. For 32 px
    // that is 40 + 32 × (128 + 4) = 4264 bytes.
    ASSERT_EQ(image.size(), 40 + side * (colour_stride + mask_stride));

    for (const IconSpot& spot : kIconSpots) {
      // BMP rows run bottom to top; pixels are blue, green, red, alpha.
      const std::size_t x = spot_pixel(spot.x, static_cast<int>(side));
      // Flips the design's row: at 16 px, design row 0 is stored row 15.
      const std::size_t row = side - 1 - spot_pixel(spot.y, static_cast<int>(side));
      const std::size_t at = 40 + row * colour_stride + x * 4;
      EXPECT_EQ(dib.u8(at + 3), spot.rgba[3]) << "alpha of " << spot.what;
      if (spot.rgba[3] != 0) {
        // Reads offsets +2, +1 and +0 to get red, green and blue from the stored order. Colour is
        // compared only where alpha is non-zero.
        EXPECT_EQ((std::array{dib.u8(at + 2), dib.u8(at + 1), dib.u8(at)}),
                  (std::array{spot.rgba[0], spot.rgba[1], spot.rgba[2]}))
            << spot.what;
      }
      // The mask follows all colour rows and packs pixels most significant bit first. For x = 10
      // that is byte 1 of the row and bit 0x80 >> 2 = 0x20, which must be set exactly where alpha
      // is 0.
      const std::size_t mask_at = 40 + side * colour_stride + row * mask_stride + x / 8;
      const bool masked = (dib.u8(mask_at) & (0x80 >> (x % 8))) != 0;
      EXPECT_EQ(masked, spot.rgba[3] == 0) << "mask bit of " << spot.what;
    }
  }
}

TEST(CompiledResources, VersionRecordFixedPart) {
  const VersionNode root = parse_version_info(find_resource(compiled(), kRtVersion, kVersionInfoId).data);
  EXPECT_EQ(ascii(root.key), "VS_VERSION_INFO");
  // The fixed part is 13 DWORDs, checked in order below.
  ASSERT_EQ(root.value.size(), 52U) << "VS_FIXEDFILEINFO";
  const ByteReader fixed(root.value);

  const std::pair<const char*, std::uint32_t> fields[] = {
      {"signature", 0xFEEF04BD},
      {"structure version", 0x00010000},
      {"file version high", 0x00010000},
      {"file version low", 0},
      {"product version high", 0x00010000},
      {"product version low", 0},
      {"file flags mask", 0x3F},
      {"file flags", 0},
      {"file OS (VOS_NT_WINDOWS32)", 0x40004},
      {"file type (VFT_APP)", 1},
      {"file subtype", 0},
      {"file date high", 0},
      {"file date low", 0},
  };
  std::size_t at = 0;
  // Each field is 4 bytes, at offsets 0 to 48.
  for (const auto& [name, expected] : fields) {
    EXPECT_EQ(fixed.u32_le(at), expected) << name;
    at += 4;
  }
}

TEST(CompiledResources, VersionRecordStringsAndTranslation) {
  const VersionNode root = parse_version_info(find_resource(compiled(), kRtVersion, kVersionInfoId).data);
  // Requires exactly these two blocks in this order, then one string table with exactly these five
  // strings. ascii() turns any non-ASCII unit into '?', so a value with such a unit would not
  // match.
  std::vector<std::string> blocks;
  for (const VersionNode& block : root.children) {
    blocks.push_back(ascii(block.key));
  }
  EXPECT_EQ(blocks, (std::vector<std::string>{"StringFileInfo", "VarFileInfo"}));

  const VersionNode& string_info = root.child(u"StringFileInfo");
  ASSERT_EQ(string_info.children.size(), 1U) << "one string table";
  // The table key gives language and code page in hex, matching the Translation value checked
  // below.
  const VersionNode& table = string_info.child(u"000004b0");
  std::map<std::string, std::string> strings;
  for (const VersionNode& value : table.children) {
    EXPECT_TRUE(value.is_text) << ascii(value.key);
    strings[ascii(value.key)] = ascii(value.text());
  }
  EXPECT_EQ(strings, (std::map<std::string, std::string>{
                         {"CompanyName", "lumisk"},
                         {"FileDescription", "Quantrel"},
                         {"FileVersion", QUANTREL_VERSION},
                         {"ProductName", "Quantrel"},
                         {"ProductVersion", QUANTREL_VERSION},
                     }));

  const VersionNode& var_info = root.child(u"VarFileInfo");
  ASSERT_EQ(var_info.children.size(), 1U);
  const VersionNode& translation = var_info.child(u"Translation");
  EXPECT_FALSE(translation.is_text);
  // Language 0x0000 then code page 0x04b0, each a little-endian WORD.
  EXPECT_EQ(translation.value, (Bytes{0x00, 0x00, 0xB0, 0x04}));
}

TEST(CompiledResources, ManifestRequiresOnlyCommonControls6) {
  // Requires exactly one dependency element, whose assemblyIdentity must carry exactly these six
  // attributes; an extra or missing one changes the map.
  const Bytes& data = find_resource(compiled(), kRtManifest, kProcessManifestId).data;
  const std::string manifest(data.begin(), data.end());

  // The name must be followed by whitespace or '>', so "<dependentAssembly>" is not counted.
  const std::regex dependency("<dependency[\\s>]");
  EXPECT_EQ(std::distance(std::sregex_iterator(manifest.begin(), manifest.end(), dependency), std::sregex_iterator()),
            1);

  std::smatch identity;
  // Captures the attribute text of the self-closing assemblyIdentity that opens the first
  // dependentAssembly.
  ASSERT_TRUE(std::regex_search(manifest, identity, std::regex("<dependentAssembly>\\s*<assemblyIdentity([^>]*)/>")));
  const std::string attributes_text = identity[1];
  std::map<std::string, std::string> attributes;
  const std::regex attribute("(\\w+)=\"([^\"]*)\"");
  for (std::sregex_iterator it(attributes_text.begin(), attributes_text.end(), attribute), end; it != end; ++it) {
    attributes[(*it)[1]] = (*it)[2];
  }
  EXPECT_EQ(attributes, (std::map<std::string, std::string>{
                            {"type", "win32"},
                            {"name", "Microsoft.Windows.Common-Controls"},
                            {"version", "6.0.0.0"},
                            {"processorArchitecture", "*"},
                            {"publicKeyToken", "6595b64144ccf1df"},
                            {"language", "*"},
                        }));
}

}  // namespace
}  // namespace quantrel::testing
