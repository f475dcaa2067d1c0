#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "core/app_context.h"
#include "core/result.h"

namespace quantrel::win {

// What fills the main window's client area. Failures after start() arrive through
// on_failure on the window's thread.
class WindowContent {
 public:
  virtual ~WindowContent() = default;
  virtual Status start(std::function<void(Error)> on_failure) = 0;
  virtual void resize(RECT client) = 0;
  virtual void focus() = 0;
  virtual void close() = 0;
};

// Defined at link time: the release build links the web view, window tests a blank content.
std::unique_ptr<WindowContent> make_window_content(const AppContext& context, HWND window);

}  // namespace quantrel::win
