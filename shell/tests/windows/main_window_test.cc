// The main window inside the test process, where its answers to the system can be read.
#include "platform/win/main_window.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../icon_spots.h"
#include "core/window_config.h"
#include "core/window_icon.h"
#include "scaled.h"

namespace quantrel::testing {
namespace {

// Resource id of the application icon group, which LoadIconW is asked for below.
constexpr int kApplicationIconGroup = 32512;

// Every pixel of an icon's colour image, as blue-green-red-alpha.
std::vector<std::array<BYTE, 4>> icon_pixels(HICON icon, int* side) {
  // GetIconInfo hands out colour and mask bitmaps, deleted before returning; on failure the result
  // is empty and side is left unset.
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return {};
  BITMAP bitmap{};
  // The colour bitmap's width is taken as the side; the caller checks the pixel count against side
  // × side.
  GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
  *side = bitmap.bmWidth;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = bitmap.bmWidth;
  format.bmiHeader.biHeight = -bitmap.bmHeight;  // top-down rows
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  // One 4-byte entry per pixel, and 32-bit rows need no padding, so the vector holds exactly what
  // GetDIBits writes.
  std::vector<std::array<BYTE, 4>> pixels(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight);
  const HDC screen = GetDC(nullptr);
  // GetDIBits needs a device context for the conversion, so the screen's is borrowed and released
  // straight after.
  GetDIBits(screen, info.hbmColor, 0, bitmap.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return pixels;
}

void expect_designed_icon(HICON icon, int expected_side) {
  ASSERT_NE(icon, nullptr);
  int side = 0;
  const auto pixels = icon_pixels(icon, &side);
  EXPECT_EQ(side, expected_side);
  // Guards the indexing in the loop below.
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(side) * side);
  for (const IconSpot& spot : kIconSpots) {
    if (spot.rgba[3] == 0) continue;  // how a transparent pixel reads back is the system's affair
    // With top-down rows, spot_pixel(spot.y, side) is the row itself, with no flip.
    const auto& pixel = pixels[spot_pixel(spot.y, side) * side + spot_pixel(spot.x, side)];
    EXPECT_EQ((std::array{pixel[2], pixel[1], pixel[0]}), (std::array{spot.rgba[0], spot.rgba[1], spot.rgba[2]}))
        << spot.what << " at " << side << " px";
  }
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // When the run named a DPI, the system must report it before any size is compared.
    dpi_ = system_dpi();
    ASSERT_EQ(std::to_string(dpi_), expected_dpi());
    // create() runs in SetUp, so each test gets a fresh window.
    ASSERT_TRUE(window_.create().ok());
  }

  UINT dpi_ = 0;
  win::MainWindow window_{kMainWindow, window_icon_images()};
};

TEST_F(MainWindowTest, CannotBeSizedBelowTheMinimumClientArea) {
  MINMAXINFO limits{};
  // WM_GETMINMAXINFO is sent straight to the window so its answer can be read back from limits.
  SendMessageW(window_.handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  RECT outer{};
  GetWindowRect(window_.handle(), &outer);
  const SIZE client = client_size(window_.handle());
  // The frame is the outer size less the client size; taking it off the minimum track size leaves
  // the minimum client area.
  const SIZE frame{(outer.right - outer.left) - client.cx, (outer.bottom - outer.top) - client.cy};

  // 1100 × 700 logical pixels scaled by DPI / 96; at 144 DPI this is 1650 × 1050.
  const SIZE minimum = physical({1100, 700}, dpi_);
  EXPECT_EQ(limits.ptMinTrackSize.x - frame.cx, minimum.cx);
  EXPECT_EQ(limits.ptMinTrackSize.y - frame.cy, minimum.cy);
}

TEST_F(MainWindowTest, ShowsTheApplicationIconFromTheResources) {
  const auto class_icon = reinterpret_cast<HICON>(GetClassLongPtrW(window_.handle(), GCLP_HICON));
  // The class icon must be the very handle LoadIconW returns for the group, which for a shared
  // icon is the same on each call.
  EXPECT_EQ(class_icon, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIconGroup)));
  // The class icon is checked at the system's large icon width, and the small icon from WM_GETICON
  // at 16 px.
  expect_designed_icon(class_icon, GetSystemMetrics(SM_CXICON));
  expect_designed_icon(reinterpret_cast<HICON>(SendMessageW(window_.handle(), WM_GETICON, ICON_SMALL, 0)), 16);
}

}  // namespace
}  // namespace quantrel::testing
