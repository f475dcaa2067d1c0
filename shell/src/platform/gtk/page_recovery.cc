/*
 * Wraps each view in a vertical box beside a hidden stop notice, and reacts when the view's web
 * process ends. An end requested through the API is only logged. Other ends reload the start
 * address while RestartBudget allows it; once the budget refuses, the view is hidden and the
 * notice shown in its place.
 */
#include "platform/gtk/page_recovery.h"

#include "platform/gtk/callback_guard.h"

namespace quantrel::gtk {

namespace {

// Any reason not matched, termination through the API among them, reads as "was ended".
const char* termination_reason(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "exceeded its memory limit";
    default:
      return "was ended";
  }
}

GtkWidget* stopped_notice(const std::string& log_file) {
  const std::string text =
      "Quantrel's page stopped working and could not be brought back.\n\n"
      "Close Quantrel and start it again. If this keeps happening, the log says more:\n" +
      log_file;
  GtkWidget* label = gtk_label_new(text.c_str());
  gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_selectable(GTK_LABEL(label), TRUE);  // so the path can be copied
  gtk_widget_set_vexpand(label, TRUE);
  // Keeps the window's show-all from revealing it, so only recover shows it.
  gtk_widget_set_no_show_all(label, TRUE);
  return label;
}

}  // namespace

// Runs before the window is shown. The view is packed first, so it sits above the notice, and both
// expand so either can fill the window while the other is hidden.
void PageRecovery::hold(GtkWindow* window, WebKitWebView* view) {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_widget_set_vexpand(GTK_WIDGET(view), TRUE);
  gtk_box_pack_start(GTK_BOX(column), GTK_WIDGET(view), TRUE, TRUE, 0);
  notice_ = stopped_notice(log_.file().string());
  gtk_box_pack_start(GTK_BOX(column), notice_, TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), column);
  connections_.connect(view, "web-process-terminated", G_CALLBACK(on_terminated), this);
}

void PageRecovery::on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self) {
  guarded("web process watch", 0, [&] {
    static_cast<PageRecovery*>(self)->recover(view, reason);
    return 0;
  });
}

void PageRecovery::recover(WebKitWebView* view, WebKitWebProcessTerminationReason reason) {
  const std::string what = std::string{"web process "} + termination_reason(reason);
  // Ended on purpose (by the app or WebDriver): nothing to bring back.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
    log_.write(what);
    return;
  }
  // Whether another restart fits is judged against the current time; the log line then reports
  // used() against kMaxRestarts.
  if (budget_.allow_restart(RestartBudget::Clock::now())) {
    log_.write(what + ": reloading the page (restart " + std::to_string(budget_.used()) + " of " +
               std::to_string(RestartBudget::kMaxRestarts) + " within " +
               std::to_string(RestartBudget::kPeriod.count()) + " minutes)");
    webkit_web_view_load_uri(view, start_address_.c_str());
    return;
  }
  log_.write(what + " again: " + std::to_string(RestartBudget::kMaxRestarts) + " restarts within " +
             std::to_string(RestartBudget::kPeriod.count()) +
             " minutes, so the page is not reloaded; the window says to restart");
  // Hiding the view lets the expanding notice take the whole window.
  gtk_widget_hide(GTK_WIDGET(view));
  gtk_widget_show(notice_);
}

}  // namespace quantrel::gtk
