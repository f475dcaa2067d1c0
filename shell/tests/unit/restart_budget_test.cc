/*
 * Checks RestartBudget::allow_restart against tables of ending times in seconds. Each case feeds
 * its times in order to one fresh budget and compares the list of answers. Together the cases show
 * that three restarts are allowed within 300 seconds and a fourth is refused. Refused endings are
 * not counted, and a slot frees once an earlier allowed ending is 300 seconds old: at 299 the
 * fourth is refused, at 300 it is allowed.
 */
#include "core/restart_budget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantrel {
namespace {

using std::chrono::seconds;

struct EndingsCase {
  const char* name;
  std::vector<int> seconds_of_endings;
  std::vector<bool> reloads;
};

class RestartBudgetTest : public ::testing::TestWithParam<EndingsCase> {};

TEST_P(RestartBudgetTest, ReloadsAFewTimesWithinThePeriodThenStops) {
  RestartBudget budget;
  // The start sits an hour past the clock's epoch, so no ending falls on the default time point.
  const auto start = RestartBudget::Clock::time_point{} + std::chrono::hours{1};
  std::vector<bool> reloads;
  // Each ending is asked about once, in table order, so each answer depends on the answers before
  // it.
  for (const int at : GetParam().seconds_of_endings) reloads.push_back(budget.allow_restart(start + seconds{at}));
  EXPECT_EQ(reloads, GetParam().reloads);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RestartBudgetTest,
    ::testing::Values(EndingsCase{"One", {0}, {true}},
                      EndingsCase{"AFourthWithinFiveMinutes", {0, 10, 20, 299}, {true, true, true, false}},
                      EndingsCase{"AllAtOnce", {0, 0, 0, 0, 0}, {true, true, true, false, false}},
                      EndingsCase{"TheOldestLeavesThePeriod", {0, 10, 20, 300}, {true, true, true, true}},
                      EndingsCase{"RefusedEndingsCountForNothing",
                                  {0, 1, 2, 3, 4, 300, 300},
                                  {true, true, true, false, false, true, false}},
                      EndingsCase{"NowAndThen", {0, 400, 800, 1200, 1600}, {true, true, true, true, true}}),
    [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace quantrel
