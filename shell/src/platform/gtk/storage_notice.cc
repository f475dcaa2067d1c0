/*
 * Reports a storage problem twice: once on stderr, and once as a non-modal warning dialog.
 * on_response destroys the dialog on any response, including a close.
 */
#include "platform/gtk/storage_notice.h"

#include <iostream>
#include <string>

namespace quantrel::gtk {

namespace {

void on_response(GtkDialog* dialog, gint, gpointer) { gtk_widget_destroy(GTK_WIDGET(dialog)); }

}  // namespace

void show_storage_notice(GtkWidget* window, std::string_view message) {
  const std::string text{message};
  std::cerr << "quantrel: " << text << '\n';
  // A widget that is not a window gives the dialog no parent, so it stands alone.
  GtkWidget* dialog =
      gtk_message_dialog_new(GTK_IS_WINDOW(window) ? GTK_WINDOW(window) : nullptr, GTK_DIALOG_DESTROY_WITH_PARENT,
                             GTK_MESSAGE_WARNING, GTK_BUTTONS_CLOSE, "%s", "Your sign-in cannot be saved");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), std::string{kStorageNoticeTitle}.c_str());
  g_signal_connect(dialog, "response", G_CALLBACK(on_response), nullptr);
  gtk_widget_show(dialog);
}

}  // namespace quantrel::gtk
