#include <iostream>
#include <span>

#include "core/app_context.h"
#include "core/launch_options.h"
#include "core/startup.h"
#include "platform/shell.h"

#ifdef QUANTREL_FAULT_PROBE
#include "fault_switch.h"
#endif

// The automation program (quantrel_automation) is this file built with QUANTREL_ACCEPTS_AUTOMATION.
#ifdef QUANTREL_ACCEPTS_AUTOMATION
constexpr bool kAcceptsAutomation = true;
#else
constexpr bool kAcceptsAutomation = false;
#endif

int main(int argc, char** argv) {
  const auto options =
      quantrel::launch_options_from(std::span<char* const>{argv, static_cast<std::size_t>(argc)}, kAcceptsAutomation);
  quantrel::Startup startup{
      .build_context = quantrel::build_app_context,
      .run_shell = [&](const quantrel::AppContext& context) { return quantrel::platform::run_shell(context, options); },
  };
#ifdef QUANTREL_FAULT_PROBE
  quantrel::probe::apply_fault_switch(startup);
#endif
  return quantrel::run_startup(startup, std::cerr);
}
