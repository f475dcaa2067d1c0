#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quantrel {

// One UI file as stored in the executable.
struct EmbeddedAsset {
  std::string_view path;  // starts with "/", relative to the UI root
  std::string_view content_type;
  std::span<const unsigned char> brotli;  // one Brotli stream (RFC 7932)
  std::size_t plain_size;                 // lets decoding allocate once and detect truncation
};

using AssetTable = std::span<const EmbeddedAsset>;

// The table generated at build time from the UI build output.
AssetTable embedded_ui_assets();

}  // namespace quantrel
