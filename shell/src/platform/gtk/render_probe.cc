#include "platform/gtk/render_probe.h"

#include <epoxy/gl.h>
#include <gtk/gtk.h>

#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

namespace {

std::optional<std::string> renderer_of(GdkWindow* window) {
  // Without GL the probe has nothing to say: the reason is not needed.
  GErrorPtr ignored;
  auto context = adopt(gdk_window_create_gl_context(window, out_error(ignored)));
  if (context && !gdk_gl_context_realize(context.get(), out_error(ignored))) context.reset();
  if (!context) return std::nullopt;

  gdk_gl_context_make_current(context.get());
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::optional<std::string> renderer;
  if (name != nullptr) renderer.emplace(name);
  gdk_gl_context_clear_current();
  return renderer;
}

}  // namespace

std::optional<std::string> gl_renderer() {
  // A throwaway window that is never shown: a GL context turns its window over to GL
  // drawing, which the main window must not get.
  const ToplevelPtr probe{gtk_window_new(GTK_WINDOW_POPUP)};
  gtk_widget_realize(probe.get());
  return renderer_of(gtk_widget_get_window(probe.get()));
}

}  // namespace quantrel::gtk
