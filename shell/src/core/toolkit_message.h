#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quantrel {

// The levels of a GLib log message, from GLib, GTK or WebKit inside this process.
enum class ToolkitLevel { error, critical, warning, message, info, debug };

// The one log line a toolkit message becomes, or nothing for an empty one. The toolkit's
// own format would take three lines (a blank one, a stamp the log already has, the process
// id), and the desktop's refusal of a notification, which only means the desktop shows none,
// is said in a few words instead of a D-Bus error.
std::optional<std::string> toolkit_log_line(std::string_view domain, ToolkitLevel level, std::string_view message);

}  // namespace quantrel
