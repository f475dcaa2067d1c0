// The table compiled into the executable against the UI build it was made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "brotli_fixture.h"
#include "core/asset_provider.h"
#include "core/content_type.h"

namespace quantrel {
namespace {

namespace fs = std::filesystem;

const fs::path kUiDir{QUANTREL_UI_DIR};
const fs::path kIconsDir{QUANTREL_UI_ICONS_DIR};

std::string read_bytes(const fs::path& file) {
  std::ifstream in{file, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

// Asset path -> the file it was made from: the UI build's files and the app's icon files.
std::map<std::string, fs::path> files_to_embed() {
  std::map<std::string, fs::path> files;
  for (const fs::path& root : {kUiDir, kIconsDir}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      std::string path{"/"};
      path += entry.path().lexically_relative(root).generic_string();
      files.emplace(std::move(path), entry.path());
    }
  }
  return files;
}

TEST(EmbeddedUi, HoldsExactlyTheFilesOfTheUiBuildAndTheAppIcons) {
  std::set<std::string> embedded;
  for (const auto& asset : embedded_ui_assets()) embedded.emplace(asset.path);
  std::set<std::string> expected;
  for (const auto& [path, file] : files_to_embed()) expected.insert(path);
  EXPECT_EQ(embedded, expected);
  EXPECT_TRUE(embedded.contains("/index.html"));
  EXPECT_TRUE(embedded.contains("/icon.png"));
  EXPECT_TRUE(embedded.contains("/quantrel.svg"));
}

TEST(EmbeddedUi, EveryFileComesBackByteForByte) {
  const AssetProvider provider{embedded_ui_assets(), [](std::string_view line) { ADD_FAILURE() << line; }};
  const auto files = files_to_embed();
  for (const auto& asset : embedded_ui_assets()) {
    const auto served = provider.serve(asset.path);
    ASSERT_TRUE(served.ok()) << asset.path;
    ASSERT_TRUE(files.contains(std::string{asset.path})) << asset.path;
    EXPECT_EQ(testing::text_of(served.value().body), read_bytes(files.at(std::string{asset.path}))) << asset.path;
    EXPECT_EQ(served.value().content_type, content_type_for(asset.path)) << asset.path;
    EXPECT_LT(asset.brotli.size(), asset.plain_size + 8) << asset.path;
  }
}

// The notification image and the page icon are images, not the start page in their place.
TEST(EmbeddedUi, ServesTheIconsAsImages) {
  const AssetProvider provider{embedded_ui_assets()};
  const auto png = provider.serve("/icon.png");
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.value().content_type, "image/png");
  EXPECT_EQ(testing::text_of(png.value().body).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  const auto svg = provider.serve("/quantrel.svg");
  ASSERT_TRUE(svg.ok());
  EXPECT_EQ(svg.value().content_type, "image/svg+xml");
  EXPECT_EQ(testing::text_of(svg.value().body).rfind("<svg ", 0), 0U);
}

TEST(EmbeddedUi, StartPageAnswersTheRootAndUnknownPaths) {
  const AssetProvider provider{embedded_ui_assets()};
  const auto start_page = read_bytes(kUiDir / "index.html");
  for (const std::string_view path : {"", "/", "/index.html", "/favicon.ico", "/logo.png"}) {
    const auto served = provider.serve(path);
    ASSERT_TRUE(served.ok()) << path;
    EXPECT_EQ(testing::text_of(served.value().body), start_page) << path;
    EXPECT_EQ(served.value().content_type, "text/html; charset=utf-8") << path;
  }
}

}  // namespace
}  // namespace quantrel
