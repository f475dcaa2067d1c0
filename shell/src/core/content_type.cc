/*
 * Chooses a content type from the extension of a path's last segment by a linear search through a
 * fixed table, falling back to a generic binary type.
 */
#include "core/content_type.h"

#include <array>
#include <utility>

namespace quantrel {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kByExtension{{
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
    {".js", "text/javascript"},
    {".mjs", "text/javascript"},
    {".css", "text/css"},
    {".json", "application/json"},
    {".map", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".webp", "image/webp"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
    {".txt", "text/plain; charset=utf-8"},
    {".wasm", "application/wasm"},
}};

}  // namespace

std::string_view content_type_for(std::string_view path) {
  const auto name_start = path.find_last_of('/');
  // Only the last segment is searched, so a dot in a directory name, as in "/v1.2/app", yields no
  // extension.
  const auto name = name_start == std::string_view::npos ? path : path.substr(name_start + 1);
  const auto dot = name.find_last_of('.');
  if (dot != std::string_view::npos) {
    // The extension runs from the last dot to the end: "/app.min.js" gives ".js", and "/.css"
    // gives ".css".
    const auto extension = name.substr(dot);
    for (const auto& [known, type] : kByExtension) {
      if (known == extension) return type;
    }
  }
  // Names with no dot, like "/LICENSE", land here, and so do unlisted or upper-case extensions
  // such as ".PNG".
  return "application/octet-stream";
}

}  // namespace quantrel
