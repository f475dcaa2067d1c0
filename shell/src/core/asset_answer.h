#pragma once

#include <span>
#include <string_view>

#include "core/asset_provider.h"

namespace quantrel {

// The shell's answer to one request for its own scheme; each backend only translates it
// into its platform's response. Every view in it stays valid as long as the provider.
struct AssetAnswer {
  int status;
  std::string_view reason;
  std::string_view content_type;
  std::span<const unsigned char> body;
};

AssetAnswer answer_asset_request(const AssetProvider& assets, std::string_view request_path);

}  // namespace quantrel
