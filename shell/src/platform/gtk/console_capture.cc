#include "platform/gtk/console_capture.h"

#include <fcntl.h>
#include <glib-unix.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "platform/gtk/callback_guard.h"

namespace quantrel::gtk {

namespace {

constexpr std::size_t kLongestLine = 4096;
constexpr std::string_view kShellPrefix = "quantrel: ";
// What the UI writes first: which signal service it was built for.
constexpr std::string_view kServiceNote = "CONSOLE INFO Signal service: ";

struct PipeEnds {
  UniqueFd read;
  UniqueFd write;
};

// Both ends owned from the start, and closed on exec.
std::optional<PipeEnds> close_on_exec_pipe() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  return PipeEnds{.read = UniqueFd{ends[0]}, .write = UniqueFd{ends[1]}};
}

bool is_blank(std::string_view line) { return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos; }

}  // namespace

ConsoleCapture::ConsoleCapture(const DiagnosticLog& log) : log_(log) {
  auto pipe = close_on_exec_pipe();
  if (!pipe) {
    log_.write("console output is not logged: no pipe");
    return;
  }
  const UniqueFd write_end = std::move(pipe->write);
  read_end_ = std::move(pipe->read);
  std::fflush(stderr);
  saved_stderr_ = UniqueFd{fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3)};
  echo_ = saved_stderr_ && isatty(saved_stderr_.get());
  // dup2 clears close-on-exec, so child processes write into the pipe.
  dup2(write_end.get(), STDERR_FILENO);
  fcntl(read_end_.get(), F_SETFL, fcntl(read_end_.get(), F_GETFL) | O_NONBLOCK);
  watch_ = g_unix_fd_add(read_end_.get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), on_output, this);
}

ConsoleCapture::~ConsoleCapture() {
  std::fflush(stderr);
  if (saved_stderr_) dup2(saved_stderr_.get(), STDERR_FILENO);
  if (watch_ != 0) g_source_remove(watch_);
}

gboolean ConsoleCapture::on_output(gint fd, GIOCondition, gpointer self) {
  return guarded("console capture", G_SOURCE_CONTINUE, [&] {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) static_cast<ConsoleCapture*>(self)->take({buffer, static_cast<std::size_t>(n)});
    return G_SOURCE_CONTINUE;
  });
}

void ConsoleCapture::take(std::string_view chunk) {
  partial_.append(chunk);
  std::size_t start = 0;
  for (std::size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
    pass_on(std::string_view{partial_}.substr(start, end - start));
  }
  partial_.erase(0, start);
  if (partial_.size() > kLongestLine) {
    pass_on(partial_);
    partial_.clear();
  }
}

void ConsoleCapture::pass_on(std::string_view line) const {
  // GLib puts a blank line before each warning of the web processes; it says nothing.
  if (is_blank(line)) return;
  const std::string clean = scrub_secrets(line) + '\n';
  const std::string_view logged{clean.data(), clean.size() - 1};
  if (line.find(kServiceNote) != std::string_view::npos) {
    log_.write_start(logged);
  } else {
    log_.write(logged);
  }
  // The shell's own messages always reach whoever started it; the page's console only a terminal.
  if (saved_stderr_ && (echo_ || line.starts_with(kShellPrefix))) {
    [[maybe_unused]] const auto written = write(saved_stderr_.get(), clean.data(), clean.size());
  }
}

}  // namespace quantrel::gtk
