#include "core/navigation_policy.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace quantrel {
namespace {

constexpr std::string_view kOrigin = "quantrel://localhost";

TEST(NavigationPolicy, InView) {
  constexpr std::array<std::pair<std::string_view, bool>, 14> kCases{{
      {"quantrel://localhost/index.html", true},
      {"quantrel://localhost", true},
      {"quantrel://localhost?x=1", true},
      {"https://s.tradingview.com/widgetembed/?symbol=BTCUSD", true},  // chart frame
      {"http://127.0.0.1:8000/", true},
      {"about:blank", true},
      {"file:///home/trader/Downloads/report.pdf", false},  // a dropped file
      {"FILE:///etc/passwd", false},
      {"quantrel://localhost.evil.example/index.html", false},
      {"quantrel://other/index.html", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com/x", false},
      {"", false},
      {"no-scheme-at-all", false},
  }};
  for (const auto& [uri, allowed] : kCases) EXPECT_EQ(may_navigate_in_view(uri, kOrigin), allowed) << uri;
}

TEST(NavigationPolicy, UiAddressesAreThoseOfItsOriginOnly) {
  EXPECT_TRUE(is_ui_address("http://localhost:1420/index.html", "http://localhost:1420"));
  EXPECT_TRUE(is_ui_address("http://quantrel.localhost/", "http://quantrel.localhost"));
  EXPECT_FALSE(is_ui_address("http://localhost:14200/", "http://localhost:1420"));
  EXPECT_FALSE(is_ui_address("http://quantrel.localhost.example/", "http://quantrel.localhost"));
  EXPECT_FALSE(is_ui_address("https://www.tradingview.com/", kOrigin));
  EXPECT_FALSE(is_ui_address("file:///tmp/x", "http://localhost:1420"));
  EXPECT_FALSE(is_ui_address("quantrel://localhost/", ""));
}

TEST(NavigationPolicy, OnlyWebLinksOpenInTheBrowser) {
  constexpr std::array<std::pair<std::string_view, bool>, 7> kCases{{
      {"https://www.tradingview.com/", true},
      {"HTTP://example.com", true},
      {"file:///etc/passwd", false},
      {"quantrel://localhost/index.html", false},
      {"mailto:someone@example.com", false},
      {"javascript:void(0)", false},
      {"", false},
  }};
  for (const auto& [uri, opens] : kCases) EXPECT_EQ(opens_in_browser(uri), opens) << uri;
}

}  // namespace
}  // namespace quantrel
