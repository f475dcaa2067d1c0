#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace quantrel::gtk {

// Keeps the web view on the UI: refuses navigations outside the allowed places and sends
// links that ask for a new window to the user's browser instead.
class NavigationGuard {
 public:
  explicit NavigationGuard(std::string ui_origin) : ui_origin_(std::move(ui_origin)) {}
  NavigationGuard(const NavigationGuard&) = delete;
  NavigationGuard& operator=(const NavigationGuard&) = delete;

  void watch(WebKitWebView* view);

 private:
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static GtkWidget* on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);

  std::string ui_origin_;
};

// Foreign drags (files, links from other programs) are refused before the web view sees
// them, since the web view would otherwise open what was dropped in place of the UI.
void refuse_foreign_drops(WebKitWebView* view);

}  // namespace quantrel::gtk
