#pragma once

#include <string_view>

namespace quantrel {

// Logical (scale-independent) pixels.
struct LogicalSize {
  int width;
  int height;
};

// What the shell needs to open one window. Everything not listed (position, decorations,
// focus, taskbar entry) is left to the toolkit's defaults on purpose.
struct WindowConfig {
  std::string_view label;
  std::string_view title;
  std::string_view start_page;
  LogicalSize inner_size;
  LogicalSize min_inner_size;
  bool resizable;
};

inline constexpr WindowConfig kMainWindow{
    .label = "main",
    .title = "Quantrel",
    .start_page = "index.html",
    .inner_size = {1400, 900},
    .min_inner_size = {1100, 700},
    .resizable = true,
};

}  // namespace quantrel
