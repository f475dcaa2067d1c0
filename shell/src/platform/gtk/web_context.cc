#include "platform/gtk/web_context.h"

namespace quantrel::gtk {

namespace {

WebKitWebView* on_create_web_view(WebKitAutomationSession*, gpointer view) { return WEBKIT_WEB_VIEW(view); }

void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer view) {
  // Tied to the view: a session that outlives it gets no view rather than a dangling one.
  g_signal_connect_object(session, "create-web-view", G_CALLBACK(on_create_web_view), view,
                          static_cast<GConnectFlags>(0));
}

using MemoryPressurePtr = OwnedPtr<WebKitMemoryPressureSettings, webkit_memory_pressure_settings_free>;

// The web process frees what the page let go only when its heap grows past its next collection
// point, and its allocators keep freed pages: over a day of pushes and page visits its own pages
// went from about 20 to 76-95 MB, still climbing. Asked, it releases what it can (collects now,
// drops the engine's caches, returns free pages) at every check while it holds more than 30 MB.
// Checked every 30 s (the engine's default) a day of pushes outran it; every 10 s the process ends
// the day at 45-55 MB after each release. Below the mark a check only reads its memory figures.
// The strict level, which also throws away compiled script, is left for real trouble.
constexpr guint kWebProcessLimitMb = 150;
constexpr double kReleaseAbove = 0.2;
constexpr double kReleaseHardAbove = 0.95;
constexpr double kCheckEverySeconds = 10;
// The engine ignores settings outside these bounds.
static_assert(0 < kReleaseAbove && kReleaseAbove < kReleaseHardAbove && kReleaseHardAbove < 1);

MemoryPressurePtr web_process_memory_pressure() {
  MemoryPressurePtr settings{webkit_memory_pressure_settings_new()};
  webkit_memory_pressure_settings_set_memory_limit(settings.get(), kWebProcessLimitMb);
  webkit_memory_pressure_settings_set_conservative_threshold(settings.get(), kReleaseAbove);
  webkit_memory_pressure_settings_set_strict_threshold(settings.get(), kReleaseHardAbove);
  webkit_memory_pressure_settings_set_poll_interval(settings.get(), kCheckEverySeconds);
  return settings;
}

}  // namespace

GObjectPtr<WebKitWebContext> create_web_context(const ProfileDirs& dirs) {
  const auto pressure = web_process_memory_pressure();
  auto data_manager = adopt(webkit_website_data_manager_new("base-data-directory", dirs.data.c_str(),
                                                            "base-cache-directory", dirs.cache.c_str(), nullptr));
  return adopt(WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data_manager.get(),
                                               "memory-pressure-settings", pressure.get(), nullptr)));
}

void allow_automation(WebKitWebContext* context, WebKitWebView* view) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  g_signal_connect_object(context, "automation-started", G_CALLBACK(on_automation_started), view,
                          static_cast<GConnectFlags>(0));
}

}  // namespace quantrel::gtk
