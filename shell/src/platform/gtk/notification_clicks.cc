/*
 * Brings a window forward when a watched view's notification is clicked. One window is tracked
 * through a GObject weak pointer, so a destroyed window reads as null and its clicks are ignored.
 * Each watch call moves the pointer to the newest window, and each shown notification gets its own
 * click connection.
 */
#include "platform/gtk/notification_clicks.h"

#include "platform/gtk/bring_forward.h"
#include "platform/gtk/callback_guard.h"

namespace quantrel::gtk {

NotificationClicks::~NotificationClicks() {
  if (window_ != nullptr) g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
}

void NotificationClicks::watch(WebKitWebView* view, GtkWindow* window) {
  // The old weak pointer is dropped first; otherwise GTK would still clear the field later, after
  // it has come to name another window.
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
    bring_forward(clicks.window_);
    return 0;
  });
}

}  // namespace quantrel::gtk
