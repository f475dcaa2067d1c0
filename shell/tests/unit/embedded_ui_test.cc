// The table compiled into the executable against the UI build it was made from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "brotli_fixture.h"
#include "core/asset_provider.h"
#include "core/content_type.h"

namespace quantrel {
namespace {

namespace fs = std::filesystem;

const fs::path kUiDir{QUANTREL_UI_DIR};

std::string read_bytes(const fs::path& file) {
  std::ifstream in{file, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

std::set<std::string> files_of_ui_build() {
  std::set<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(kUiDir)) {
    if (!entry.is_regular_file()) continue;
    std::string path{"/"};
    path += entry.path().lexically_relative(kUiDir).generic_string();
    paths.insert(std::move(path));
  }
  return paths;
}

TEST(EmbeddedUi, HoldsExactlyTheFilesOfTheUiBuild) {
  std::set<std::string> embedded;
  for (const auto& asset : embedded_ui_assets()) embedded.emplace(asset.path);
  EXPECT_EQ(embedded, files_of_ui_build());
  EXPECT_TRUE(embedded.contains("/index.html"));
}

TEST(EmbeddedUi, EveryFileComesBackByteForByte) {
  const AssetProvider provider{embedded_ui_assets(), [](std::string_view line) { ADD_FAILURE() << line; }};
  for (const auto& asset : embedded_ui_assets()) {
    const auto served = provider.serve(asset.path);
    ASSERT_TRUE(served.ok()) << asset.path;
    EXPECT_EQ(testing::text_of(served.value().body), read_bytes(kUiDir / asset.path.substr(1))) << asset.path;
    EXPECT_EQ(served.value().content_type, content_type_for(asset.path)) << asset.path;
    EXPECT_LT(asset.brotli.size(), asset.plain_size + 8) << asset.path;
  }
}

TEST(EmbeddedUi, StartPageAnswersTheRootAndUnknownPaths) {
  const AssetProvider provider{embedded_ui_assets()};
  const auto start_page = read_bytes(kUiDir / "index.html");
  for (const std::string_view path : {"", "/", "/index.html", "/icon.png", "/quantrel.svg"}) {
    const auto served = provider.serve(path);
    ASSERT_TRUE(served.ok()) << path;
    EXPECT_EQ(testing::text_of(served.value().body), start_page) << path;
    EXPECT_EQ(served.value().content_type, "text/html; charset=utf-8") << path;
  }
}

}  // namespace
}  // namespace quantrel
