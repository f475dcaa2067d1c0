#include "platform/gtk/main_window.h"

#include <string>
#include <vector>

#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

namespace {

// Window lists, task switchers and docks each pick the size they draw best.
constexpr int kIconSides[] = {16, 32, 48, 64, 128};

void set_icon(GtkWindow* window, const WindowIcon& icon) {
  const GBytesPtr pixels{g_bytes_new(icon.rgba.data(), icon.rgba.size())};
  auto image = adopt(gdk_pixbuf_new_from_bytes(pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8, WindowIcon::kSide,
                                               WindowIcon::kSide, WindowIcon::kSide * 4));
  std::vector<GObjectPtr<GdkPixbuf>> sizes;
  for (const int side : kIconSides) {
    // The icon is one colour, so nearest-neighbour scaling is exact.
    sizes.push_back(adopt(gdk_pixbuf_scale_simple(image.get(), side, side, GDK_INTERP_NEAREST)));
  }
  gtk_window_set_icon_list(window, borrowed_list(sizes).get());
}

}  // namespace

GtkWidget* create_window(const WindowConfig& config, const WindowIcon& icon) {
  GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto* window = GTK_WINDOW(widget);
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
