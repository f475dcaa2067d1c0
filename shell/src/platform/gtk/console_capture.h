#pragma once

#include <glib.h>

#include <string>

#include "core/diagnostic_log.h"
#include "platform/gtk/unique_fd.h"

namespace quantrel::gtk {

// Sends what this process and the web processes it starts write to standard error (among
// it the page's console, which WebKit writes there once the view is told to) into the log,
// and on to the terminal when standard error was one (the shell's own "quantrel: " lines
// always), both scrubbed of credentials. Blank lines are dropped, and the page's line
// naming the signal service joins the log's start lines. The web processes inherit
// standard error, so this must exist before the first of them starts.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(const DiagnosticLog& log);
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

 private:
  static gboolean on_output(gint fd, GIOCondition condition, gpointer self);
  void take(std::string_view chunk);
  void pass_on(std::string_view line) const;

  const DiagnosticLog& log_;
  UniqueFd saved_stderr_;
  UniqueFd read_end_;
  bool echo_ = false;
  guint watch_ = 0;
  std::string partial_;
};

}  // namespace quantrel::gtk
