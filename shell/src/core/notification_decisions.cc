/*
 * Holds the single remembered notification decision for the app's origin and moves it to and from
 * a one-line file. parse keeps the last valid line for that origin, answer_for and remember turn
 * away every other origin, and the load and save functions cap the read size and replace the file
 * through a ".partial" sibling and a rename.
 */
#include "core/notification_decisions.h"

#include <fstream>
#include <system_error>

namespace quantrel {

namespace {

constexpr std::string_view kAllow = "allow";
constexpr std::string_view kDeny = "deny";

std::optional<NotificationDecision> decision_from(std::string_view word) {
  if (word == kAllow) return NotificationDecision::allow;
  if (word == kDeny) return NotificationDecision::deny;
  return std::nullopt;
}

}  // namespace

NotificationDecisions NotificationDecisions::parse(std::string_view text, std::string app_origin) {
  NotificationDecisions decisions{std::move(app_origin)};
  // Views the copy held by decisions, since the parameter was moved from.
  const std::string_view origin = decisions.app_origin_;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const auto line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // A line must be the origin, a space and more: "o allow" passes, while "o", "oallow" and "o2
    // allow" are skipped; an empty origin matches nothing.
    if (origin.empty() || !line.starts_with(origin) || line.size() <= origin.size() || line[origin.size()] != ' ') {
      continue;
    }
    // A later valid line overrides an earlier one; an unknown word such as "maybe" or "allow\r"
    // leaves the decision as it was.
    if (const auto decision = decision_from(line.substr(origin.size() + 1))) decisions.decision_ = decision;
  }
  return decisions;
}

std::string NotificationDecisions::serialize() const {
  if (!decision_) return {};
  return app_origin_ + ' ' + std::string{*decision_ == NotificationDecision::allow ? kAllow : kDeny} + '\n';
}

NotificationAnswer NotificationDecisions::answer_for(std::string_view origin) const {
  // A foreign origin is denied outright, never asked.
  if (app_origin_.empty() || origin != app_origin_) return NotificationAnswer::deny;
  if (!decision_) return NotificationAnswer::ask;
  return *decision_ == NotificationDecision::allow ? NotificationAnswer::allow : NotificationAnswer::deny;
}

bool NotificationDecisions::remember(std::string_view origin, NotificationDecision decision) {
  if (app_origin_.empty() || origin != app_origin_) return false;
  decision_ = decision;
  return true;
}

NotificationDecisions load_notification_decisions(const std::filesystem::path& file, std::string app_origin) {
  NotificationDecisions none{app_origin};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return none;
  const auto size = std::filesystem::file_size(file, ec);
  // A size error or more than 4096 bytes yields no decision rather than a partial read.
  if (ec || size > kMaxNotificationDecisionsBytes) return none;

  std::ifstream in{file, std::ios::binary};
  // Read no more than the cap, even if the file grew since it was measured.
  std::string text(kMaxNotificationDecisionsBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // gcount gives the bytes actually read; a file that grew past the cap fills all 4097 and is
  // rejected.
  const auto read = static_cast<std::size_t>(in.gcount());
  if (read > kMaxNotificationDecisionsBytes) return none;
  text.resize(read);
  return NotificationDecisions::parse(text, std::move(app_origin));
}

Status save_notification_decisions(const std::filesystem::path& file, const NotificationDecisions& decisions) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return Error{"cannot create " + file.parent_path().string() + ": " + ec.message()};

  // Writes beside the target first, so the rename swaps in the whole new content at once.
  auto partial = file;
  partial += ".partial";
  {
    // Scoped so the stream is closed before the rename.
    std::ofstream out{partial, std::ios::binary | std::ios::trunc};
    out << decisions.serialize();
    out.flush();
    if (!out) return Error{"cannot write " + partial.string()};
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) {
    const auto reason = ec.message();
    // The rename's message is kept first because remove reuses ec; the partial copy is then
    // dropped, and a failed removal is ignored.
    std::filesystem::remove(partial, ec);
    return Error{"cannot replace " + file.string() + ": " + reason};
  }
  return success();
}

}  // namespace quantrel
