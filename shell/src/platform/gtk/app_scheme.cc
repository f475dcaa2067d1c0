#include "platform/gtk/app_scheme.h"

#include <gio/gio.h>

#include <string>

#include "core/asset_answer.h"
#include "platform/gtk/callback_guard.h"
#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

namespace {

void finish(WebKitURISchemeRequest* request, const AssetAnswer& answer) {
  // The bodies live as long as the provider, so the stream can read them in place.
  auto stream =
      adopt(g_memory_input_stream_new_from_data(answer.body.data(), static_cast<gssize>(answer.body.size()), nullptr));
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.body.size())));
  const std::string content_type{answer.content_type};
  const std::string reason{answer.reason};
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(answer.status), reason.c_str());
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void on_app_request(WebKitURISchemeRequest* request, gpointer assets) {
  const bool answered = guarded("app scheme request", false, [&] {
    const char* path = webkit_uri_scheme_request_get_path(request);
    finish(request, answer_asset_request(*static_cast<const AssetProvider*>(assets), path != nullptr ? path : ""));
    return true;
  });
  if (!answered) {
    const GErrorPtr error{g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "request could not be answered")};
    webkit_uri_scheme_request_finish_error(request, error.get());
  }
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, const AssetProvider& assets) {
  webkit_web_context_register_uri_scheme(context, std::string{kAppScheme}.c_str(), on_app_request,
                                         const_cast<AssetProvider*>(&assets), nullptr);
}

}  // namespace quantrel::gtk
