#pragma once

#include <windows.h>

#include <functional>
#include <span>

#include "core/result.h"
#include "core/window_config.h"
#include "core/window_icon.h"

namespace quantrel::win {

// A top-level window as configured, placed by the system. on_resize gets the new client
// rectangle; the window posts WM_QUIT when it is destroyed.
class MainWindow {
 public:
  MainWindow(const WindowConfig& config, std::span<const IconImage> icon);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  Status create();
  void show();
  HWND handle() const { return hwnd_; }

  std::function<void(RECT client)> on_resize;
  std::function<void()> on_focus;
  std::function<void()> on_destroy;

 private:
  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
  SIZE outer_size(LogicalSize inner, UINT dpi) const;

  const WindowConfig& config_;
  HICON small_icon_ = nullptr;
  HWND hwnd_ = nullptr;
};

}  // namespace quantrel::win
