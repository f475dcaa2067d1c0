/*
 * Checks answer_asset_request, which turns what the provider gives for a path into a status,
 * reason phrase, content type and body. Found entries come back decoded with their own type, and
 * unmatched paths fall back to the start page. An entry that cannot be decoded gives a plain-text
 * 500, and without a start page unmatched paths give a plain-text 404.
 */
#include "core/asset_answer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "brotli_fixture.h"

namespace quantrel {
namespace {

using testing::brotli_of;
using testing::text_of;

constexpr std::string_view kPage = "<!doctype html><title>Quantrel</title>";
constexpr std::string_view kScript = "console.log(1)";
constexpr std::string_view kHtml = "text/html; charset=utf-8";
constexpr std::string_view kPlainText = "text/plain; charset=utf-8";
constexpr std::array<unsigned char, 4> kGarbage{0x1b, 0xff, 0x00, 0x13};

struct Case {
  std::string_view path;
  int status;
  std::string_view reason;
  std::string_view content_type;
  std::string_view body;
};

class AssetAnswerTest : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so the compressed bytes exist before table_ is built
  // from them.
  const std::vector<unsigned char> page_ = brotli_of(kPage);
  const std::vector<unsigned char> script_ = brotli_of(kScript);
  // The fourth field is the decoded length each entry must yield; kGarbage does not decode, which
  // makes /assets/broken.js the 500 case.
  std::array<EmbeddedAsset, 3> table_{{
      {"/index.html", kHtml, page_, kPage.size()},
      {"/assets/app.js", "text/javascript", script_, kScript.size()},
      {"/assets/broken.js", "text/javascript", kGarbage, 100},
  }};
  // The sink ignores whatever the provider reports about the broken entry.
  AssetProvider provider_{table_, [](std::string_view) {}};
};

TEST_F(AssetAnswerTest, AnswersEveryPathFromTheTable) {
  // Traversal, changed case, doubled slashes and escaped bytes are taken as written, so each
  // matches no entry and gets the start page with 200.
  const Case cases[] = {
      {"/assets/app.js", 200, "OK", "text/javascript", kScript},
      {"/", 200, "OK", kHtml, kPage},
      {"", 200, "OK", kHtml, kPage},
      {"/index.html", 200, "OK", kHtml, kPage},
      // Client-side routes and anything the table lacks land on the start page, never elsewhere.
      {"/signals/BTCUSDT", 200, "OK", kHtml, kPage},
      {"/assets/../assets/app.js", 200, "OK", kHtml, kPage},
      {"/../../etc/passwd", 200, "OK", kHtml, kPage},
      {"/ASSETS/APP.JS", 200, "OK", kHtml, kPage},
      {"//assets/app.js", 200, "OK", kHtml, kPage},
      {"/assets/app.js%00", 200, "OK", kHtml, kPage},
      {"/assets/broken.js", 500, "Internal Server Error", kPlainText, "embedded file cannot be decoded\n"},
  };
  for (const auto& expected : cases) {
    const auto answer = answer_asset_request(provider_, expected.path);
    EXPECT_EQ(answer.status, expected.status) << expected.path;
    EXPECT_EQ(answer.reason, expected.reason) << expected.path;
    EXPECT_EQ(answer.content_type, expected.content_type) << expected.path;
    EXPECT_EQ(text_of(answer.body), expected.body) << expected.path;
  }
}

TEST(AssetAnswer, WithoutAStartPageUnknownPathsAreNotFound) {
  const auto script = brotli_of(kScript);
  const std::array<EmbeddedAsset, 1> table{{{"/assets/app.js", "text/javascript", script, kScript.size()}}};
  const AssetProvider provider{table, [](std::string_view) {}};
  // With no /index.html in the table, neither the root, the empty path nor a missing file has
  // anything to fall back on.
  for (const std::string_view path : {"/", "", "/assets/other.js"}) {
    const auto answer = answer_asset_request(provider, path);
    EXPECT_EQ(answer.status, 404) << path;
    EXPECT_EQ(answer.reason, "Not Found") << path;
    EXPECT_EQ(answer.content_type, kPlainText) << path;
    EXPECT_EQ(text_of(answer.body), "not found\n") << path;
  }
  // The one entry that is present is still served normally.
  EXPECT_EQ(answer_asset_request(provider, "/assets/app.js").status, 200);
}

}  // namespace
}  // namespace quantrel
