#include "core/startup.h"

#include <exception>
#include <optional>
#include <string>

#include "core/fatal.h"
#include "core/sized_thread.h"

namespace quantrel {

namespace {

std::string describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

int run_startup(const Startup& startup, std::ostream& err) {
  std::optional<AppContext> context;
  std::exception_ptr build_failure;
  const auto spawned = run_on_sized_thread(startup.context_stack_bytes, [&]() noexcept {
    try {
      context.emplace(startup.build_context());
    } catch (...) {
      build_failure = std::current_exception();
    }
  });

  if (!spawned) {
    report_fatal(err, "unable to create thread with 8MiB stack (" + spawned.error().message + ")");
    return kFatalExitCode;
  }
  if (!context) {
    const std::string reason = build_failure ? describe(build_failure) : "no context produced";
    report_fatal(err, "building the generated application context failed: " + reason);
    return kContextBuildFailedExitCode;
  }

  const auto ran = startup.run_shell(*context);
  if (!ran) {
    report_fatal(err, "error while running application: " + ran.error().message);
    return kFatalExitCode;
  }
  return 0;
}

}  // namespace quantrel
