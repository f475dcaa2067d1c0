#pragma once

#include <string_view>

#include "core/build_config.h"

namespace quantrel {

struct AppIdentity {
  std::string_view product_name;
  std::string_view version;
  // Keys the web view's persistent profile, so it must never change between releases.
  std::string_view identifier;
  std::string_view package_name;
  std::string_view package_description;
};

inline constexpr AppIdentity kAppIdentity{
    .product_name = "Quantrel",
    .version = build::kVersion,
    .identifier = "com.lumisk.desktop",
    .package_name = "lumisk-desktop",
    .package_description = "Quantrel Desktop App",
};

}  // namespace quantrel
