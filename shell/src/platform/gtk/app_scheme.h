#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "core/asset_provider.h"

namespace quantrel::gtk {

inline constexpr std::string_view kAppScheme = "quantrel";
// A fixed host keeps the origin, and with it the stored profile, identical on every run.
inline constexpr std::string_view kAppOrigin = "quantrel://localhost";

// Answers every request for the app scheme from the embedded assets. The provider must
// outlive the context.
void register_app_scheme(WebKitWebContext* context, const AssetProvider& assets);

}  // namespace quantrel::gtk
