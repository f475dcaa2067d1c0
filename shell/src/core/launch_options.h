#pragma once

#include <span>

namespace quantrel {

struct LaunchOptions {
  bool automation = false;  // the window is driven by WebDriver
};

// Only automation builds look at the command line; other builds read none.
LaunchOptions launch_options_from(std::span<char* const> args);

}  // namespace quantrel
