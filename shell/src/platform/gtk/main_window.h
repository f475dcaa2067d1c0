#pragma once

#include <gtk/gtk.h>

#include <span>

#include "core/window_config.h"
#include "core/window_icon.h"

namespace quantrel::gtk {

// A toplevel window as configured, not yet shown. Placement is left to the window manager.
GtkWidget* create_window(const WindowConfig& config, std::span<const IconImage> icon);

}  // namespace quantrel::gtk
