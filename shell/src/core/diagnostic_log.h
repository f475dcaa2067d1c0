#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quantrel {

// A small log a user can attach to a bug report. Each line is stamped in UTC and
// scrubbed of anything that looks like a credential; when the file would grow past
// its limit it becomes `<name>.1` (replacing the older one) and a new file starts.
class DiagnosticLog {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = std::uintmax_t{512} * 1024;

  explicit DiagnosticLog(std::filesystem::path file, std::uintmax_t max_bytes = kDefaultMaxBytes);

  // Never fails loudly: a log that cannot be written must not stop the program.
  void write(std::string_view line) const noexcept;
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  void rotate_if_full(std::uintmax_t incoming) const;

  std::filesystem::path file_;
  std::uintmax_t max_bytes_;
};

// The line with bearer tokens, JSON web tokens and the values of password, token,
// key and secret fields replaced by "[hidden]".
std::string scrub_secrets(std::string_view line);

}  // namespace quantrel
