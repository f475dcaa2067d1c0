#pragma once

#include <cstdint>

namespace quantrel::icons {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};

// The dark navy of the application icon and the window icon.
inline constexpr Rgb kAppIconColour{10, 14, 39};

}  // namespace quantrel::icons
