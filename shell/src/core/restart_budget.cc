/*
 * Keeps the times of allowed restarts in a queue, dropping those five minutes or older before
 * counting against three.
 */
#include "core/restart_budget.h"

namespace quantrel {

bool RestartBudget::allow_restart(Clock::time_point now) {
  while (!restarts_.empty() && now - restarts_.front() >= kPeriod) restarts_.pop_front();
  if (restarts_.size() >= kMaxRestarts) return false;
  restarts_.push_back(now);
  return true;
}

}  // namespace quantrel
