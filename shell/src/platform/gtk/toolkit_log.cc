/*
 * Installs a GLib structured log writer that turns each message into one line through
 * toolkit_log_line and writes it straight to stderr. level_of maps GLib's flags to a ToolkitLevel.
 * field pulls the domain and message out of the fields.
 */
#include "platform/gtk/toolkit_log.h"

#include <glib.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "core/toolkit_message.h"

namespace quantrel::gtk {

namespace {

// Checks run from most to least severe, so flags with several level bits get the most severe one.
// For example, ERROR|CRITICAL gives error, and no level bit at all gives debug.
ToolkitLevel level_of(GLogLevelFlags flags) {
  if ((flags & G_LOG_LEVEL_ERROR) != 0) return ToolkitLevel::error;
  if ((flags & G_LOG_LEVEL_CRITICAL) != 0) return ToolkitLevel::critical;
  if ((flags & G_LOG_LEVEL_WARNING) != 0) return ToolkitLevel::warning;
  if ((flags & G_LOG_LEVEL_MESSAGE) != 0) return ToolkitLevel::message;
  if ((flags & G_LOG_LEVEL_INFO) != 0) return ToolkitLevel::info;
  return ToolkitLevel::debug;
}

// A length below zero marks a NUL-terminated value. A missing key or a null value gives an empty
// view.
std::string_view field(const GLogField* fields, gsize count, std::string_view key) {
  for (gsize i = 0; i < count; ++i) {
    if (key == fields[i].key && fields[i].value != nullptr) {
      const auto* text = static_cast<const char*>(fields[i].value);
      return fields[i].length < 0 ? std::string_view{text}
                                  : std::string_view{text, static_cast<std::size_t>(fields[i].length)};
    }
  }
  return {};
}

// Called on whichever thread logs, and must not log itself: plain write(2), no allocation
// beyond the line.
GLogWriterOutput write_line(GLogLevelFlags flags, const GLogField* fields, gsize count, gpointer) {
  // The domain is copied to get a NUL-terminated string. An empty domain is passed on as null.
  const std::string domain{field(fields, count, "GLIB_DOMAIN")};
  // Debug and info messages stay as quiet as GLib keeps them (G_MESSAGES_DEBUG).
  if (g_log_writer_default_would_drop(flags, domain.empty() ? nullptr : domain.c_str())) return G_LOG_WRITER_HANDLED;
  try {
    // When toolkit_log_line returns nothing, the message is dropped yet still reported as handled.
    if (auto line = toolkit_log_line(domain, level_of(flags), field(fields, count, "MESSAGE"))) {
      *line += '\n';
      [[maybe_unused]] const auto written = write(STDERR_FILENO, line->data(), line->size());
    }
    return G_LOG_WRITER_HANDLED;
  } catch (...) {
    return G_LOG_WRITER_UNHANDLED;
  }
}

}  // namespace

// write_line keeps no state, so it takes no user data and no destroy notify.
void write_toolkit_messages_as_lines() { g_log_set_writer_func(write_line, nullptr, nullptr); }

}  // namespace quantrel::gtk
