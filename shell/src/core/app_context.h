#pragma once

#include <memory>
#include <span>
#include <vector>

#include "core/app_identity.h"
#include "core/asset_provider.h"
#include "core/window_config.h"
#include "core/window_icon.h"

namespace quantrel {

// Everything the shell is started with; built once, before the event loop exists.
struct AppContext {
  AppIdentity identity;
  std::vector<WindowConfig> windows;
  std::unique_ptr<AssetProvider> assets;  // heap-held: the web view keeps pointers into it
  std::span<const IconImage> icon;
};

// The context of this application over the UI embedded at build time.
AppContext build_app_context();

}  // namespace quantrel
