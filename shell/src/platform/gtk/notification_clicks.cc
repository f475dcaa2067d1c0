#include "platform/gtk/notification_clicks.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include "platform/gtk/callback_guard.h"

namespace quantrel::gtk {

namespace {

// The click reaches us over the session bus, not as input to our window, so GTK knows no
// recent user time for it. On X11 the server's current time stands in: window managers
// refuse focus to a request older than the user's last action elsewhere.
guint32 activation_time(GtkWindow* window) {
#ifdef GDK_WINDOWING_X11
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  if (surface != nullptr && GDK_IS_X11_WINDOW(surface)) return gdk_x11_get_server_time(surface);
#endif
  return GDK_CURRENT_TIME;
}

}  // namespace

NotificationClicks::~NotificationClicks() {
  if (window_ != nullptr) g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
}

void NotificationClicks::watch(WebKitWebView* view, GtkWindow* window) {
  if (window_ != nullptr) g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  window_ = window;
  g_object_add_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
  connections_.connect(view, "show-notification", G_CALLBACK(on_show), this);
}

gboolean NotificationClicks::on_show(WebKitWebView*, WebKitNotification* notification, gpointer self) {
  return guarded("notification shown", FALSE, [&] {
    static_cast<NotificationClicks*>(self)->connections_.connect(notification, "clicked", G_CALLBACK(on_clicked), self);
    return FALSE;  // the engine still puts it on the desktop, and tells the page of the click
  });
}

void NotificationClicks::on_clicked(WebKitNotification*, gpointer self) {
  guarded("notification click", 0, [&] {
    const auto& clicks = *static_cast<const NotificationClicks*>(self);
    if (clicks.window_ == nullptr) return 0;
    clicks.log_.write("notification clicked: bringing the window forward");
    gtk_window_present_with_time(clicks.window_, activation_time(clicks.window_));
    return 0;
  });
}

}  // namespace quantrel::gtk
