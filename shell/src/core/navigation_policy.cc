/*
 * Decides where the web view may navigate by matching an address against the UI origin as a prefix
 * and by its lower-cased scheme. may_load admits UI addresses in any frame and a fixed list of web
 * schemes only outside the main frame; opens_in_browser accepts http and https alone.
 */
#include "core/navigation_policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace quantrel {

namespace {

// Scheme in lower case, or empty when the text has none.
std::string scheme_of(std::string_view uri) {
  const auto colon = uri.find(':');
  // No colon, or one at the very start, means no scheme; the empty result matches none of the
  // allowed schemes.
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme{uri.substr(0, colon)};
  const bool well_formed = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
  if (!well_formed) return {};
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

}  // namespace

bool is_ui_address(std::string_view uri, std::string_view ui_origin) {
  if (ui_origin.empty() || !uri.starts_with(ui_origin)) return false;
  const auto rest = uri.substr(ui_origin.size());
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

bool opens_in_browser(std::string_view uri) {
  const auto scheme = scheme_of(uri);
  return scheme == "http" || scheme == "https";
}

bool may_load(std::string_view uri, FrameScope scope, std::string_view ui_origin) {
  if (is_ui_address(uri, ui_origin)) return true;
  // In the main frame nothing but UI addresses loads, web schemes included.
  if (scope == FrameScope::main_frame) return false;
  static constexpr std::array<std::string_view, 5> kWebSchemes{"http", "https", "about", "data", "blob"};
  const auto scheme = scheme_of(uri);
  return std::find(kWebSchemes.begin(), kWebSchemes.end(), scheme) != kWebSchemes.end();
}

}  // namespace quantrel
