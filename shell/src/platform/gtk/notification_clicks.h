#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "core/diagnostic_log.h"
#include "platform/gtk/signal_connection.h"

namespace quantrel::gtk {

// A click on one of the page's desktop notifications brings the window forward: shown again
// when minimised, moved to or shown on the current workspace by the window manager, and given
// the keyboard. The shell only listens to the engine's own notification signals; the page's
// own click handler decides what the page then shows.
class NotificationClicks {
 public:
  explicit NotificationClicks(const DiagnosticLog& log) : log_(log) {}
  ~NotificationClicks();
  NotificationClicks(const NotificationClicks&) = delete;
  NotificationClicks& operator=(const NotificationClicks&) = delete;

  // The notifications of `view` bring `window`, the one main window, forward.
  void watch(WebKitWebView* view, GtkWindow* window);

 private:
  static gboolean on_show(WebKitWebView* view, WebKitNotification* notification, gpointer self);
  static void on_clicked(WebKitNotification* notification, gpointer self);

  const DiagnosticLog& log_;
  // Cleared by GTK when the window goes.
  GtkWindow* window_ = nullptr;
  // The views' and their notifications'; last: gone before what the handlers read.
  SignalConnections connections_;
};

}  // namespace quantrel::gtk
