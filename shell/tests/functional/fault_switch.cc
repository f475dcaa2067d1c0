#include "fault_switch.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace quantrel::probe {

void apply_fault_switch(Startup& startup) {
  const char* fault = std::getenv("QUANTREL_PROBE_FAULT");
  const std::string_view name = fault != nullptr ? fault : "";
  if (name == "thread") {
    // No system can map a stack this large, so thread creation really fails.
    startup.context_stack_bytes = std::size_t{1} << 62;
  } else if (name == "context") {
    startup.build_context = []() -> AppContext { throw std::runtime_error("injected context fault"); };
  } else if (name == "run") {
    startup.run_shell = [](const AppContext&) -> Status { return Error{"injected run fault"}; };
  }
}

}  // namespace quantrel::probe
