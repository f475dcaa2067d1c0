#include "platform/gtk/download_refusal.h"

#include <string>

#include "core/loggable_address.h"
#include "platform/gtk/callback_guard.h"

namespace quantrel::gtk {

namespace {

void on_download_started(WebKitWebContext*, WebKitDownload* download, gpointer log) {
  guarded("download refusal", 0, [&] {
    webkit_download_cancel(download);
    WebKitURIRequest* request = webkit_download_get_request(download);
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    static_cast<const DiagnosticLog*>(log)->write("download refused: " + loggable_address(uri != nullptr ? uri : ""));
    return 0;
  });
}

}  // namespace

SignalConnection refuse_downloads(WebKitWebContext* context, const DiagnosticLog& log) {
  return {context, "download-started", G_CALLBACK(on_download_started), const_cast<DiagnosticLog*>(&log)};
}

}  // namespace quantrel::gtk
