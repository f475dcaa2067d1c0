/*
 * Runs the GTK shell from start to gtk_main: it picks a render policy, starts GTK, prepares the
 * profile, and then either hands off to a running instance or builds one window and web view per
 * configured window on a shared web context. The objects whose addresses go into `connections` are
 * declared before it, so they are destroyed after the handlers are cut. std::list keeps each
 * guard's and recovery's address fixed while later elements are added. OpenWindows counts live
 * toplevels, and its destroy handler ends the main loop when the last one goes.
 */
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <list>
#include <string>

#include "core/diagnostic_log.h"
#include "core/render_policy.h"
#include "core/ui_origin.h"
#include "platform/gtk/about_dialog.h"
#include "platform/gtk/app_scheme.h"
#include "platform/gtk/callback_guard.h"
#include "platform/gtk/console_capture.h"
#include "platform/gtk/desktop_identity.h"
#include "platform/gtk/dialog_theme.h"
#include "platform/gtk/download_refusal.h"
#include "platform/gtk/graphics_facts.h"
#include "platform/gtk/main_window.h"
#include "platform/gtk/navigation_guard.h"
#include "platform/gtk/notification_clicks.h"
#include "platform/gtk/notification_permissions.h"
#include "platform/gtk/page_recovery.h"
#include "platform/gtk/profile_dirs.h"
#include "platform/gtk/script_dialogs.h"
#include "platform/gtk/signal_connection.h"
#include "platform/gtk/single_instance.h"
#include "platform/gtk/storage_notice.h"
#include "platform/gtk/toolkit_log.h"
#include "platform/gtk/view_diagnostics.h"
#include "platform/gtk/web_context.h"
#include "platform/gtk/web_settings.h"
#include "platform/shell.h"

namespace quantrel::platform {

namespace {

using gtk::NavigationGuard;
using gtk::NotificationPermissions;
using gtk::PageRecovery;

// Live toplevel count, shared with every window's destroy handler and raised once per window
// built.
struct OpenWindows {
  int count = 0;
};

// With two windows, the first destroy leaves 1 and the second reaches 0, which quits gtk_main.
void on_window_destroyed(GtkWidget*, gpointer open_windows) {
  if (--static_cast<OpenWindows*>(open_windows)->count == 0) gtk_main_quit();
}

// A page that closes itself (or a WebDriver session that ends) closes its window.
void on_view_close(WebKitWebView* view, gpointer) { gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(view))); }

// Returning TRUE claims the request: notification requests go to the remembered-decision logic,
// and every other kind is denied at once. FALSE is the fallback handed to gtk::guarded.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer notifications) {
  return gtk::guarded("permission request", FALSE, [&] {
    if (WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) {
      static_cast<NotificationPermissions*>(notifications)->handle(view, request);
    } else {
      webkit_permission_request_deny(request);  // the UI needs no camera, location or the like
    }
    return TRUE;
  });
}

WebKitWebView* create_web_view(WebKitWebContext* context, bool automation) {
  // Built through its properties: automation control can only be set at construction.
  return WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "is-controlled-by-automation",
                                      automation ? TRUE : FALSE, nullptr));
}

}  // namespace

