// The real start-up and main window, with a blank content instead of the web view,
// driven from outside its process.
#include <gtest/gtest.h>

#include "child_process.h"
#include "scaled.h"

namespace quantrel::testing {
namespace {

TEST(WindowProbe, OpensOneTitledWindowAtItsSizeAndEndsWithZeroWhenClosed) {
  const UINT dpi = system_dpi();
  ASSERT_EQ(std::to_string(dpi), expected_dpi());

  ChildProcess probe{QUANTREL_WINDOW_PROBE, false};
  ASSERT_TRUE(probe.started());
  const HWND window = probe.wait_for_window(L"QuantrelMainWindow");
  ASSERT_NE(window, nullptr) << "no main window appeared";

  EXPECT_EQ(window_text(window), L"Quantrel");
  const SIZE client = client_size(window);
  const SIZE expected = physical({1400, 900}, dpi);
  EXPECT_EQ(client.cx, expected.cx);
  EXPECT_EQ(client.cy, expected.cy);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
  EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW)) << "standard frame and buttons";
  EXPECT_FALSE(IsZoomed(window));

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(probe.wait_for_exit(), std::optional<DWORD>{0});
}

}  // namespace
}  // namespace quantrel::testing
