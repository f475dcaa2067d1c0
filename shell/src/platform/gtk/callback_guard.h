#pragma once

#include <exception>
#include <iostream>
#include <string_view>

namespace quantrel::gtk {

// Runs the body of a toolkit callback; an exception must not unwind through C frames,
// so it is reported and the callback answers with its safe fallback instead.
template <typename R, typename Body>
R guarded(std::string_view callback, R fallback, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception& e) {
    std::cerr << "quantrel: " << callback << " failed: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "quantrel: " << callback << " failed\n";
  }
  return fallback;
}

}  // namespace quantrel::gtk
