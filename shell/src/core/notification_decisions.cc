#include "core/notification_decisions.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quantrel {

namespace {

constexpr std::string_view kAllow = "allow";
constexpr std::string_view kDeny = "deny";

bool is_storable_origin(std::string_view origin) {
  return !origin.empty() &&
         std::none_of(origin.begin(), origin.end(), [](unsigned char c) { return std::isspace(c) || std::iscntrl(c); });
}

std::optional<NotificationDecision> decision_from(std::string_view word) {
  if (word == kAllow) return NotificationDecision::allow;
  if (word == kDeny) return NotificationDecision::deny;
  return std::nullopt;
}

}  // namespace

NotificationDecisions NotificationDecisions::parse(std::string_view text) {
  NotificationDecisions decisions;
  std::istringstream lines{std::string{text}};
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words{line};
    std::string origin, word, extra;
    if (!(words >> origin >> word) || (words >> extra)) continue;
    if (const auto decision = decision_from(word)) decisions.remember(origin, *decision);
  }
  return decisions;
}

std::string NotificationDecisions::serialize() const {
  std::string text;
  for (const auto& [origin, decision] : by_origin_) {
    text += origin;
    text += ' ';
    text += decision == NotificationDecision::allow ? kAllow : kDeny;
    text += '\n';
  }
  return text;
}

std::optional<NotificationDecision> NotificationDecisions::find(std::string_view origin) const {
  const auto found = by_origin_.find(origin);
  if (found == by_origin_.end()) return std::nullopt;
  return found->second;
}

bool NotificationDecisions::remember(std::string_view origin, NotificationDecision decision) {
  if (!is_storable_origin(origin)) return false;
  by_origin_.insert_or_assign(std::string{origin}, decision);
  return true;
}

NotificationDecisions load_notification_decisions(const std::filesystem::path& file) {
  std::ifstream in{file, std::ios::binary};
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return NotificationDecisions::parse(text.str());
}

Status save_notification_decisions(const std::filesystem::path& file, const NotificationDecisions& decisions) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return Error{"cannot create " + file.parent_path().string() + ": " + ec.message()};

  auto partial = file;
  partial += ".partial";
  {
    std::ofstream out{partial, std::ios::binary | std::ios::trunc};
    out << decisions.serialize();
    out.flush();
    if (!out) return Error{"cannot write " + partial.string()};
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) return Error{"cannot replace " + file.string() + ": " + ec.message()};
  return success();
}

}  // namespace quantrel
