/*
 * Checks resolve_asset, which maps a request path to the index of a table entry. The match is an
 * exact path, the path plus .html, or the path plus /index.html, and the root counts as
 * /index.html. Anything else gets the start page, or nothing when the table lacks /index.html.
 * Matching is case-sensitive and the request is neither decoded nor normalised, so path tricks can
 * only reach the start page.
 */
#include "core/asset_lookup.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace quantrel {
namespace {

using namespace std::string_view_literals;

// Lookup only reads paths, so the entries need no content.
constexpr std::array<EmbeddedAsset, 5> kSite{{
    {"/index.html", "", {}, 0},
    {"/about.html", "", {}, 0},
    {"/docs/index.html", "", {}, 0},
    {"/assets/index-Ab12.js", "", {}, 0},
    {"/assets/index-Cd34.css", "", {}, 0},
}};

// Turns the found index back into that entry's path so expectations read as paths; nullopt means
// no entry matched.
std::optional<std::string> resolved_path(AssetTable table, std::string_view request) {
  const auto index = resolve_asset(table, request);
  if (!index) return std::nullopt;
  return std::string{table[*index].path};
}

TEST(AssetLookup, ResolvesEachRequestToItsEntry) {
  // /assets/index-Cd34 shows that only .html and /index.html are appended: the real .css file is
  // not found, so the start page answers.
  constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kCases{{
      {"", "/index.html"},                                 // root
      {"/", "/index.html"},                                // no "/.html", no "//index.html"
      {"/index.html", "/index.html"},                      //
      {"/assets/index-Ab12.js", "/assets/index-Ab12.js"},  // exact asset
      {"/about", "/about.html"},                           // + ".html"
      {"/docs", "/docs/index.html"},                       // + "/index.html"
      {"/assets/index-Cd34", "/index.html"},               // the extension is not guessed
      {"/icon.png", "/index.html"},                        // unknown file: start page
      {"/quantrel.svg", "/index.html"},                    //
      {"/ASSETS/index-Ab12.js", "/index.html"},            // case-sensitive
      {"/About", "/index.html"},                           //
      {"assets/index-Ab12.js", "/index.html"},             // stored paths keep their leading "/"
      {"/index.html/", "/index.html"},                     //
  }};
  for (const auto& [request, expected] : kCases) {
    EXPECT_EQ(resolved_path(kSite, request), expected) << "request \"" << request << '"';
  }
}

// Nothing is read from disk: a path trick can only ever reach the table, and there it
// matches no entry but the start page.
TEST(AssetLookup, PathTricksAnswerTheStartPage) {
  // 10 KiB of one name and 2000 climbing segments check that very long requests still end at the
  // start page.
  const std::string long_path = "/" + std::string(std::size_t{10} * 1024, 'a');
  const std::string climbing_path = [] {
    std::string path;
    for (int i = 0; i < 2000; ++i) path += "/..";
    return path + "/etc/passwd";
  }();
  // The std::string{...sv} entries keep their embedded NUL, which a plain literal would cut off.
  // /./about would find /about.html if it were normalised, so its start-page result shows it is
  // not.
  const std::array<std::string, 14> kTricks{{
      "/../../../../etc/passwd",
      "/assets/../../index.html",
      "/assets/index-Ab12.js/..",
      "/%2e%2e/%2e%2e/etc/passwd",
      "/%2E%2E%2F%2E%2E%2Fetc%2Fpasswd",
      "/..%2f..%2fetc%2fpasswd",
      "/assets/index-Ab12.js%00",
      std::string{"/assets/index-Ab12.js\0.html"sv},
      std::string{"/index.html\0/../../etc/passwd"sv},
      "//etc/passwd",
      "/..\\..\\windows\\win.ini",
      "/./about",
      long_path,
      climbing_path,
  }};
  for (const auto& request : kTricks) {
    // Only the first 60 characters are printed, which keeps the two long paths out of the failure
    // message.
    EXPECT_EQ(resolved_path(kSite, request), "/index.html") << "request \"" << request.substr(0, 60) << '"';
  }
}

TEST(AssetLookup, WithoutStartPageUnknownPathsAreNotFound) {
  constexpr std::array<EmbeddedAsset, 1> kNoStartPage{{{"/app.js", "", {}, 0}}};
  EXPECT_EQ(resolved_path(kNoStartPage, "/app.js"), "/app.js");
  EXPECT_EQ(resolved_path(kNoStartPage, "/missing"), std::nullopt);
  EXPECT_EQ(resolved_path(kNoStartPage, ""), std::nullopt);
  // An empty table resolves nothing, not even /index.html.
  EXPECT_EQ(resolved_path({}, "/index.html"), std::nullopt);
}

}  // namespace
}  // namespace quantrel
