#pragma once

#include <ostream>
#include <string_view>

namespace quantrel {

inline constexpr int kFatalExitCode = 1;

// One line on the error stream; the caller ends the process with its exit code.
void report_fatal(std::ostream& err, std::string_view message);

}  // namespace quantrel
