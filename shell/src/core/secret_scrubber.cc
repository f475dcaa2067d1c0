#include "core/secret_scrubber.h"

#include <array>
#include <cstddef>

namespace quantrel {

namespace {

constexpr std::string_view kHidden = "[hidden]";

// Field names whose values are secrets: "password": "…", api_secret=…, access_token: ….
constexpr std::array<std::string_view, 6> kSecretNames{"password", "passwd", "token", "secret", "api_key", "apikey"};

constexpr bool is_word(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

constexpr bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool ends_with_name(std::string_view word, std::string_view name) {
  if (word.size() < name.size()) return false;
  const auto tail = word.substr(word.size() - name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (lower(tail[i]) != name[i]) return false;
  }
  return true;
}

bool names_a_secret(std::string_view word) {
  for (const auto name : kSecretNames) {
    if (ends_with_name(word, name)) return true;
  }
  return false;
}

// Walks the line once: every look-ahead either consumes what it read or stops at a
// character the main loop then passes, so no character is read more than a few times.
class Scrubber {
 public:
  explicit Scrubber(std::string_view line) : line_(line) { out_.reserve(line.size()); }

  std::string run() {
    while (at_ < line_.size()) {
      if (!is_word(line_[at_])) {
        out_ += line_[at_++];
        continue;
      }
      const std::size_t end = skip_word(at_);
      if (!hide_web_token(end) && !hide_bearer(end) && !hide_field_value(end)) {
        out_.append(line_.substr(at_, end - at_));
        at_ = end;
      }
    }
    return std::move(out_);
  }

 private:
  [[nodiscard]] std::size_t skip_word(std::size_t from) const {
    while (from < line_.size() && is_word(line_[from])) ++from;
    return from;
  }

  [[nodiscard]] std::size_t skip_space(std::size_t from) const {
    while (from < line_.size() && is_space(line_[from])) ++from;
    return from;
  }

  [[nodiscard]] bool is_char(std::size_t at, char c) const { return at < line_.size() && line_[at] == c; }

  // "eyJ<word>.<word>.<word or nothing>", wherever it starts in the word.
  bool hide_web_token(std::size_t word_end) {
    const auto word = line_.substr(at_, word_end - at_);
    const std::size_t start = word.find("eyJ");
    if (start == std::string_view::npos || start + 3 == word.size() || !is_char(word_end, '.')) return false;
    const std::size_t second_end = skip_word(word_end + 1);
    if (second_end == word_end + 1 || !is_char(second_end, '.')) return false;
    out_.append(word.substr(0, start));
    out_ += kHidden;
    at_ = skip_word(second_end + 1);
    return true;
  }

  // "Bearer <token>": the word and the space stay, the token goes.
  bool hide_bearer(std::size_t word_end) {
    if (!ends_with_name(line_.substr(at_, word_end - at_), "bearer")) return false;
    const std::size_t token = skip_space(word_end);
    if (token == word_end || token == line_.size() || !is_token(line_[token])) return false;
    out_.append(line_.substr(at_, token - at_));
    out_ += kHidden;
    at_ = skip_token(token);
    return true;
  }

  static constexpr bool is_token(char c) { return !is_space(c) && c != '"' && c != '\'' && c != ',' && c != ';'; }

  [[nodiscard]] std::size_t skip_token(std::size_t from) const {
    while (from < line_.size() && is_token(line_[from])) ++from;
    return from;
  }

  // `<name>["']? [:=] <value>`: the name and the separator stay, the value goes. A value
  // is a quoted string, or else a run up to a space or one of `,;&}`.
  bool hide_field_value(std::size_t word_end) {
    if (!names_a_secret(line_.substr(at_, word_end - at_))) return false;
    std::size_t next = word_end;
    if (is_char(next, '"') || is_char(next, '\'')) ++next;
    next = skip_space(next);
    if (!is_char(next, ':') && !is_char(next, '=')) return false;
    const std::size_t value = skip_space(next + 1);
    const std::size_t value_end = end_of_value(value);
    if (value_end == value) return false;
    out_.append(line_.substr(at_, value - at_));
    out_ += kHidden;
    at_ = value_end;
    // "token: Bearer abc": the word after "Bearer" is the secret itself.
    if (ends_with_name(line_.substr(value, value_end - value), "bearer")) {
      const std::size_t token = skip_space(at_);
      if (token > at_ && token < line_.size() && is_token(line_[token])) {
        out_.append(line_.substr(at_, token - at_));
        out_ += kHidden;
        at_ = skip_token(token);
      }
    }
    return true;
  }

  std::size_t end_of_value(std::size_t value) {
    if (value < line_.size() && (line_[value] == '"' || line_[value] == '\'')) {
      // A closing quote found is consumed with the value, and one not found means none is
      // left for a later value either, so these searches never read a character twice.
      const std::size_t closing = line_.find(line_[value], value + 1);
      if (closing != std::string_view::npos) return closing + 1;
    }
    std::size_t end = value;
    while (end < line_.size() && !is_space(line_[end]) && line_[end] != ',' && line_[end] != ';' && line_[end] != '&' &&
           line_[end] != '}') {
      ++end;
    }
    return end;
  }

  std::string_view line_;
  std::size_t at_ = 0;
  std::string out_;
};

}  // namespace

std::string scrub_secrets(std::string_view line) { return Scrubber{line}.run(); }

}  // namespace quantrel
