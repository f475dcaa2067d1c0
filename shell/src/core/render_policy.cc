#include "core/render_policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace quantrel {

namespace {

// Renderer names of the CPU rasterisers that Mesa, Chromium's SwiftShader and Windows ship.
constexpr std::array<std::string_view, 6> kSoftwareRenderers{
    "llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer", "lavapipe"};

std::string lower(std::string_view text) {
  std::string out{text};
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

RenderPolicy render_policy_for(std::optional<std::string_view> gl_renderer) {
  if (!gl_renderer || gl_renderer->find_first_not_of(" \t") == std::string_view::npos) {
    return RenderPolicy{.accelerated_compositing = false};
  }
  const auto name = lower(*gl_renderer);
  const bool software = std::ranges::any_of(
      kSoftwareRenderers, [&](std::string_view marker) { return name.find(marker) != std::string::npos; });
  return RenderPolicy{.accelerated_compositing = !software};
}

}  // namespace quantrel
