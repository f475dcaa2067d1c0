/*
 * Assembles the start-up context from the fixed identity, the one main window, the embedded UI
 * assets and the icon images.
 */
#include "core/app_context.h"

namespace quantrel {

AppContext build_app_context() {
  return AppContext{
      .identity = kAppIdentity,
      .windows = {kMainWindow},
      .assets = std::make_unique<AssetProvider>(embedded_ui_assets()),
      .icon = window_icon_images(),
  };
}

}  // namespace quantrel
