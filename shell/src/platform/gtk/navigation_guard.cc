#include "platform/gtk/navigation_guard.h"

#include <iostream>

#include "core/navigation_policy.h"
#include "platform/gtk/callback_guard.h"

namespace quantrel::gtk {

namespace {

const char* target_of(WebKitNavigationAction* action) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return uri != nullptr ? uri : "";
}

void open_in_browser(WebKitWebView* view, const char* uri) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GError* error = nullptr;
  if (!gtk_show_uri_on_window(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, uri, GDK_CURRENT_TIME,
                              &error)) {
    std::cerr << "quantrel: cannot open the browser: " << error->message << '\n';
    g_error_free(error);
  }
}

bool is_foreign(GdkDragContext* drag) { return gtk_drag_get_source_widget(drag) == nullptr; }

gboolean on_drag_motion(GtkWidget*, GdkDragContext* drag, gint, gint, guint time, gpointer) {
  if (!is_foreign(drag)) return FALSE;
  gdk_drag_status(drag, static_cast<GdkDragAction>(0), time);
  return TRUE;
}

gboolean on_drag_drop(GtkWidget*, GdkDragContext* drag, gint, gint, guint time, gpointer) {
  if (!is_foreign(drag)) return FALSE;
  gtk_drag_finish(drag, FALSE, FALSE, time);
  return TRUE;
}

// The web view never saw the foreign drag enter, so it must not see it leave either.
void on_drag_leave(GtkWidget* widget, GdkDragContext* drag, guint, gpointer) {
  if (is_foreign(drag)) g_signal_stop_emission_by_name(widget, "drag-leave");
}

}  // namespace

void NavigationGuard::watch(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view, "create", G_CALLBACK(on_create), this);
}

gboolean NavigationGuard::on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer self) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  return guarded("navigation policy", FALSE, [&]() -> gboolean {
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = target_of(action);
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        may_navigate_in_view(uri, static_cast<const NavigationGuard*>(self)->ui_origin_)) {
      return FALSE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION && opens_in_browser(uri)) open_in_browser(view, uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  });
}

GtkWidget* NavigationGuard::on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
  return guarded<GtkWidget*>("new window request", nullptr, [&]() -> GtkWidget* {
    const char* uri = target_of(action);
    if (opens_in_browser(uri)) open_in_browser(view, uri);
    return nullptr;
  });
}

void refuse_foreign_drops(WebKitWebView* view) {
  g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
  g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
  g_signal_connect(view, "drag-leave", G_CALLBACK(on_drag_leave), nullptr);
}

}  // namespace quantrel::gtk
