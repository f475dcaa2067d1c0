// The engine's floor for `make bench`: a bare window of the app's toolkit and web engine, drawing
// as the app draws on this machine (the same render decision, environment, context and view
// settings, taken from the shell itself), that shows one line of text and a block in the UI's
// accent colour. Whatever it costs to start and to hold is the engine's price, not the app's.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <iostream>

#include "core/render_policy.h"
#include "core/window_config.h"
#include "platform/gtk/gobject_ptr.h"
#include "platform/gtk/graphics_facts.h"
#include "platform/gtk/web_settings.h"

namespace {

// The UI's backdrop, text colour, font and accent. The bench's paint probe watches the middle
// of the window, so the line and the block sit there, as the sign-in card does in the app.
constexpr const char* kPage = R"(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>Floor</title><style>
html, body { margin: 0; height: 100%; }
body {
  display: flex; flex-direction: column; align-items: center; justify-content: center; gap: 16px;
  background: #080912; color: #e2e8f0;
  font: 14px Inter, -apple-system, BlinkMacSystemFont, 'Segoe UI', Roboto, sans-serif;
}
div { width: 240px; height: 48px; border-radius: 8px; background: #7c3aed; }
</style></head>
<body><p>The web engine alone: one line of text and the accent colour.</p><div></div></body></html>)";

}  // namespace

int main() {
  const auto policy = quantrel::render_policy_for(quantrel::gtk::graphics_facts());
  if (!policy.accelerated_compositing) quantrel::gtk::keep_gl_for_the_renderer_only();
  quantrel::gtk::optimise_only_hot_script();
  if (!gtk_init_check(nullptr, nullptr)) {
    std::cerr << "quantrel_floor: cannot open a display\n";
    return 1;
  }

  const auto context = quantrel::gtk::adopt(webkit_web_context_new());
  quantrel::gtk::use_lean_context(context.get());
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  const auto size = quantrel::kMainWindow.inner_size;
  gtk_window_set_default_size(GTK_WINDOW(window), size.width, size.height);
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context.get()));
  quantrel::gtk::use_lean_settings(view, policy);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  webkit_web_view_load_html(view, kPage, nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
