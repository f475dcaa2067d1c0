/*
 * Runs the Windows shell: it enters a single-threaded COM apartment, sets per-monitor DPI
 * awareness, creates the main window from the first configured window and fills it with the
 * content chosen at link time. Window resize, focus and destroy events are forwarded to that
 * content. A failure reported by the content is stored and destroys the window, which ends the
 * message loop; the stored error is then returned instead of success.
 */
#include <objbase.h>
#include <windows.h>

#include <memory>
#include <optional>

#include "platform/shell.h"
#include "platform/win/main_window.h"
#include "platform/win/window_content.h"

namespace quantrel::platform {

namespace {

// Calls CoUninitialize only when CoInitializeEx succeeded, and cannot be copied, so the apartment
// is left at most once.
class ComApartment {
 public:
  ComApartment() : ready_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (ready_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  [[nodiscard]] bool ready() const { return ready_; }

 private:
  bool ready_;
};

}  // namespace

Status run_shell(const AppContext& context, const LaunchOptions&) {
  const ComApartment apartment;
  if (!apartment.ready()) return Error{"COM could not be initialised"};
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  if (context.windows.empty()) return Error{"no window to open"};

  // Declared first so that it outlives the window, whose destruction still calls into it.
  std::unique_ptr<win::WindowContent> content;
  win::MainWindow window{context.windows.front(), context.icon};
  if (const auto created = window.create(); !created) return created;
  content = win::make_window_content(context, window.handle());
  window.on_resize = [&](RECT client) { content->resize(client); };
  window.on_focus = [&] { content->focus(); };
  window.on_destroy = [&] { content->close(); };

  std::optional<Error> failure;
  const auto started = content->start([&](Error error) {
    failure = std::move(error);
    DestroyWindow(window.handle());
  });
  if (!started) return started;
  window.show();

  MSG message{};
  // GetMessageW returns 0 on WM_QUIT and -1 on error, so the loop stops on either.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (failure) return *failure;
  return success();
}

}  // namespace quantrel::platform
