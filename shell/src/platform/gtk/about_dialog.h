#pragma once

#include <gtk/gtk.h>

#include <filesystem>

#include "core/app_identity.h"
#include "core/diagnostic_log.h"
#include "platform/gtk/signal_connection.h"

namespace quantrel::gtk {

// F1 in the window opens an About box with the version, the web engine's version and
// a button that opens the log's folder, so a user finds both without a command line.
// The key is taken on the window, before the page sees it.
class AboutBox {
 public:
  AboutBox(const AppIdentity& identity, const DiagnosticLog& log);
  AboutBox(const AboutBox&) = delete;
  AboutBox& operator=(const AboutBox&) = delete;

  void offer_on(GtkWindow* window);

 private:
  static gboolean on_key(GtkWidget* window, GdkEventKey* event, gpointer self);
  static void on_response(GtkDialog* dialog, gint response, gpointer self);
  void open(GtkWindow* parent);
  void open_log_folder(GtkWindow* parent) const;

  const AppIdentity& identity_;
  const DiagnosticLog& log_;
  // The windows' and the open boxes'; last: gone before what the handlers read.
  SignalConnections connections_;
};

}  // namespace quantrel::gtk
