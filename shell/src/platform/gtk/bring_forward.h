#pragma once

#include <gtk/gtk.h>

namespace quantrel::gtk {

// Presents the window (restored, on this workspace, with the keyboard) for a request that reached
// us outside its input: another start of the app, a click on a desktop notification.
void bring_forward(GtkWindow* window);

}  // namespace quantrel::gtk
