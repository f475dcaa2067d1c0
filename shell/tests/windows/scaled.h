#pragma once

#include <windows.h>

#include <cstdlib>
#include <string>

#include "core/window_config.h"

namespace quantrel::testing {

// The system DPI, seen as the shell sees it: per-monitor aware, so nothing is scaled for
// us. When the run names the DPI it set up (QUANTREL_TEST_DPI), the system must agree.
inline UINT system_dpi() {
  static const bool aware = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  (void)aware;
  return GetDpiForSystem();
}

inline std::string expected_dpi() {
  const char* named = std::getenv("QUANTREL_TEST_DPI");
  return named == nullptr ? std::to_string(system_dpi()) : named;
}

inline SIZE physical(LogicalSize logical, UINT dpi) {
  return {MulDiv(logical.width, static_cast<int>(dpi), 96), MulDiv(logical.height, static_cast<int>(dpi), 96)};
}

inline SIZE client_size(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right - client.left, client.bottom - client.top};
}

}  // namespace quantrel::testing
