// Draws the application icon's design into the directory named by the only argument:
//   32x32.png, 128x128.png, 128x128@2x.png   the packaging list
//   icon.ico                                  the Windows icon group (16, 32, 48 and 256 px)
//   hicolor/<side>x<side>.png, quantrel.svg   the Linux theme's sizes and its scalable icon
//   ui/icon.png, ui/quantrel.svg              the UI's notification image and page icon
//   window_icon_images.cc                     the window icon, compiled into the program
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design.h"
#include "ico.h"
#include "png.h"
#include "raster.h"
#include "svg.h"
#include "window_icon_source.h"

namespace {

using quantrel::icons::Bytes;
using quantrel::icons::Image;

constexpr std::uint32_t kThemeSides[] = {16, 24, 32, 48, 64, 128, 256};
constexpr std::uint32_t kWindowsSides[] = {16, 32, 48, 256};
// The sizes window lists, task switchers and docks each pick from.
constexpr std::uint32_t kWindowSides[] = {16, 32, 48, 64, 128};
constexpr std::uint32_t kUiSide = 256;

// Each side drawn once, however many files hold it.
class Renderings {
 public:
  const Image& at(std::uint32_t side) {
    auto found = images_.find(side);
    if (found == images_.end()) {
      found = images_.emplace(side, quantrel::icons::rasterise(quantrel::icons::app_icon(), side)).first;
    }
    return found->second;
  }

  template <std::size_t N>
  std::vector<Image> at(const std::uint32_t (&sides)[N]) {
    std::vector<Image> images;
    for (const std::uint32_t side : sides) images.push_back(at(side));
    return images;
  }

 private:
  std::map<std::uint32_t, Image> images_;
};

Bytes bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::pair<std::string, Bytes>> icon_files() {
  Renderings drawn;
  const std::string svg = quantrel::icons::render_svg(quantrel::icons::app_icon());
  std::vector<std::pair<std::string, Bytes>> files{
      {"32x32.png", encode_png(drawn.at(32))},
      {"128x128.png", encode_png(drawn.at(128))},
      {"128x128@2x.png", encode_png(drawn.at(256))},
      {"icon.ico", encode_ico(drawn.at(kWindowsSides))},
      {"quantrel.svg", bytes_of(svg)},
      {"ui/icon.png", encode_png(drawn.at(kUiSide))},
      {"ui/quantrel.svg", bytes_of(svg)},
      {"window_icon_images.cc", bytes_of(quantrel::icons::window_icon_source(drawn.at(kWindowSides)))},
  };
  for (const std::uint32_t side : kThemeSides) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    files.emplace_back("hicolor/" + size + ".png", encode_png(drawn.at(side)));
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
    std::filesystem::create_directories(directory / "ui");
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
