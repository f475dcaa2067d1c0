#pragma once

#include <string>
#include <string_view>

#include "core/build_config.h"

namespace quantrel {

inline constexpr bool kServesEmbeddedUi = build::kDevServerUrl.empty();

// The origin the UI runs under: the development server, or the platform's own app origin.
constexpr std::string_view ui_origin(std::string_view embedded_origin) {
  return kServesEmbeddedUi ? embedded_origin : build::kDevServerUrl;
}

inline std::string page_address(std::string_view origin, std::string_view page) {
  return std::string{origin} + "/" + std::string{page};
}

}  // namespace quantrel
