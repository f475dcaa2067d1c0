#include "core/notification_decisions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace quantrel {
namespace {

namespace fs = std::filesystem;

TEST(NotificationDecisions, ParsesWhatItWritesAndDropsDamagedLines) {
  const auto decisions = NotificationDecisions::parse(
      "quantrel://localhost allow\n"
      "http://localhost:1420 deny\n"
      "garbage\n"
      "https://a.example maybe\n"
      "https://b.example allow extra\n"
      "\n");
  EXPECT_EQ(decisions.find("quantrel://localhost"), NotificationDecision::allow);
  EXPECT_EQ(decisions.find("http://localhost:1420"), NotificationDecision::deny);
  EXPECT_EQ(decisions.find("https://a.example"), std::nullopt);
  EXPECT_EQ(decisions.find("https://b.example"), std::nullopt);
  EXPECT_EQ(decisions.by_origin().size(), 2u);

  const auto again = NotificationDecisions::parse(decisions.serialize());
  EXPECT_EQ(again.by_origin(), decisions.by_origin());
}

TEST(NotificationDecisions, RefusesOriginsThatWouldBreakTheFile) {
  NotificationDecisions decisions;
  EXPECT_FALSE(decisions.remember("", NotificationDecision::allow));
  EXPECT_FALSE(decisions.remember("quantrel://localhost allow\nevil://x", NotificationDecision::deny));
  EXPECT_TRUE(decisions.remember("quantrel://localhost", NotificationDecision::deny));
  EXPECT_TRUE(decisions.remember("quantrel://localhost", NotificationDecision::allow));  // a later answer wins
  EXPECT_EQ(decisions.serialize(), "quantrel://localhost allow\n");
}

TEST(NotificationDecisions, SurviveARestartThroughTheFile) {
  const auto dir = fs::path{::testing::TempDir()} / "quantrel-decisions";
  fs::remove_all(dir);
  const auto file = dir / "profile" / "notification-permission";
  EXPECT_TRUE(load_notification_decisions(file).by_origin().empty());  // first start: no file yet

  NotificationDecisions decisions;
  decisions.remember("quantrel://localhost", NotificationDecision::allow);
  ASSERT_TRUE(save_notification_decisions(file, decisions).ok());
  EXPECT_EQ(load_notification_decisions(file).find("quantrel://localhost"), NotificationDecision::allow);
  EXPECT_FALSE(fs::exists(file.string() + ".partial"));
  fs::remove_all(dir);
}

TEST(NotificationDecisions, SaveReportsAnUnwritablePlace) {
  const auto blocker = fs::path{::testing::TempDir()} / "quantrel-not-a-dir";
  std::ofstream{blocker} << "a file where a folder should be";
  NotificationDecisions decisions;
  decisions.remember("quantrel://localhost", NotificationDecision::deny);
  EXPECT_FALSE(save_notification_decisions(blocker / "notification-permission", decisions).ok());
  fs::remove(blocker);
}

}  // namespace
}  // namespace quantrel
