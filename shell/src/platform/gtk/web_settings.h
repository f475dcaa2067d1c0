#pragma once

#include <webkit2/webkit2.h>

#include "core/render_policy.h"

namespace quantrel::gtk {

// Without compositing: no DMA-BUF renderer, and no GL driver in this process (the web process
// still loads one). Only before GTK starts, while this is the only thread.
void keep_gl_for_the_renderer_only();

// Keeps JavaScriptCore's optimising compiler for script that runs hot. Only before GTK starts.
void optimise_only_hot_script();

// Drops what a one-page app never uses, so the web process starts and stays small.
void use_lean_context(WebKitWebContext* context);

// The view's settings for this machine and for a UI that plays no media and never navigates back.
void use_lean_settings(WebKitWebView* view, const RenderPolicy& policy);

}  // namespace quantrel::gtk
