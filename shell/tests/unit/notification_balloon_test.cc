#include "core/notification_balloon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantrel {
namespace {

constexpr std::string_view kApp = "http://quantrel.localhost";

// Readable failure messages for UTF-16 text: every unit as a number.
std::string units(std::u16string_view text) {
  std::string out;
  for (const char16_t unit : text) out += std::to_string(static_cast<unsigned>(unit)) + ' ';
  return out;
}

TEST(NotificationBalloon, OnlyTheAppOriginNotifies) {
  struct Case {
    std::string_view sender;
    bool ours;
  };
  const std::vector<Case> kCases{
      {"http://quantrel.localhost", true},
      {"http://quantrel.localhost/", true},  // the runtime's spelling of an origin
      {"http://quantrel.localhost//", false},
      {"http://quantrel.localhost/index.html", false},
      {"https://quantrel.localhost/", false},
      {"http://quantrel.localhost:80/", false},
      {"http://quantrel.localhost.evil.example/", false},
      {"http://evil.example/http://quantrel.localhost", false},
      {"HTTP://QUANTREL.LOCALHOST/", false},
      {"https://s3.tradingview.com/", false},  // the chart's frame
      {"null", false},
      {"", false},
      {"/", false},
  };
  for (const auto& [sender, ours] : kCases) EXPECT_EQ(is_app_notification_origin(sender, kApp), ours) << sender;
  EXPECT_FALSE(is_app_notification_origin("", ""));
  EXPECT_FALSE(is_app_notification_origin("/", ""));
}

TEST(NotificationBalloon, CutsToTheLimitWithoutSplittingASurrogatePair) {
  const std::u16string face = u"\U0001F600";  // one character, two units
  struct Case {
    std::u16string text;
    std::size_t limit;
    std::u16string expected;
  };
  const std::vector<Case> kCases{
      {u"", 5, u""},
      {u"abcde", 5, u"abcde"},                  // exactly full: kept whole
      {u"abcdef", 5, u"abcd\u2026"},            // one over: four units and the ellipsis
      {u"abc" + face, 5, u"abc" + face},        // the pair fits as the last two units
      {u"abc" + face + u"d", 5, u"abc\u2026"},  // the pair would be split: it goes whole
      {u"ab" + face + u"cd", 5, u"ab" + face + u"\u2026"},
      {face + face + face, 5, face + face + u"\u2026"},
      {face + face + face, 4, face + u"\u2026"},
      {face + face + face, 2, u"\u2026"},
      {u"abc", 1, u"\u2026"},
      {u"abc", 0, u""},
  };
  for (const auto& [text, limit, expected] : kCases) {
    const auto cut = cut_to_units(text, limit);
    EXPECT_EQ(cut, expected) << units(text) << "limit " << limit << " gave " << units(cut);
    EXPECT_LE(cut.size(), limit);
  }
}

TEST(NotificationBalloon, TextFitsTheBalloonAndAnEmptyBodyShowsTheTitle) {
  const std::u16string long_title(200, u'T');
  const std::u16string long_body(1000, u'b');
  const auto signal = balloon_text(u"LONG \u2014 BTC/USDT", u"Entry: 65000.5 | SL: 64000 | TP1: 66500");
  ASSERT_TRUE(signal);
  EXPECT_EQ(signal->title, u"LONG \u2014 BTC/USDT");
  EXPECT_EQ(signal->text, u"Entry: 65000.5 | SL: 64000 | TP1: 66500");

  const auto full = balloon_text(long_title, long_body);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->title.size(), kBalloonTitleUnits);
  EXPECT_EQ(full->title.back(), u'\u2026');
  EXPECT_EQ(full->text.size(), kBalloonTextUnits);

  for (const std::u16string_view blank : {u"", u" ", u"\n\t "}) {
    const auto summary = balloon_text(u"5 new signals", blank);
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary, (BalloonText{.title = u"", .text = u"5 new signals"}));
    EXPECT_EQ(balloon_text(blank, blank), std::nullopt);
  }
  const auto long_summary = balloon_text(long_body, u"");
  ASSERT_TRUE(long_summary);
  EXPECT_EQ(long_summary->text.size(), kBalloonTextUnits);
}

TEST(NotificationBalloon, ALateMessageAboutAReplacedBalloonIsNotTheCurrentOnes) {
  BalloonSlot slot;
  EXPECT_FALSE(slot.end(1));  // nothing shown yet

  const auto first = slot.show();
  EXPECT_EQ(first.replaced, std::nullopt);
  const auto second = slot.show();
  EXPECT_NE(second.id, first.id);
  EXPECT_EQ(second.replaced, first.id);

  EXPECT_FALSE(slot.end(first.id));  // the replaced balloon's own dismissal, arriving late
  EXPECT_EQ(slot.current(), second.id);
  EXPECT_TRUE(slot.end(second.id));
  EXPECT_FALSE(slot.end(second.id));  // a click and a dismissal of the same balloon: one counts
  EXPECT_EQ(slot.current(), std::nullopt);

  const auto third = slot.show();
  EXPECT_EQ(third.replaced, std::nullopt);
  const auto refused = slot.show();  // the shell took no balloon for it
  slot.take_back(refused);
  EXPECT_EQ(slot.current(), third.id);
  EXPECT_FALSE(slot.end(refused.id));
  EXPECT_EQ(slot.clear(), third.id);  // the page closed it
  EXPECT_EQ(slot.clear(), std::nullopt);
  EXPECT_FALSE(slot.end(third.id));
}

TEST(NotificationBalloon, IdsWrapAroundWithoutZero) {
  BalloonSlot slot;
  std::uint16_t last = 0;
  for (int shown = 0; shown < 65536; ++shown) {
    const auto balloon = slot.show();
    ASSERT_NE(balloon.id, 0);
    ASSERT_NE(balloon.id, last);
    last = balloon.id;
  }
  EXPECT_EQ(last, 1);  // 65535 ids, then the first again
}

}  // namespace
}  // namespace quantrel
