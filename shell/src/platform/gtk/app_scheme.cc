#include "platform/gtk/app_scheme.h"

#include <gio/gio.h>

#include <string>

#include "platform/gtk/callback_guard.h"
#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

namespace {

struct Answer {
  guint status;
  std::string_view content_type;
  std::span<const unsigned char> body;
};

constexpr std::string_view kNotFound = "not found\n";
constexpr std::string_view kUndecodable = "embedded file cannot be decoded\n";

std::span<const unsigned char> bytes_of(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

Answer answer_for(const AssetProvider& assets, std::string_view path) {
  const auto served = assets.serve(path);
  if (served.ok()) return {200, served.value().content_type, served.value().body};
  if (served.error() == AssetFailure::not_found) return {404, "text/plain; charset=utf-8", bytes_of(kNotFound)};
  return {500, "text/plain; charset=utf-8", bytes_of(kUndecodable)};
}

void finish(WebKitURISchemeRequest* request, const Answer& answer) {
  // The bodies live as long as the provider, so the stream can read them in place.
  auto stream =
      adopt(g_memory_input_stream_new_from_data(answer.body.data(), static_cast<gssize>(answer.body.size()), nullptr));
  auto response = adopt(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.body.size())));
  const std::string content_type{answer.content_type};
  webkit_uri_scheme_response_set_status(response.get(), answer.status, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void on_app_request(WebKitURISchemeRequest* request, gpointer assets) {
  const bool answered = guarded("app scheme request", false, [&] {
    const char* path = webkit_uri_scheme_request_get_path(request);
    finish(request, answer_for(*static_cast<const AssetProvider*>(assets), path != nullptr ? path : ""));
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
