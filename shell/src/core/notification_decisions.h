#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace quantrel {

enum class NotificationDecision { allow, deny };

// The user's answers to "may this origin show desktop notifications?", one line per origin
// ("<origin> allow" or "<origin> deny"), so the question is asked once, not on every start.
class NotificationDecisions {
 public:
  // Lines that do not parse are dropped: a damaged file means asking again, nothing worse.
  static NotificationDecisions parse(std::string_view text);
  [[nodiscard]] std::string serialize() const;

  [[nodiscard]] std::optional<NotificationDecision> find(std::string_view origin) const;
  // False when the origin cannot be stored (empty or containing white space).
  bool remember(std::string_view origin, NotificationDecision decision);

  [[nodiscard]] const std::map<std::string, NotificationDecision, std::less<>>& by_origin() const { return by_origin_; }

 private:
  std::map<std::string, NotificationDecision, std::less<>> by_origin_;
};

// A missing or unreadable file holds no decisions.
NotificationDecisions load_notification_decisions(const std::filesystem::path& file);
// Replaces the file as a whole, so a crash mid-write never leaves half a file behind.
Status save_notification_decisions(const std::filesystem::path& file, const NotificationDecisions& decisions);

}  // namespace quantrel
