#include "platform/gtk/web_settings.h"

#include <cstdlib>

namespace quantrel::gtk {

void keep_gl_for_the_renderer_only() {
  // Without a GPU the renderer has no GPU buffers to hand between processes, yet it sets up
  // EGL and buffer formats for them: a tenth of a second at start and 5 MB.
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
  // This process then draws the page with cairo and needs no GL, yet GTK would load the GL
  // driver to choose its visuals and WebKit would start EGL to ask which GPU the web process
  // should use. Under a software rasteriser that driver brings LLVM with it: 20 MB. Naming a
  // device that cannot exist (/dev/null is no folder) gives WebKit the answer EGL would: none.
  setenv("GDK_GL", "disable", 0);
  setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/null/no-gpu", 0);
}

void optimise_only_hot_script() {
  // Most of the page's script runs a few thousand times at most (the start, then one render per
  // push), yet at its default warm-up JavaScriptCore's optimising compiler takes much of it on at
  // start, on the second core, and its code and memory stay: 2 to 3 MB over the app. Ten times
  // the warm-up keeps that compiler for what runs hot, such as the chart's drawing.
  setenv("JSC_thresholdForOptimizeAfterWarmUp", "10000", 0);
}

void use_lean_context(WebKitWebContext* context) {
  // One document for the life of the window: no page cache and the smallest memory caches.
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_set_spell_checking_enabled(context, FALSE);
}

void use_lean_settings(WebKitWebView* view, const RenderPolicy& policy) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  if (!policy.accelerated_compositing) {
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  webkit_settings_set_enable_page_cache(settings, FALSE);
  // No audio or video anywhere in the UI: the web process then never starts its media stack.
  webkit_settings_set_enable_media(settings, FALSE);
  webkit_settings_set_enable_webaudio(settings, FALSE);
  webkit_settings_set_enable_mediasource(settings, FALSE);
  webkit_settings_set_enable_encrypted_media(settings, FALSE);
  webkit_settings_set_enable_media_stream(settings, FALSE);
  webkit_settings_set_enable_webrtc(settings, FALSE);
}

}  // namespace quantrel::gtk
