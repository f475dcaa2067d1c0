#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/secret_scrubber.h"

namespace quantrel {

// A small log a user can attach to a bug report. Each line is stamped in UTC and
// scrubbed of anything that looks like a credential; when the file would grow past
// its limit it becomes `<name>.1` (replacing the older one) and a new file starts,
// opening with the lines that began the run.
class DiagnosticLog {
 public:
  static constexpr std::uintmax_t kDefaultMaxBytes = std::uintmax_t{512} * 1024;
  // More start lines than a run writes; a page cannot grow the header without end.
  static constexpr std::size_t kMaxStartLines = 8;

  explicit DiagnosticLog(std::filesystem::path file, std::uintmax_t max_bytes = kDefaultMaxBytes);

  // Never fails loudly: a log that cannot be written must not stop the program.
  void write(std::string_view line) const noexcept;
  // A line that says what runs (version, engine, service address): written like any other,
  // and kept to open every file the log moves on to, so no file lacks it. A line already
  // kept is not kept twice.
  void write_start(std::string_view line) const noexcept;
  [[nodiscard]] const std::filesystem::path& file() const { return file_; }

 private:
  struct StartLine {
    std::string text;   // as given, to recognise a repeat
    std::string entry;  // as first written, stamp and all
  };

  void append(std::string_view line, bool is_start) const;
  // True when the current file was moved aside.
  bool rotate_if_full(std::uintmax_t incoming) const;

  std::filesystem::path file_;
  std::uintmax_t max_bytes_;
  mutable std::mutex mutex_;
  mutable std::vector<StartLine> start_lines_;
};

}  // namespace quantrel
