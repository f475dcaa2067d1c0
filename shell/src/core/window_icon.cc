#include "core/window_icon.h"

namespace quantrel {

namespace {
constexpr std::array<std::uint8_t, 4> kNavy{10, 14, 39, 255};
}

WindowIcon make_window_icon() {
  WindowIcon icon{};
  for (std::size_t i = 0; i < icon.rgba.size(); ++i) {
    icon.rgba[i] = kNavy[i % kNavy.size()];
  }
  return icon;
}

}  // namespace quantrel
