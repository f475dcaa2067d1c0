#pragma once

#include <webkit2/webkit2.h>

#include "core/app_identity.h"
#include "platform/gtk/signal_connection.h"

namespace quantrel::gtk {

// The page's alert, confirm and prompt (and the question before leaving a page) answered
// with the app's own dialogs: titled with the product's name, modal over the view's window,
// a prompt's entry filled with what the page offered. The engine's own dialog would be
// titled with the page's address. For as long as the connection is kept, which must not
// outlive the identity.
[[nodiscard]] SignalConnection answer_script_dialogs(WebKitWebView* view, const AppIdentity& identity);

}  // namespace quantrel::gtk
