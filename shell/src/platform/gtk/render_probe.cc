#include "platform/gtk/render_probe.h"

#include <epoxy/gl.h>

#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

std::optional<std::string> gl_renderer_of(GtkWidget* window) {
  gtk_widget_realize(window);
  GError* error = nullptr;
  auto context = adopt(gdk_window_create_gl_context(gtk_widget_get_window(window), &error));
  if (context && !gdk_gl_context_realize(context.get(), &error)) context.reset();
  g_clear_error(&error);
  if (!context) return std::nullopt;

  gdk_gl_context_make_current(context.get());
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::optional<std::string> renderer;
  if (name != nullptr) renderer.emplace(name);
  gdk_gl_context_clear_current();
  return renderer;
}

}  // namespace quantrel::gtk
