/*
 * Reduces an address to scheme, host and path by parsing it by hand: the scheme is checked, one
 * blob: prefix is peeled, and user info, query and fragment are dropped.
 */
#include "core/loggable_address.h"

namespace quantrel {

namespace {

constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

constexpr bool is_scheme_char(char c) {
  return is_letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The scheme's length, or 0 when the text does not start with one.
std::size_t scheme_length(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  // A scheme must start with a letter, so ":x" or "1a:" yields 0 and "(not an address)".
  if (colon == std::string_view::npos || colon == 0 || !is_letter(uri[0])) return 0;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!is_scheme_char(uri[i])) return 0;
  }
  return colon;
}

std::string_view before_query(std::string_view text) { return text.substr(0, text.find_first_of("?#")); }

enum class Nesting { outer, inside_blob };

std::string loggable(std::string_view uri, Nesting nesting) {
  const std::size_t scheme_end = scheme_length(uri);
  if (scheme_end == 0) return "(not an address)";
  std::string scheme{uri.substr(0, scheme_end + 1)};  // with its colon
  const auto rest = uri.substr(scheme_end + 1);
  // A blob address names the origin that made it, then an opaque id; one level only.
  if (scheme == "blob:" && nesting == Nesting::outer) return scheme + loggable(rest, Nesting::inside_blob);
  // Without "//" there is no authority, so only the scheme is kept: "mailto:a@b" gives "mailto:".
  if (!rest.starts_with("//")) return scheme;
  const auto hierarchical = before_query(rest.substr(2));
  const std::size_t authority_end = hierarchical.find('/');
  auto authority = hierarchical.substr(0, authority_end);
  // The last "@" ends the user info, so "a@b@host:80" still leaves "host:80".
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  const auto path = authority_end == std::string_view::npos ? std::string_view{} : hierarchical.substr(authority_end);
  return scheme + "//" + std::string{authority} + std::string{path};
}

}  // namespace

std::string loggable_address(std::string_view uri) { return loggable(uri, Nesting::outer); }

}  // namespace quantrel
