// The test builds' window content: nothing, so the window can be driven where no
// WebView2 runtime exists.
#include "platform/win/window_content.h"

namespace quantrel::win {

namespace {

class BlankContent final : public WindowContent {
 public:
  Status start(std::function<void(Error)>) override { return success(); }
  void resize(RECT) override {}
  void focus() override {}
  void close() override {}
};

}  // namespace

std::unique_ptr<WindowContent> make_window_content(const AppContext&, HWND) { return std::make_unique<BlankContent>(); }

}  // namespace quantrel::win
