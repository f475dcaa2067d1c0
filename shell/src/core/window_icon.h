#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quantrel {

// Square RGBA image, 8 bits per channel, rows top to bottom without padding.
struct WindowIcon {
  static constexpr int kSide = 16;
  static constexpr std::size_t kBytes = std::size_t{kSide} * kSide * 4;
  std::array<std::uint8_t, kBytes> rgba;
};

// The dark navy application icon.
WindowIcon make_window_icon();

}  // namespace quantrel
