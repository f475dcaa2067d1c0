#include "core/toolkit_message.h"

#include <algorithm>
#include <cctype>

namespace quantrel {

namespace {

std::string_view level_name(ToolkitLevel level) {
  switch (level) {
    case ToolkitLevel::error:
      return "error";
    case ToolkitLevel::critical:
      return "critical";
    case ToolkitLevel::warning:
      return "warning";
    case ToolkitLevel::message:
      return "message";
    case ToolkitLevel::info:
      return "info";
    case ToolkitLevel::debug:
      return "debug";
  }
  return "message";
}

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

bool mentions_notifications(std::string_view message) {
  constexpr std::string_view kWord = "notification";
  const auto found = std::search(message.begin(), message.end(), kWord.begin(), kWord.end(),
                                 [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  return found != message.end();
}

}  // namespace

std::optional<std::string> toolkit_log_line(std::string_view domain, ToolkitLevel level, std::string_view message) {
  const auto text = trimmed(message);
  if (text.empty()) return std::nullopt;
  if (mentions_notifications(text))
    return "desktop notification not shown: the desktop's notification service is missing or refused it";
  std::string line{domain.empty() ? "toolkit" : domain};
  line += ' ';
  line += level_name(level);
  line += ": ";
  // One line per message: a message spanning several lines keeps them, joined.
  for (const char c : text) line += c == '\n' || c == '\r' ? ' ' : c;
  return line;
}

}  // namespace quantrel
