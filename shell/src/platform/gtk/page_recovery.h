#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "core/diagnostic_log.h"
#include "core/restart_budget.h"
#include "platform/gtk/signal_connection.h"

namespace quantrel::gtk {

// Brings the page back when its web process ends abnormally (a crash, the out-of-memory
// killer): otherwise the window would keep showing its last frame, "Live" and all, while
// nothing behind it runs. Past the restart budget the view gives way to a message saying
// that the page stopped and to start Quantrel again.
class PageRecovery {
 public:
  PageRecovery(std::string start_address, const DiagnosticLog& log)
      : start_address_(std::move(start_address)), log_(log) {}
  PageRecovery(const PageRecovery&) = delete;
  PageRecovery& operator=(const PageRecovery&) = delete;

  // Puts the view into window, with the message hidden beside it, and watches the view.
  void hold(GtkWindow* window, WebKitWebView* view);

 private:
  static void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
  void recover(WebKitWebView* view, WebKitWebProcessTerminationReason reason);

  std::string start_address_;
  const DiagnosticLog& log_;
  RestartBudget budget_;
  GtkWidget* notice_ = nullptr;    // owned by the window
  SignalConnections connections_;  // last: gone before what the handler reads
};

}  // namespace quantrel::gtk
