#include "core/notification_decisions.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace quantrel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kApp = "quantrel://localhost";

std::optional<NotificationDecision> parsed(std::string_view text) {
  return NotificationDecisions::parse(text, std::string{kApp}).decision();
}

TEST(NotificationDecisions, KeepsOnlyAWellFormedLineOfTheAppOrigin) {
  const std::string huge_word(1 << 20, 'x');
  const std::array<std::pair<std::string, std::optional<NotificationDecision>>, 19> kCases{{
      {"quantrel://localhost allow\n", NotificationDecision::allow},
      {"quantrel://localhost deny", NotificationDecision::deny},
      {"quantrel://localhost deny\nquantrel://localhost allow\n", NotificationDecision::allow},  // the later answer
      {"garbage\nquantrel://localhost deny\n\n", NotificationDecision::deny},
      {"", std::nullopt},
      {"null allow\n", std::nullopt},  // origins the web view cannot read
      {"xxx deny\n", std::nullopt},
      {"localhost allow\n", std::nullopt},
      {"http:// allow\n", std::nullopt},
      {huge_word + " allow\n", std::nullopt},
      {"https://evil.example allow\n", std::nullopt},  // well formed, but not ours
      {"quantrel://localhost.evil.example allow\n", std::nullopt},
      {"quantrel://localhost/ allow\n", std::nullopt},
      {"QUANTREL://LOCALHOST allow\n", std::nullopt},
      {"quantrel://localhost maybe\n", std::nullopt},
      {"quantrel://localhost allow extra\n", std::nullopt},
      {"quantrel://localhost  allow\n", std::nullopt},
      {"quantrel://localhost allow\r\n", std::nullopt},
      {std::string{"quantrel://localhost\0allow\n", 27}, std::nullopt},
  }};
  for (const auto& [text, expected] : kCases) EXPECT_EQ(parsed(text), expected) << text.substr(0, 60);
}

TEST(NotificationDecisions, AnswersAndRemembersForTheAppOriginOnly) {
  NotificationDecisions decisions{std::string{kApp}};
  EXPECT_EQ(decisions.answer_for(kApp), NotificationAnswer::ask);
  EXPECT_EQ(decisions.answer_for("https://evil.example"), NotificationAnswer::deny);
  EXPECT_EQ(decisions.answer_for(""), NotificationAnswer::deny);

  EXPECT_FALSE(decisions.remember("https://evil.example", NotificationDecision::allow));
  EXPECT_FALSE(decisions.remember("quantrel://localhost allow\nevil://x", NotificationDecision::allow));
  EXPECT_EQ(decisions.serialize(), "");

  EXPECT_TRUE(decisions.remember(kApp, NotificationDecision::deny));
  EXPECT_EQ(decisions.answer_for(kApp), NotificationAnswer::deny);
  EXPECT_TRUE(decisions.remember(kApp, NotificationDecision::allow));
  EXPECT_EQ(decisions.answer_for(kApp), NotificationAnswer::allow);
  EXPECT_EQ(decisions.answer_for("https://evil.example"), NotificationAnswer::deny);
  EXPECT_EQ(decisions.serialize(), "quantrel://localhost allow\n");
  EXPECT_EQ(parsed(decisions.serialize()), NotificationDecision::allow);

  NotificationDecisions no_origin{""};
  EXPECT_FALSE(no_origin.remember("", NotificationDecision::allow));
  EXPECT_EQ(no_origin.answer_for(""), NotificationAnswer::deny);
}

class DecisionFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  const fs::path dir_ = fs::path{::testing::TempDir()} / "quantrel-decisions";
  const fs::path file_ = dir_ / "profile" / "notification-permission";
};

TEST_F(DecisionFile, SurvivesARestart) {
  EXPECT_EQ(load_notification_decisions(file_, std::string{kApp}).decision(), std::nullopt);  // first start

  NotificationDecisions decisions{std::string{kApp}};
  decisions.remember(kApp, NotificationDecision::allow);
  ASSERT_TRUE(save_notification_decisions(file_, decisions).ok());
  EXPECT_EQ(load_notification_decisions(file_, std::string{kApp}).decision(), NotificationDecision::allow);
  EXPECT_FALSE(fs::exists(file_.string() + ".partial"));
}

TEST_F(DecisionFile, AHugeOrDirectoryShapedFileHoldsNoDecision) {
  fs::create_directories(file_.parent_path());
  {
    std::ofstream out{file_, std::ios::binary};
    out << "quantrel://localhost allow\n" << std::string(kMaxNotificationDecisionsBytes, '\n');
  }
  EXPECT_EQ(load_notification_decisions(file_, std::string{kApp}).decision(), std::nullopt);

  fs::remove(file_);
  fs::create_directories(file_ / "inside");
  EXPECT_EQ(load_notification_decisions(file_, std::string{kApp}).decision(), std::nullopt);

  NotificationDecisions decisions{std::string{kApp}};
  decisions.remember(kApp, NotificationDecision::deny);
  EXPECT_FALSE(save_notification_decisions(file_, decisions).ok());
  EXPECT_FALSE(fs::exists(file_.string() + ".partial"));
}

TEST_F(DecisionFile, SaveReportsAnUnwritablePlace) {
  const auto blocker = dir_ / "not-a-dir";
  std::ofstream{blocker} << "a file where a folder should be";
  NotificationDecisions decisions{std::string{kApp}};
  decisions.remember(kApp, NotificationDecision::deny);
  EXPECT_FALSE(save_notification_decisions(blocker / "notification-permission", decisions).ok());
}

}  // namespace
}  // namespace quantrel