// Returns an error when no display opens or no window is configured; a second start returns
// whatever asking the first instance to raise gave.
Status run_shell(const AppContext& context, const LaunchOptions& options) {
  // WebDriver's screenshots wait for a composited frame, so a driven window keeps WebKit's default.
  const auto policy = options.automation ? RenderPolicy{} : render_policy_for(gtk::graphics_facts());
  if (!policy.accelerated_compositing) gtk::keep_gl_for_the_renderer_only();
  gtk::optimise_only_hot_script();
  gtk::write_toolkit_messages_as_lines();
  // gtk_init_check is used instead of gtk_init, so a missing display becomes an Error rather than
  // ending the process.
  if (!gtk_init_check(nullptr, nullptr)) return Error{"cannot open a display"};
  gtk::adopt_desktop_identity(context.identity);
  gtk::prefer_dark_dialogs();

  const std::string origin{ui_origin(gtk::kAppOrigin)};
  const auto dirs = gtk::profile_dirs_for(context.identity.identifier);
  // A storage problem does not stop the start: it is kept and shown over each window later.
  const auto storage_problem = gtk::prepare_profile(dirs);
  const DiagnosticLog log{dirs.log_file()};
  // WebDriver sessions each start their own process and end it themselves.
  gtk::SingleInstance instance{dirs.data, context.identity.identifier, log};
  // A second, non-driven start builds no windows. It signals startup complete so the desktop's
  // startup notification ends even though no window of its own appears.
  if (!options.automation && !instance.first()) {
    auto raised = instance.ask_first_to_raise();
    gdk_notify_startup_complete();
    return raised;
  }
  const gtk::ConsoleCapture console{log};
  gtk::log_start(log, context.identity, dirs.data);
  gtk::AboutBox about{context.identity, log};
  // Dialogs may be shown only when no WebDriver session drives the windows.
  NotificationPermissions notifications{dirs.notification_decisions(), origin, !options.automation};
  OpenWindows open_windows;
  // The handlers given the objects above; disconnected before any of those goes.
  gtk::SignalConnections connections;
  const auto web_context = gtk::create_web_context(dirs);
  gtk::use_lean_context(web_context.get());
  log.write_start(policy.accelerated_compositing ? "drawing: accelerated compositing"
                                                 : "drawing: without compositing (no GPU, or software GL asked for)");
  // Hooked up before any view exists, so the first web process already receives the remembered
  // decisions.
  notifications.watch(web_context.get());
  connections.keep(gtk::refuse_downloads(web_context.get(), log));
  // Compile-time choice: without embedded UI, no scheme handler is registered.
  if constexpr (kServesEmbeddedUi) gtk::register_app_scheme(web_context.get(), *context.assets);

  // Stable addresses: the views' signals point at them.
  std::list<NavigationGuard> guards;
  std::list<PageRecovery> recoveries;
  gtk::NotificationClicks notification_clicks{log};
  for (const auto& config : context.windows) {
    GtkWidget* window = gtk::create_window(config, context.icon);
    WebKitWebView* view = create_web_view(web_context.get(), options.automation);
    gtk::use_lean_settings(view, policy);
    // Each guard gets its window's start address, so it can put the UI back when a main-frame load
    // leaves the origin.
    guards.emplace_back(origin, page_address(origin, config.start_page)).watch(view);
    gtk::refuse_foreign_drops(view);
    // Goes through `connections` because it points at `notifications`; the close handler carries
    // no data, so a plain connection is enough.
    connections.connect(view, "permission-request", G_CALLBACK(on_permission_request), &notifications);
    g_signal_connect(view, "close", G_CALLBACK(on_view_close), nullptr);
    connections.keep(gtk::answer_script_dialogs(view, context.identity));
    connections.keep(gtk::log_view_events(view, log));
    about.offer_on(GTK_WINDOW(window));
    // Only the first window built answers raise requests from later starts.
    if (open_windows.count == 0) instance.raise_on_request(GTK_WINDOW(window));
    // Each call moves the tracked window, so with several windows the one built last is the one
    // brought forward.
    notification_clicks.watch(view, GTK_WINDOW(window));
    if (options.automation) gtk::allow_automation(web_context.get(), view);

    // Packs the view into the window, so it must come before gtk_widget_show_all below.
    recoveries.emplace_back(page_address(origin, config.start_page), log).hold(GTK_WINDOW(window), view);
    connections.connect(window, "destroy", G_CALLBACK(on_window_destroyed), &open_windows);
    ++open_windows.count;
    webkit_web_view_load_uri(view, page_address(origin, config.start_page).c_str());
    // show_all skips the recovery notice, which is marked no-show-all, so only the view appears.
    gtk_widget_show_all(window);
    gtk_window_present(GTK_WINDOW(window));
    // The storage notice is shown on every window.
    if (storage_problem) gtk::show_storage_notice(window, *storage_problem);
  }
  // An empty window list ends here; otherwise gtk_main would wait with no window whose destroy
  // could quit it.
  if (open_windows.count == 0) return Error{"no window to open"};

  // Blocks until on_window_destroyed quits the loop after the last window closes.
  gtk_main();
  log.write("window closed: ending");
  return success();
}

}  // namespace quantrel::platform
