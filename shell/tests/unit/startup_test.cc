/*
 * Checks run_startup, which calls a Startup's build_context on a separate thread with a sized
 * stack. It then hands the resulting AppContext to run_shell on the calling thread and returns an
 * exit code, writing any failure as one line to the given stream. The first test records thread
 * ids and the stack size from inside the two callbacks. The second drives four failing setups,
 * three of which must stop before run_shell, each reporting its own message and exit code.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/fatal.h"

namespace quantrel {
namespace {

// The smallest context the callbacks need: the app identity and the main window alone, with no
// assets or icon.
AppContext minimal_context() {
  return AppContext{.identity = kAppIdentity, .windows = {kMainWindow}, .assets = {}, .icon = {}};
}

// Size of the running thread's stack as the platform reports it; called from inside build_context
// to see the stack run_startup gave that thread.
std::size_t current_stack_size() {
#ifdef _WIN32
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  // Windows gives the stack's lowest and highest addresses, so their difference is its size.
  return high - low;
#else
  pthread_attr_t attributes;
  // pthread_getattr_np is a GNU extension that fills in the attributes of a running thread, its
  // stack size among them.
  pthread_getattr_np(pthread_self(), &attributes);
  std::size_t size = 0;
  pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  return size;
#endif
}

TEST(Startup, BuildsOnAnEightMebibyteThreadThenRunsOnTheCallingThread) {
  std::size_t build_stack = 0;
  std::thread::id build_thread;
  std::thread::id run_thread;
  std::ostringstream err;
  const Startup startup{
      .build_context =
          [&] {
            build_stack = current_stack_size();
            build_thread = std::this_thread::get_id();
            return minimal_context();
          },
      .run_shell =
          [&](const AppContext& context) {
            run_thread = std::this_thread::get_id();
            EXPECT_EQ(context.windows.at(0).title, "Quantrel");
            return success();
          },
  };

  EXPECT_EQ(run_startup(startup, err), 0);
  // No context_stack_bytes is given here, so 8 MiB is the size run_startup uses by default.
  EXPECT_EQ(build_stack, 8u * 1024 * 1024);
  EXPECT_NE(build_thread, std::this_thread::get_id());
  EXPECT_EQ(run_thread, std::this_thread::get_id());
  EXPECT_EQ(err.str(), "");
}

TEST(Startup, FailuresEndWithTheirMessageAndExitCode) {
  struct Case {
    const char* name;
    Startup startup;
    int exit_code;
    const char* message;
  };
  // Shared by the cases that must fail before the shell starts; reaching it fails the test.
  const auto never_run = [](const AppContext&) -> Status {
    ADD_FAILURE() << "the shell must not start";
    return success();
  };
  // The thread case asks for 2^62 bytes of stack, which thread creation cannot provide; the
  // expected message still names 8MiB.
  Case cases[] = {
      {"thread",
       {.build_context = minimal_context, .run_shell = never_run, .context_stack_bytes = std::size_t{1} << 62},
       kFatalExitCode,
       "unable to create thread with 8MiB stack"},
      {"context",
       {.build_context = []() -> AppContext { throw std::runtime_error("table missing"); }, .run_shell = never_run},
       kContextBuildFailedExitCode,
       "building the generated application context failed: table missing"},
      {"context, not a std::exception",
       {.build_context = []() -> AppContext { throw 42; }, .run_shell = never_run},
       kContextBuildFailedExitCode,
       "building the generated application context failed"},
      {"run",
       {.build_context = minimal_context, .run_shell = [](const AppContext&) -> Status { return Error{"no display"}; }},
       kFatalExitCode,
       "error while running application: no display"},
  };
  for (const auto& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(run_startup(c.startup, err), c.exit_code) << c.name;
    // Only containment is checked, so the message may carry a prefix.
    EXPECT_NE(err.str().find(c.message), std::string::npos) << c.name << ": " << err.str();
    // The first newline must be the last character, so the output is exactly one line ended by a
    // newline.
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << c.name << ": one line";
  }
}

}  // namespace
}  // namespace quantrel
