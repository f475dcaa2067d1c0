#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/notification_decisions.h"
#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

// Asks the user once per origin whether the page may show desktop notifications and
// remembers the answer in the profile, so later starts answer without asking.
class NotificationPermissions {
 public:
  // With may_ask_user false (a window driven by WebDriver) only remembered decisions
  // count; anything else is denied without a dialog, which would block the session.
  NotificationPermissions(std::filesystem::path decisions_file, bool may_ask_user);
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
  void ask(WebKitWebView* view, std::string origin, WebKitPermissionRequest* request);
  void answer_waiting(NotificationDecision decision);

  std::filesystem::path file_;
  bool may_ask_user_;
  NotificationDecisions decisions_;
  GtkWidget* dialog_ = nullptr;
  std::string asked_origin_;
  std::vector<GObjectPtr<WebKitPermissionRequest>> waiting_;
};

}  // namespace quantrel::gtk
