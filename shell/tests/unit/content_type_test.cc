#include "core/content_type.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace quantrel {
namespace {

TEST(ContentType, ByExtension) {
  constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kCases{{
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-Dnv1nZBg.js", "text/javascript"},
      {"/assets/index-DJ0e27Ik.css", "text/css"},
      {"/quantrel.svg", "image/svg+xml"},
      {"/icon.png", "image/png"},
      {"/favicon.ico", "image/x-icon"},
      {"/manifest.json", "application/json"},
      {"/fonts/inter.woff2", "font/woff2"},
      {"/README", "application/octet-stream"},            // no extension
      {"/assets.v2/readme", "application/octet-stream"},  // a dot in a folder name is no extension
      {"/INDEX.HTML", "application/octet-stream"},        // case-sensitive like the paths
      {"/archive.tar.js", "text/javascript"},             // last extension counts
      {"", "application/octet-stream"},
  }};
  for (const auto& [path, type] : kCases) EXPECT_EQ(content_type_for(path), type) << path;
}

}  // namespace
}  // namespace quantrel
