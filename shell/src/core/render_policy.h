#pragma once

#include <optional>
#include <string_view>

namespace quantrel {

// How the web view draws on this machine, decided once at start.
struct RenderPolicy {
  // Accelerated compositing (GPU layers). Under a software rasteriser it costs seconds at
  // start and about 100 MB for no visible gain, so it is on only with a real GPU.
  bool accelerated_compositing = true;

  bool operator==(const RenderPolicy&) const = default;
};

// What the shell learns of the graphics without starting a GL driver: asking the driver for
// its renderer's name would cost a fifth of a second at every start.
struct GraphicsFacts {
  // A DRM render node (/dev/dri/renderD*): a GPU that WebKit's renderer can draw with.
  bool render_node = false;
  // Mesa's LIBGL_ALWAYS_SOFTWARE as the environment sets it; nullopt when unset.
  std::optional<std::string_view> always_software;
};

RenderPolicy render_policy_for(const GraphicsFacts& facts);

}  // namespace quantrel
