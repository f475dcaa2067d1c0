#pragma once

#include <optional>
#include <string_view>

#include "core/asset_table.h"

namespace quantrel {

inline constexpr std::string_view kStartPagePath = "/index.html";

// The entry that answers a request path: the exact path, then path + ".html", then
// path + "/index.html", then the start page (so client-side routes land on the UI).
// An empty path means the start page. Matching is exact and case-sensitive.
std::optional<std::size_t> resolve_asset(AssetTable table, std::string_view request_path);

}  // namespace quantrel
