#pragma once

#include <cstddef>
#include <functional>
#include <ostream>

#include "core/app_context.h"
#include "core/result.h"

namespace quantrel {

inline constexpr std::size_t kContextThreadStackBytes = std::size_t{8} * 1024 * 1024;
inline constexpr int kContextBuildFailedExitCode = 101;

struct Startup {
  std::function<AppContext()> build_context;  // may throw
  std::function<Status(const AppContext&)> run_shell;
  std::size_t context_stack_bytes = kContextThreadStackBytes;
};

// Builds the context on its own big-stack thread, then runs the shell on the calling
// thread, which must be the main thread. Returns the process exit code; failures are
// reported on err.
int run_startup(const Startup& startup, std::ostream& err);

}  // namespace quantrel
