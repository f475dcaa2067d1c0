#include "platform/gtk/about_dialog.h"

#include <string>
#include <system_error>

#include "platform/gtk/callback_guard.h"
#include "platform/gtk/gobject_ptr.h"
#include "platform/gtk/view_diagnostics.h"

namespace quantrel::gtk {

namespace {

constexpr gint kOpenLogFolder = 1;
constexpr int kLogoSide = 64;

// The window's icon drawn at the logo's size; the list starts with the 16 px one.
GdkPixbuf* logo_of(GtkWindow* window) {
  const GListPtr icons{gtk_window_get_icon_list(window)};
  for (GList* icon = icons.get(); icon != nullptr; icon = icon->next) {
    if (gdk_pixbuf_get_width(GDK_PIXBUF(icon->data)) == kLogoSide) return GDK_PIXBUF(icon->data);
  }
  return gtk_window_get_icon(window);
}

}  // namespace

AboutBox::AboutBox(const AppIdentity& identity, const DiagnosticLog& log) : identity_(identity), log_(log) {}

void AboutBox::offer_on(GtkWindow* window) {
  connections_.connect(window, "key-press-event", G_CALLBACK(on_key), this);
}

gboolean AboutBox::on_key(GtkWidget* window, GdkEventKey* event, gpointer self) {
  return guarded("about key", FALSE, [&]() -> gboolean {
    const auto modifiers = event->state & gtk_accelerator_get_default_mod_mask();
    if (event->keyval != GDK_KEY_F1 || modifiers != 0) return FALSE;
    static_cast<AboutBox*>(self)->open(GTK_WINDOW(window));
    return TRUE;
  });
}

void AboutBox::open(GtkWindow* parent) {
  const std::string name{identity_.product_name};
  const std::string version{identity_.version};
  const std::string details = "Web engine: " + web_engine_version() + "\nLog: " + log_.file().string();
  GtkWidget* dialog = gtk_about_dialog_new();
  auto* about = GTK_ABOUT_DIALOG(dialog);
  gtk_window_set_title(GTK_WINDOW(dialog), ("About " + name).c_str());
  gtk_about_dialog_set_program_name(about, name.c_str());
  gtk_about_dialog_set_version(about, version.c_str());
  gtk_about_dialog_set_comments(about, details.c_str());
  gtk_about_dialog_set_logo_icon_name(about, std::string{identity_.identifier}.c_str());
  if (GdkPixbuf* logo = logo_of(parent)) gtk_about_dialog_set_logo(about, logo);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "Open log folder", kOpenLogFolder);
  gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
  connections_.connect(dialog, "response", G_CALLBACK(on_response), this);
  gtk_widget_show(dialog);
}

void AboutBox::on_response(GtkDialog* dialog, gint response, gpointer self) {
  guarded("about response", 0, [&] {
    if (response == kOpenLogFolder) {
      static_cast<const AboutBox*>(self)->open_log_folder(gtk_window_get_transient_for(GTK_WINDOW(dialog)));
    } else {
      gtk_widget_destroy(GTK_WIDGET(dialog));
    }
    return 0;
  });
}

void AboutBox::open_log_folder(GtkWindow* parent) const {
  const auto folder = log_.file().parent_path();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const GCharPtr uri{g_filename_to_uri(folder.c_str(), nullptr, nullptr)};
  GErrorPtr error;
  if (!uri || !gtk_show_uri_on_window(parent, uri.get(), GDK_CURRENT_TIME, out_error(error))) {
    log_.write(std::string{"the log folder could not be opened: "} + (error ? error->message : "no address"));
  }
}

}  // namespace quantrel::gtk
