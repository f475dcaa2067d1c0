#include "core/diagnostic_log.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <system_error>

namespace quantrel {

namespace {

namespace fs = std::filesystem;

const std::regex& bearer_pattern() {
  static const std::regex pattern{R"((Bearer\s+)[^\s"',;]+)", std::regex::icase};
  return pattern;
}

const std::regex& web_token_pattern() {
  static const std::regex pattern{R"(eyJ[\w-]+\.[\w-]+\.[\w-]*)"};
  return pattern;
}

// "password": "…", api_secret=…, access_token: … in JSON, query or plain text.
const std::regex& secret_field_pattern() {
  static const std::regex pattern{
      R"((["']?[\w-]*(?:password|passwd|token|secret|api_key|apikey)["']?\s*[:=]\s*)("[^"]*"|'[^']*'|[^\s,;&}]+))",
      std::regex::icase};
  return pattern;
}

// Calendar arithmetic rather than gmtime_r, which the Windows C runtime lacks.
std::string utc_stamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto day = floor<days>(now);
  const year_month_day date{day};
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
    const std::string entry = utc_stamp() + ' ' + scrub_secrets(line) + '\n';
    std::error_code ignored;
    fs::create_directories(file_.parent_path(), ignored);
    rotate_if_full(entry.size());
    std::ofstream out{file_, std::ios::app | std::ios::binary};
    out << entry;
  } catch (...) {
    // Nowhere better to report it: the log is where reports go.
  }
}

void DiagnosticLog::rotate_if_full(std::uintmax_t incoming) const {
  std::error_code error;
  const auto size = fs::file_size(file_, error);
  if (error || size + incoming <= max_bytes_) return;
  fs::path older = file_;
  older += ".1";
  fs::rename(file_, older, error);
}

std::string scrub_secrets(std::string_view line) {
  std::string text{line};
  text = std::regex_replace(text, bearer_pattern(), "$1[hidden]");
  text = std::regex_replace(text, web_token_pattern(), "[hidden]");
  return std::regex_replace(text, secret_field_pattern(), "$1[hidden]");
}

}  // namespace quantrel
