#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

namespace quantrel::gtk {

// The OpenGL renderer that the window's display offers ("llvmpipe (…)", "Mesa Intel(R) …"),
// or nullopt when no GL context can be made there. Realizes the window.
std::optional<std::string> gl_renderer_of(GtkWidget* window);

}  // namespace quantrel::gtk
