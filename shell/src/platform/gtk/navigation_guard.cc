/*
 * Enforces the UI's navigation rules on each web view through three signals: policy decisions,
 * new-window requests and committed loads. Navigation actions are checked with any-frame scope,
 * and the main frame's main resource is checked with main-frame scope when its response arrives. A
 * committed main-frame address that fails the check is replaced by the start address. Links asking
 * for a window never get a new view; they go to the desktop's default handler when
 * opens_in_browser allows. Foreign drops are refused separately, by three drag handlers that step
 * aside for drags started inside the program.
 */
#include "platform/gtk/navigation_guard.h"

#include <iostream>

#include "core/navigation_policy.h"
#include "platform/gtk/callback_guard.h"
#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

namespace {

// A missing URI becomes an empty string, so may_load and opens_in_browser never get a null
// pointer.
const char* target_of(WebKitNavigationAction* action) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return uri != nullptr ? uri : "";
}

// The launch is parented to the view's window when it has one; a failure is only written to
// stderr.
void open_in_browser(WebKitWebView* view, const char* uri) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GErrorPtr error;
  if (!gtk_show_uri_on_window(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr, uri, GDK_CURRENT_TIME,
                              out_error(error))) {
    std::cerr << "quantrel: cannot open the browser: " << error->message << '\n';
  }
}

// GTK reports no source widget for a drag that began in another program.
bool is_foreign(GdkDragContext* drag) { return gtk_drag_get_source_widget(drag) == nullptr; }

gboolean on_drag_motion(GtkWidget*, GdkDragContext* drag, gint, gint, guint time, gpointer) {
  if (!is_foreign(drag)) return FALSE;
  // Offering zero actions tells the source the drop is not accepted, and returning TRUE keeps the
  // web view from handling the motion.
  gdk_drag_status(drag, static_cast<GdkDragAction>(0), time);
  return TRUE;
}

gboolean on_drag_drop(GtkWidget*, GdkDragContext* drag, gint, gint, guint time, gpointer) {
  if (!is_foreign(drag)) return FALSE;
  // Ends the drop as failed, asking the source not to delete its data.
  gtk_drag_finish(drag, FALSE, FALSE, time);
  return TRUE;
}

// The web view never saw the foreign drag enter, so it must not see it leave either.
void on_drag_leave(GtkWidget* widget, GdkDragContext* drag, guint, gpointer) {
  if (is_foreign(drag)) g_signal_stop_emission_by_name(widget, "drag-leave");
}

}  // namespace

void NavigationGuard::watch(WebKitWebView* view) {
  connections_.connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  connections_.connect(view, "create", G_CALLBACK(on_create), this);
  connections_.connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
}

gboolean NavigationGuard::on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer self) {
  return guarded("navigation policy", FALSE, [&]() -> gboolean {
    const auto& guard = *static_cast<const NavigationGuard*>(self);
    // A response passes (FALSE leaves WebKit's default in place) only when decide_response agrees;
    // otherwise it is ignored, and TRUE claims the decision.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      if (guard.decide_response(WEBKIT_RESPONSE_POLICY_DECISION(decision))) return FALSE;
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = target_of(action);
    // Only plain navigation actions can pass here; a new-window action always falls through to be
    // ignored.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        may_load(uri, FrameScope::any_frame, guard.ui_origin_)) {
      return FALSE;
    }
    // A new-window action never opens a view: at most the address goes to the browser, and then
    // the request is ignored.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION && opens_in_browser(uri)) open_in_browser(view, uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  });
}

// Only the response tells the main frame from the others. Refusing it leaves the UI's
// document in place, as if the navigation had never been asked for.
bool NavigationGuard::decide_response(WebKitResponsePolicyDecision* decision) const {
  // Only the main frame's main resource is judged here; every other response is let through.
  if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return true;
  const char* uri = webkit_uri_response_get_uri(webkit_response_policy_decision_get_response(decision));
  return may_load(uri != nullptr ? uri : "", FrameScope::main_frame, ui_origin_);
}

// Second line: a main-frame load that reached the view without a response to refuse
// (about:blank is one) is replaced by the UI again.
void NavigationGuard::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  // Only a commit is checked; every other load event returns at once.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  guarded("navigation check", 0, [&] {
    const auto& guard = *static_cast<const NavigationGuard*>(self);
    const char* uri = webkit_web_view_get_uri(view);
    if (!may_load(uri != nullptr ? uri : "", FrameScope::main_frame, guard.ui_origin_)) {
      // Loads this window's start address, not the address that was refused.
      webkit_web_view_load_uri(view, guard.start_address_.c_str());
    }
    return 0;
  });
}

// Returning nullptr tells WebKit that no view is created, so a request reaches at most the
// browser.
GtkWidget* NavigationGuard::on_create(WebKitWebView* view, WebKitNavigationAction* action, gpointer) {
  return guarded<GtkWidget*>("new window request", nullptr, [&]() -> GtkWidget* {
    const char* uri = target_of(action);
    if (opens_in_browser(uri)) open_in_browser(view, uri);
    return nullptr;
  });
}

// The handlers take no data and stay connected for the view's whole life.
void refuse_foreign_drops(WebKitWebView* view) {
  g_signal_connect(view, "drag-motion", G_CALLBACK(on_drag_motion), nullptr);
  g_signal_connect(view, "drag-drop", G_CALLBACK(on_drag_drop), nullptr);
  g_signal_connect(view, "drag-leave", G_CALLBACK(on_drag_leave), nullptr);
}

}  // namespace quantrel::gtk
