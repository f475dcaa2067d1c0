// Writes the application icons into the directory named by the only
// argument: the PNGs of the packaging list, the multi-image icon.ico that
// the Windows resource script embeds and the hicolor theme sizes that the
// Linux install puts under share/icons.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "colour.h"
#include "solid_ico.h"
#include "solid_png.h"

namespace {

using quantrel::icons::Bytes;
using quantrel::icons::encode_solid_ico;
using quantrel::icons::encode_solid_png;
using quantrel::icons::kAppIconColour;

constexpr std::uint32_t kThemeSides[] = {16, 24, 32, 48, 64, 128, 256};

std::vector<std::pair<std::string, Bytes>> icon_files() {
  std::vector<std::pair<std::string, Bytes>> files{
      {"32x32.png", encode_solid_png(32, kAppIconColour)},
      {"128x128.png", encode_solid_png(128, kAppIconColour)},
      {"128x128@2x.png", encode_solid_png(256, kAppIconColour)},
      {"icon.ico", encode_solid_ico({16, 32, 48}, kAppIconColour)},
  };
  for (const std::uint32_t side : kThemeSides) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    files.emplace_back("hicolor/" + size + ".png", encode_solid_png(side, kAppIconColour));
  }
  return files;
}

bool write_file(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
    return 2;
  }
  try {
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory / "hicolor");
    for (const auto& [name, bytes] : icon_files()) {
      if (!write_file(directory / name, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", (directory / name).string().c_str());
        return 1;
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
