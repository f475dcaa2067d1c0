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

// From the OpenGL renderer string of the display, or nullopt when no GL context can be made.
RenderPolicy render_policy_for(std::optional<std::string_view> gl_renderer);

}  // namespace quantrel
