#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>

#include "core/app_identity.h"
#include "core/diagnostic_log.h"
#include "platform/gtk/signal_connection.h"

namespace quantrel::gtk {

// The page's console goes to standard error (and from there, through ConsoleCapture,
// into the log), and the view's failed loads are logged as shell events for as long as the
// connection is kept, which must not outlive the log.
[[nodiscard]] SignalConnection log_view_events(WebKitWebView* view, const DiagnosticLog& log);

// The first lines of a run: what runs, on which engine, with which profile. Every file
// of the log opens with them.
void log_start(const DiagnosticLog& log, const AppIdentity& identity, const std::filesystem::path& profile_dir);

// "WebKitGTK 2.50.1": the web engine this process runs on.
std::string web_engine_version();

}  // namespace quantrel::gtk
