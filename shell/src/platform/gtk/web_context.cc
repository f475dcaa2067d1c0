#include "platform/gtk/web_context.h"

namespace quantrel::gtk {

namespace {

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer view) { return WEBKIT_WEB_VIEW(view); }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  // Tied to the view: a session that outlives it gets no view rather than a dangling one.
  g_signal_connect_object(session, "create-web-view", G_CALLBACK(on_create_web_view), view,
                          static_cast<GConnectFlags>(0));
}

}  // namespace

GObjectPtr<WebKitWebContext> create_web_context(const ProfileDirs& dirs) {
  auto data_manager = adopt(webkit_website_data_manager_new("base-data-directory", dirs.data.c_str(),
                                                            "base-cache-directory", dirs.cache.c_str(), nullptr));
  return adopt(webkit_web_context_new_with_website_data_manager(data_manager.get()));
}

void allow_automation(WebKitWebContext* context, WebKitWebView* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect_object(context, "automation-started", G_CALLBACK(on_automation_started), view,
                          static_cast<GConnectFlags>(0));
}

}  // namespace quantrel::gtk
