#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.h"

namespace quantrel {

enum class NotificationDecision { allow, deny };

// What to do with a page's request to show desktop notifications.
enum class NotificationAnswer { allow, deny, ask };

// A decision file is one short line; anything far larger is damage, not data.
inline constexpr std::size_t kMaxNotificationDecisionsBytes = 4096;

// The user's answer to "may the app show desktop notifications?", kept in the profile
// ("<origin> allow" or "<origin> deny") so the question is asked once, not on every start.
// Only the app's own origin is ever asked or remembered: a foreign page that got into the
// view must not borrow the app's question, and the web view aborts on origins it cannot read.
class NotificationDecisions {
 public:
  explicit NotificationDecisions(std::string app_origin) : app_origin_(std::move(app_origin)) {}

  // Keeps only a line that is exactly the app's origin, one space, and "allow" or "deny";
  // everything else is dropped, so a damaged file means asking again, nothing worse.
  static NotificationDecisions parse(std::string_view text, std::string app_origin);
  [[nodiscard]] std::string serialize() const;

  [[nodiscard]] NotificationAnswer answer_for(std::string_view origin) const;
  // False for any origin but the app's: those are never stored.
  bool remember(std::string_view origin, NotificationDecision decision);

  [[nodiscard]] const std::string& app_origin() const { return app_origin_; }
  [[nodiscard]] std::optional<NotificationDecision> decision() const { return decision_; }

 private:
  std::string app_origin_;
  std::optional<NotificationDecision> decision_;
};

// A missing, unreadable, oversized or non-regular file holds no decision.
NotificationDecisions load_notification_decisions(const std::filesystem::path& file, std::string app_origin);
// Replaces the file as a whole, so a crash mid-write never leaves half a file behind.
Status save_notification_decisions(const std::filesystem::path& file, const NotificationDecisions& decisions);

}  // namespace quantrel
