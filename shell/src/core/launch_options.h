#pragma once

#include <span>

namespace quantrel {

struct LaunchOptions {
  bool automation = false;  // the window is driven by WebDriver
};

// Only the automation program looks at the command line; the app itself reads none.
LaunchOptions launch_options_from(std::span<char* const> args, bool accepts_automation);

}  // namespace quantrel
