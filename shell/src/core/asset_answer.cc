/*
 * Turns a provider's serve result into an HTTP-style answer. A served file gives 200 with its own
 * type. A missing path gives 404 and a file that cannot be decoded gives 500, both with a fixed
 * plain-text body.
 */
#include "core/asset_answer.h"

namespace quantrel {

namespace {

// These literals have static storage, so error answers outlive any provider.
constexpr std::string_view kPlainText = "text/plain; charset=utf-8";
constexpr std::string_view kNotFound = "not found\n";
constexpr std::string_view kUndecodable = "embedded file cannot be decoded\n";

std::span<const unsigned char> bytes_of(std::string_view text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

}  // namespace

AssetAnswer answer_asset_request(const AssetProvider& assets, std::string_view request_path) {
  const auto served = assets.serve(request_path);
  if (served.ok()) return {200, "OK", served.value().content_type, served.value().body};
  if (served.error() == AssetFailure::not_found) return {404, "Not Found", kPlainText, bytes_of(kNotFound)};
  return {500, "Internal Server Error", kPlainText, bytes_of(kUndecodable)};
}

}  // namespace quantrel
