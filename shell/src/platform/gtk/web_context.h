#pragma once

#include <webkit2/webkit2.h>

#include "platform/gtk/gobject_ptr.h"
#include "platform/gtk/profile_dirs.h"

namespace quantrel::gtk {

// A web context with a persistent profile in the given directories.
GObjectPtr<WebKitWebContext> create_web_context(const ProfileDirs& dirs);

// Lets WebKitWebDriver drive the web view: every automation session gets this view.
void allow_automation(WebKitWebContext* context, WebKitWebView* view);

}  // namespace quantrel::gtk
