#include "core/render_policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace quantrel {

namespace {

std::string lower(std::string_view text) {
  std::string out{text};
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Mesa's own reading of a yes/no variable: anything else leaves its default (no).
bool says_yes(std::string_view value) {
  constexpr std::array<std::string_view, 5> kYes{"1", "y", "yes", "t", "true"};
  return std::ranges::find(kYes, lower(value)) != kYes.end();
}

}  // namespace

RenderPolicy render_policy_for(const GraphicsFacts& facts) {
  const bool software = !facts.render_node || (facts.always_software && says_yes(*facts.always_software));
  return RenderPolicy{.accelerated_compositing = !software};
}

}  // namespace quantrel
