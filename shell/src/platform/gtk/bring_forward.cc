#include "platform/gtk/bring_forward.h"

#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace quantrel::gtk {

void bring_forward(GtkWindow* window) {
  // GTK knows no recent user time for a request that is not input to our window. On X11 the
  // server's current time stands in: window managers refuse focus to a request older than the
  // user's last action elsewhere.
  guint32 time = GDK_CURRENT_TIME;
#ifdef GDK_WINDOWING_X11
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  if (surface != nullptr && GDK_IS_X11_WINDOW(surface)) time = gdk_x11_get_server_time(surface);
#endif
  gtk_window_present_with_time(window, time);
}

}  // namespace quantrel::gtk
