#pragma once

namespace quantrel::gtk {

// Writes each message of GLib, GTK and WebKit in this process to standard error as one
// plain line (see toolkit_log_line), which ConsoleCapture then carries into the log.
// Once per process, before the toolkit starts.
void write_toolkit_messages_as_lines();

}  // namespace quantrel::gtk
