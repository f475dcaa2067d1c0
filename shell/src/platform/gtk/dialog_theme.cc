#include "platform/gtk/dialog_theme.h"

#include <gtk/gtk.h>

namespace quantrel::gtk {

void prefer_dark_dialogs() {
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
}

}  // namespace quantrel::gtk
