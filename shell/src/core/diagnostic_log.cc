/*
 * Appends stamped, scrubbed lines to a size-capped file. write and write_start both go through
 * append and swallow its exceptions. append works under one mutex: rotate_if_full moves a full
 * file aside to ".1", then append replays the kept start lines into the fresh file before writing
 * the new entry.
 */
#include "core/diagnostic_log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace quantrel {

namespace {

namespace fs = std::filesystem;

// Calendar arithmetic rather than gmtime_r, which the Windows C runtime lacks.
std::string utc_stamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto day = floor<days>(now);
  const year_month_day date{day};
  // Time since midnight UTC is split into fields; 45296789 ms gives 12:34:56.789.
  const hh_mm_ss time{floor<milliseconds>(now - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
  return text;
}

}  // namespace

DiagnosticLog::DiagnosticLog(fs::path file, std::uintmax_t max_bytes) : file_(std::move(file)), max_bytes_(max_bytes) {}

void DiagnosticLog::write(std::string_view line) const noexcept {
  try {
    append(line, false);
  } catch (...) {
    // Nowhere better to report it: the log is where reports go.
  }
}

void DiagnosticLog::write_start(std::string_view line) const noexcept {
  try {
    append(line, true);
  } catch (...) {
    // As above.
  }
}

void DiagnosticLog::append(std::string_view line, bool is_start) const {
  // The entry is built before the lock, so a thread that stamps earlier can still write after a
  // later-stamped line.
  const std::string entry = utc_stamp() + ' ' + scrub_secrets(line) + '\n';
  const std::scoped_lock lock{mutex_};
  std::error_code ignored;
  // Errors are ignored here: if the directory is still missing, the open below fails and its
  // writes are dropped without throwing.
  fs::create_directories(file_.parent_path(), ignored);
  const bool rotated = rotate_if_full(entry.size());
  std::ofstream out{file_, std::ios::app | std::ios::binary};
  if (rotated) {
    for (const auto& start : start_lines_) out << start.entry;
  }
  out << entry;
  // Only start lines enter the header, up to kMaxStartLines, and a repeat is recognised by its raw
  // text, not its stamped entry.
  if (!is_start || start_lines_.size() >= kMaxStartLines) return;
  const bool kept =
      std::any_of(start_lines_.begin(), start_lines_.end(), [&](const StartLine& start) { return start.text == line; });
  // The kept entry keeps its first stamp when replayed.
  if (!kept) start_lines_.push_back({.text = std::string{line}, .entry = entry});
}

bool DiagnosticLog::rotate_if_full(std::uintmax_t incoming) const {
  std::error_code error;
  const auto size = fs::file_size(file_, error);
  // A missing file is never rotated, and equality still fits: with a limit of 100, a 90-byte file
  // plus a 10-byte entry stays put.
  if (error || size + incoming <= max_bytes_) return false;
  fs::path older = file_;
  older += ".1";
  // fs::rename replaces an existing ".1"; if the rename fails, writing continues in the same file.
  fs::rename(file_, older, error);
  return !error;
}

}  // namespace quantrel
