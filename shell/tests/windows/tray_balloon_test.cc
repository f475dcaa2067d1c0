// The window's notification balloon, driven by the messages the shell sends about it.
#include "platform/win/tray_balloon.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include <optional>
#include <vector>

#include "core/window_config.h"
#include "core/window_icon.h"
#include "platform/win/main_window.h"

namespace quantrel::testing {
namespace {

using Ending = win::TrayBalloon::Ending;

// One ending the balloon reported, with whether the window was still minimised at that moment,
// which shows whether restoring came before the report.
struct Heard {
  Ending ending;
  bool window_minimised;
};

class TrayBalloonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.create().ok());
    window_.show();
    // The tests read heard_ right after shell_says, so this callback must run during that
    // SendMessageW.
    balloon_.emplace(window_.handle(), [this](Ending ending) {
      heard_.push_back({ending, IsIconic(window_.handle()) != FALSE});
    });
  }

  // Balloons get icon ids 1, 2, ... in the order they are shown.
  void show_balloon() {
    ASSERT_TRUE(balloon_->show({.title = u"LONG \u2014 BTC/USDT", .text = u"Entry: 65000.5 | SL: 64000"}));
  }

  // Fakes a shell notification: the event goes in the low word of LPARAM and the icon id in the
  // high word, sent synchronously to the window.
  void shell_says(WORD event, WORD icon_id) {
    SendMessageW(window_.handle(), win::TrayBalloon::kMessage, 0, MAKELPARAM(event, icon_id));
  }

  void minimise() {
    ShowWindow(window_.handle(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(window_.handle()));
  }

  // balloon_ is declared after window_, so it is destroyed first while the window it was given
  // still exists.
  win::MainWindow window_{kMainWindow, window_icon_images()};
  std::vector<Heard> heard_;
  std::optional<win::TrayBalloon> balloon_;
};

TEST_F(TrayBalloonTest, AClickOnTheBalloonUpRestoresAndRaisesTheWindowBeforeItIsReported) {
  ASSERT_NO_FATAL_FAILURE(show_balloon());
  ASSERT_NO_FATAL_FAILURE(show_balloon());
  minimise();

  // Only the latest icon id counts; an event for a replaced id changes nothing and reports
  // nothing.
  shell_says(NIN_BALLOONUSERCLICK, 1);  // the replaced balloon
  EXPECT_TRUE(IsIconic(window_.handle()));
  EXPECT_TRUE(heard_.empty());

  shell_says(NIN_BALLOONUSERCLICK, 2);
  EXPECT_FALSE(IsIconic(window_.handle()));
  EXPECT_EQ(GetForegroundWindow(), window_.handle());
  ASSERT_EQ(heard_.size(), 1U);
  EXPECT_EQ(heard_[0].ending, Ending::clicked);
  EXPECT_FALSE(heard_[0].window_minimised);

  shell_says(NIN_BALLOONTIMEOUT, 2);  // the same balloon ends once
  EXPECT_EQ(heard_.size(), 1U);
}

TEST_F(TrayBalloonTest, ADismissedBalloonLeavesTheWindowWhereItIs) {
  ASSERT_NO_FATAL_FAILURE(show_balloon());
  minimise();
  // Show, click-up and context-menu notices are not endings, so none of them is reported.
  for (const WORD other : {WORD{NIN_BALLOONSHOW}, WORD{WM_LBUTTONUP}, WORD{WM_CONTEXTMENU}}) shell_says(other, 1);
  EXPECT_TRUE(heard_.empty());

  shell_says(NIN_BALLOONTIMEOUT, 1);
  ASSERT_EQ(heard_.size(), 1U);
  EXPECT_EQ(heard_[0].ending, Ending::dismissed);
  EXPECT_TRUE(IsIconic(window_.handle()));

  ASSERT_NO_FATAL_FAILURE(show_balloon());
  // After hide, a late click for that id is ignored and the window stays minimised.
  balloon_->hide();  // the page closed it
  shell_says(NIN_BALLOONUSERCLICK, 2);
  EXPECT_EQ(heard_.size(), 1U);
  EXPECT_TRUE(IsIconic(window_.handle()));
}

TEST_F(TrayBalloonTest, TheWindowStillAnswersItsOwnMessages) {
  // Checks that the balloon's message handling passes other messages through: WM_GETMINMAXINFO
  // still reports a minimum width above 1000 px.
  MINMAXINFO limits{};
  SendMessageW(window_.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_GT(limits.ptMinTrackSize.x, 1000);
}

}  // namespace
}  // namespace quantrel::testing
