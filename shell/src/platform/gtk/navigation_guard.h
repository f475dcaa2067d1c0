#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/gtk/signal_connection.h"

namespace quantrel::gtk {

// Keeps the web view on the UI: the main frame never leaves the UI's origin, no frame
// loads anything but web content, and links that ask for a new window go to the user's
// browser instead.
class NavigationGuard {
 public:
  NavigationGuard(std::string ui_origin, std::string start_address)
      : ui_origin_(std::move(ui_origin)), start_address_(std::move(start_address)) {}
  NavigationGuard(const NavigationGuard&) = delete;
  NavigationGuard& operator=(const NavigationGuard&) = delete;

  void watch(WebKitWebView* view);

 private:
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);

  [[nodiscard]] bool decide_response(WebKitResponsePolicyDecision* decision) const;

  std::string ui_origin_;
  std::string start_address_;
  SignalConnections connections_;  // last: gone before what the handlers read
};

// Foreign drags (files, links from other programs) are refused before the web view sees
// them, since the web view would otherwise open what was dropped in place of the UI.
void refuse_foreign_drops(WebKitWebView* view);

}  // namespace quantrel::gtk
