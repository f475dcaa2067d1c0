/*
 * Builds a configured toplevel window with its title, role, default and minimum size and
 * resizability, plus an icon list made from the program's RGBA images without copying their
 * pixels.
 */
#include "platform/gtk/main_window.h"

#include <span>
#include <string>
#include <vector>

#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

namespace {

// Each image becomes a square RGBA pixbuf with alpha, 8 bits per channel and a row stride of
// side*4. For example, a 48-pixel side gives 192 bytes per row. GTK picks among the sizes.
void set_icon(GtkWindow* window, std::span<const IconImage> images) {
  std::vector<GObjectPtr<GdkPixbuf>> sizes;
  for (const IconImage& image : images) {
    // The pixels live in the program for its whole run, so the pixbufs borrow them.
    const GBytesPtr pixels{g_bytes_new_static(image.rgba.data(), image.rgba.size())};
    sizes.push_back(adopt(
        gdk_pixbuf_new_from_bytes(pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8, image.side, image.side, image.side * 4)));
  }
  gtk_window_set_icon_list(window, borrowed_list(sizes).get());
}

}  // namespace

GtkWidget* create_window(const WindowConfig& config, std::span<const IconImage> icon) {
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto* window = GTK_WINDOW(widget);
  // Copied into a std::string to get a NUL-terminated buffer for the C call.
  gtk_window_set_title(window, std::string{config.title}.c_str());
  gtk_window_set_role(window, std::string{config.label}.c_str());
  gtk_window_set_default_size(window, config.inner_size.width, config.inner_size.height);
  gtk_window_set_resizable(window, config.resizable);

  GdkGeometry limits{};
  limits.min_width = config.min_inner_size.width;
  limits.min_height = config.min_inner_size.height;
  gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);

  set_icon(window, icon);
  return widget;
}

}  // namespace quantrel::gtk
