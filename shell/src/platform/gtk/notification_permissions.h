#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/notification_decisions.h"
#include "platform/gtk/gobject_ptr.h"
#include "platform/gtk/signal_connection.h"

namespace quantrel::gtk {

// Asks the user once whether the app may show desktop notifications and remembers the
// answer in the profile, so later starts answer without asking. Pages of any other origin
// are denied without a question and nothing is stored for them.
class NotificationPermissions {
 public:
  // With may_ask_user false (a window driven by WebDriver) only remembered decisions
  // count; anything else is denied without a dialog, which would block the session.
  NotificationPermissions(std::filesystem::path decisions_file, std::string app_origin, bool may_ask_user);
  ~NotificationPermissions();
  NotificationPermissions(const NotificationPermissions&) = delete;
  NotificationPermissions& operator=(const NotificationPermissions&) = delete;

  // Hands the remembered decisions to web processes started from now on.
  void watch(WebKitWebContext* context);
  void handle(WebKitWebView* view, WebKitPermissionRequest* request);

 private:
  static void on_initialize(WebKitWebContext* context, gpointer self);
  static void on_response(GtkDialog* dialog, gint response, gpointer self);
  static void on_dialog_destroyed(GtkWidget* dialog, gpointer self);

  void initialize(WebKitWebContext* context) const;
  void ask(WebKitWebView* view, WebKitPermissionRequest* request);
  void answer_waiting(NotificationDecision decision);

  std::filesystem::path file_;
  bool may_ask_user_;
  NotificationDecisions decisions_;
  GtkWidget* dialog_ = nullptr;
  std::vector<GObjectPtr<WebKitPermissionRequest>> waiting_;
  // The context's and the dialog's; last, so the dialog closed by the destructor still
  // answers the waiting requests.
  SignalConnections connections_;
};

}  // namespace quantrel::gtk
