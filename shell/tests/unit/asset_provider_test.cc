/*
 * Checks AssetProvider, which resolves a path against its table, decodes the entry's Brotli bytes
 * when first asked and keeps the decoded file for later requests. An entry that does not decode to
 * exactly its recorded length fails as undecodable, is reported to the sink once and keeps failing
 * silently; an empty table answers not_found. Concurrent first requests must share one decode.
 */
#include "core/asset_provider.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "brotli_fixture.h"

namespace quantrel {
namespace {

using testing::brotli_of;
using testing::text_of;

constexpr std::string_view kPage = "<!doctype html><title>Quantrel</title>";
constexpr std::array<unsigned char, 12> kGarbage{0x1b, 0xff, 0x00, 0x13, 0x37, 0xde,
                                                 0xad, 0xbe, 0xef, 0x42, 0x00, 0x01};

// Collects what the provider reports instead of printing it.
struct Diagnostics {
  // Locked because in the concurrency test the provider may report from several threads at once.
  std::mutex mutex;
  std::vector<std::string> lines;

  DiagnosticSink sink() {
    return [this](std::string_view line) {
      const std::lock_guard lock{mutex};
      lines.emplace_back(line);
    };
  }
};

class AssetProviderTest : public ::testing::Test {
 protected:
  const std::vector<unsigned char> page_ = brotli_of(kPage);
  const std::vector<unsigned char> script_ = brotli_of("console.log(1)");
  // The fourth field is the decoded length an entry must match: "console.log(1)" is 14 bytes, so
  // recording 13 or 15 fails just as half a stream does.
  std::array<EmbeddedAsset, 5> table_{{
      {"/index.html", "text/html; charset=utf-8", page_, kPage.size()},
      {"/broken.js", "text/javascript", kGarbage, 100},
      {"/truncated.js", "text/javascript", std::span{script_}.first(script_.size() / 2), 14},
      {"/longer-than-recorded.js", "text/javascript", script_, 13},
      {"/shorter-than-recorded.js", "text/javascript", script_, 15},
  }};
  // Declared before provider_ so it exists when its sink is handed over.
  Diagnostics diagnostics_;
  AssetProvider provider_{table_, diagnostics_.sink()};
};

TEST_F(AssetProviderTest, ServesDecodedBytesWithTheEntrysContentType) {
  const auto served = provider_.serve("/");
  ASSERT_TRUE(served.ok());
  EXPECT_EQ(text_of(served.value().body), kPage);
  EXPECT_EQ(served.value().content_type, "text/html; charset=utf-8");
}

TEST_F(AssetProviderTest, KeepsTheDecodedFileForLaterRequests) {
  const auto first = provider_.serve("/index.html");
  const auto again = provider_.serve("/no/such/page");
  ASSERT_TRUE(first.ok() && again.ok());
  // "/no/such/page" falls back to /index.html, and equal data pointers show both answers share one
  // decoded copy.
  EXPECT_EQ(first.value().body.data(), again.value().body.data());
}

TEST_F(AssetProviderTest, UndecodableEntriesFailAndAreReportedOnce) {
  for (const std::string_view path :
       {"/broken.js", "/truncated.js", "/longer-than-recorded.js", "/shorter-than-recorded.js"}) {
    const auto first = provider_.serve(path);
    const auto second = provider_.serve(path);
    ASSERT_FALSE(first.ok()) << path;
    ASSERT_FALSE(second.ok()) << path;
    EXPECT_EQ(first.error(), AssetFailure::undecodable) << path;
    EXPECT_EQ(second.error(), AssetFailure::undecodable) << path;
  }
  // Four paths asked twice each give four lines, so each failure is reported only the first time.
  ASSERT_EQ(diagnostics_.lines.size(), 4u);
  EXPECT_NE(diagnostics_.lines[0].find("/broken.js"), std::string::npos) << diagnostics_.lines[0];
  // One broken file does not take the others down.
  EXPECT_TRUE(provider_.serve("/index.html").ok());
}

TEST_F(AssetProviderTest, ConcurrentFirstRequestsDecodeOnceAndAgree) {
  constexpr int kThreads = 8;
  std::array<const unsigned char*, kThreads> bodies{};
  std::atomic<int> broken_served{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      if (provider_.serve("/broken.js").ok()) ++broken_served;
      const auto page = provider_.serve("/index.html");
      bodies[i] = page.ok() ? page.value().body.data() : nullptr;
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(broken_served.load(), 0);
  // A single line for /broken.js across eight threads shows its decode was tried once.
  EXPECT_EQ(diagnostics_.lines.size(), 1u);
  ASSERT_NE(bodies[0], nullptr);
  for (const auto* body : bodies) EXPECT_EQ(body, bodies[0]);
}

TEST(AssetProvider, EmptyTableAnswersNotFound) {
  // A sink that fails the test proves that a lookup which finds nothing reports nothing.
  const AssetProvider provider{{}, [](std::string_view) { FAIL() << "nothing to report"; }};
  const auto served = provider.serve("/index.html");
  ASSERT_FALSE(served.ok());
  EXPECT_EQ(served.error(), AssetFailure::not_found);
}

}  // namespace
}  // namespace quantrel
