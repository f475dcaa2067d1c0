#include "core/launch_options.h"

#include <string_view>

#include "core/build_config.h"

namespace quantrel {

LaunchOptions launch_options_from(std::span<char* const> args) {
  LaunchOptions options;
  if constexpr (build::kAutomation) {
    for (const char* arg : args) {
      if (arg != nullptr && std::string_view{arg} == "--automation") options.automation = true;
    }
  }
  return options;
}

}  // namespace quantrel
