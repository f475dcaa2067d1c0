/*
 * Logs what a run does. log_view_events turns on WebKit's console output and logs failed loads
 * through on_load_failed, with the log passed as user data. log_start writes the run's opening
 * lines. web_engine_version formats the engine's runtime version.
 */
#include "platform/gtk/view_diagnostics.h"

#include <string>

#include "core/loggable_address.h"
#include "platform/gtk/callback_guard.h"

namespace quantrel::gtk {

namespace {

// Returning FALSE, whether normally or as guarded's fallback, lets further handlers run. A null
// uri logs as an empty address, and a null error as "unknown error".
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer log) {
  return guarded("load watch", FALSE, [&] {
    static_cast<const DiagnosticLog*>(log)->write("page load failed: " + loggable_address(uri != nullptr ? uri : "") +
                                                  ": " + (error != nullptr ? error->message : "unknown error"));
    return FALSE;
  });
}

}  // namespace

SignalConnection log_view_events(WebKitWebView* view, const DiagnosticLog& log) {
  webkit_settings_set_enable_write_console_messages_to_stdout(webkit_web_view_get_settings(view), TRUE);
  return {view, "load-failed", G_CALLBACK(on_load_failed), const_cast<DiagnosticLog*>(&log)};
}

// Writes, for example, "<product> <version> starting on WebKitGTK 2.a.b, GTK 3.c.d", then the
// profile line.
void log_start(const DiagnosticLog& log, const AppIdentity& identity, const std::filesystem::path& profile_dir) {
  log.write_start(std::string{identity.product_name} + " " + std::string{identity.version} + " starting on " +
                  web_engine_version() + ", GTK " + std::to_string(gtk_get_major_version()) + "." +
                  std::to_string(gtk_get_minor_version()) + "." + std::to_string(gtk_get_micro_version()));
  log.write_start("profile: " + profile_dir.string());
}

// The numbers come from the library loaded at run time, not from the headers the code was built
// against.
std::string web_engine_version() {
  return "WebKitGTK " + std::to_string(webkit_get_major_version()) + "." + std::to_string(webkit_get_minor_version()) +
         "." + std::to_string(webkit_get_micro_version());
}

}  // namespace quantrel::gtk
