/*
 * Maps a request path to a table index by trying fixed candidates in order, each compared exactly
 * against every entry, and keeps the first hit.
 */
#include "core/asset_lookup.h"

#include <array>
#include <string>

namespace quantrel {

namespace {

std::optional<std::size_t> find_exact(AssetTable table, std::string_view path) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].path == path) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> resolve_asset(AssetTable table, std::string_view request_path) {
  if (request_path.empty()) return find_exact(table, kStartPagePath);

  const std::string path{request_path};
  // For "/settings" the tries are "/settings", "/settings.html", "/settings/index.html", then
  // "/index.html"; the result is nullopt only when even the start page is missing.
  const std::array candidates{path, path + ".html", path + "/index.html", std::string{kStartPagePath}};
  for (const auto& candidate : candidates) {
    if (auto index = find_exact(table, candidate)) return index;
  }
  return std::nullopt;
}

}  // namespace quantrel
