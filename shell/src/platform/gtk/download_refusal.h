#pragma once

#include <webkit2/webkit2.h>

#include "core/diagnostic_log.h"
#include "platform/gtk/signal_connection.h"

namespace quantrel::gtk {

// The app has nothing to download, so every download is cancelled before it is written
// anywhere: an `<a download>`, an attachment in a frame or a file type the view cannot
// show would otherwise land in the user's download or home folder unasked (a
// ".desktop" file or a script among them). Each refusal is logged, without the query, for
// as long as the connection is kept, which must not outlive the log.
[[nodiscard]] SignalConnection refuse_downloads(WebKitWebContext* context, const DiagnosticLog& log);

}  // namespace quantrel::gtk
