#pragma once

#include <chrono>
#include <deque>

namespace quantrel {

// How often the page is brought back after its web process ended abnormally. One ending now
// and then (the out-of-memory killer, a fault in a driver) is worth a reload; a page that
// keeps dying would only loop, so past the budget the window says so instead.
class RestartBudget {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kMaxRestarts = 3;
  static constexpr std::chrono::minutes kPeriod{5};

  // Whether to reload after an ending at `now`; a yes is counted against the budget.
  bool allow_restart(Clock::time_point now);
  // Restarts counted within the period up to the last ending.
  [[nodiscard]] int used() const { return static_cast<int>(restarts_.size()); }

 private:
  std::deque<Clock::time_point> restarts_;
};

}  // namespace quantrel
