#include "core/navigation_policy.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace quantrel {
namespace {

constexpr std::string_view kOrigin = "quantrel://localhost";

TEST(NavigationPolicy, TheMainFrameKeepsTheUiAndFramesMayLoadTheWeb) {
  struct Case {
    std::string_view uri;
    bool main_frame;
    bool any_frame;
  };
  constexpr std::array<Case, 23> kCases{{
      {"quantrel://localhost/index.html", true, true},
      {"quantrel://localhost", true, true},
      {"quantrel://localhost?x=1", true, true},
      {"quantrel://localhost/#/dashboard", true, true},
      {"https://s.tradingview.com/widgetembed/?symbol=BTCUSD", false, true},  // the chart frame
      {"http://127.0.0.1:8000/", false, true},  // a script's location.href, meta refresh or form
      {"http://127.0.0.1:8000/session-expired", false, true},
      {"about:blank", false, true},
      {"about:srcdoc", false, true},  // the chart's sandboxed frame
      {"data:text/html,<h1>Session expired</h1>", false, true},
      {"blob:quantrel://localhost/0b5c", false, true},
      {"file:///home/trader/Downloads/report.pdf", false, false},  // a dropped file
      {"FILE:///etc/passwd", false, false},
      {"javascript:alert(1)", false, false},
      {"quantrel://localhost.evil.example/index.html", false, false},
      {"quantrel://localhost@evil.example/", false, false},
      {"quantrel://localhost:8080/", false, false},
      {"quantrel://other/index.html", false, false},
      {"ftp://example.com/x", false, false},
      {"view-source:quantrel://localhost/", false, false},
      {"", false, false},
      {"no-scheme-at-all", false, false},
      {":no-scheme", false, false},
  }};
  for (const auto& [uri, main_frame, any_frame] : kCases) {
    EXPECT_EQ(may_load(uri, FrameScope::main_frame, kOrigin), main_frame) << "main frame: " << uri;
    EXPECT_EQ(may_load(uri, FrameScope::any_frame, kOrigin), any_frame) << "any frame: " << uri;
  }
}

TEST(NavigationPolicy, TheDevelopmentServerIsTheUiInDevelopmentBuilds) {
  constexpr std::string_view kDevServer = "http://localhost:1420";
  EXPECT_TRUE(may_load("http://localhost:1420/index.html", FrameScope::main_frame, kDevServer));
  EXPECT_FALSE(may_load("http://localhost:14200/", FrameScope::main_frame, kDevServer));
  EXPECT_FALSE(may_load("quantrel://localhost/index.html", FrameScope::main_frame, kDevServer));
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
