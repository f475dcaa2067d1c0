/*
 * Scans the arguments for an exact "--automation" only when the caller permits it; every other
 * argument, and any null entry, is ignored.
 */
#include "core/launch_options.h"

#include <string_view>

namespace quantrel {

LaunchOptions launch_options_from(std::span<char* const> args, bool accepts_automation) {
  LaunchOptions options;
  if (accepts_automation) {
    for (const char* arg : args) {
      if (arg != nullptr && std::string_view{arg} == "--automation") options.automation = true;
    }
  }
  return options;
}

}  // namespace quantrel
