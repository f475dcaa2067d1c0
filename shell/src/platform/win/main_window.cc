/*
 * Creates and runs one top-level window sized from the configuration at the system DPI. create
 * registers the class and makes the window, passing `this` so procedure can route each message to
 * handle_message. handle_message answers sizing and DPI messages itself and reports resize, focus
 * and destruction through the callbacks. create must succeed before show, and the WindowConfig
 * must outlive the window, since only a reference is kept.
 */
#include "platform/win/main_window.h"

#include <algorithm>
#include <vector>

#include "platform/win/wide_text.h"

namespace quantrel::win {

namespace {

constexpr wchar_t kWindowClass[] = L"QuantrelMainWindow";
constexpr int kApplicationIconId = 32512;  // the icon group of the executable's resources
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

// The small icon (title bar, taskbar thumbnail) from the 16 px image; the large one comes
// from the executable's icon group.
HICON small_icon_from(std::span<const IconImage> images) {
  // Only a 16 px image is used; without one the small icon is null for both the class and
  // WM_SETICON.
  const auto found =
      std::find_if(images.begin(), images.end(), [](const IconImage& image) { return image.side == 16; });
  if (found == images.end()) return nullptr;
  std::vector<BYTE> bgra(found->rgba.size());
  // CreateIcon takes 32-bit pixels in BGRA byte order, so red and blue swap: R,G,B,A becomes
  // B,G,R,A, and the `i + 3` bound skips a trailing partial pixel.
  for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) {
    bgra[i] = found->rgba[i + 2];
    bgra[i + 1] = found->rgba[i + 1];
    bgra[i + 2] = found->rgba[i];
    bgra[i + 3] = found->rgba[i + 3];
  }
  // With 32-bit colour Windows draws by the alpha channel; the AND mask stays empty.
  const std::vector<BYTE> mask(static_cast<std::size_t>(found->side) * found->side / 8);
  // For a 16 px image the mask is 16 × 16 / 8 = 32 bytes, one bit per pixel, all zero.
  return CreateIcon(GetModuleHandleW(nullptr), found->side, found->side, 1, 32, mask.data(), bgra.data());
}

}  // namespace

MainWindow::MainWindow(const WindowConfig& config, std::span<const IconImage> icon)
    : config_(config), small_icon_(small_icon_from(icon)) {}

// Destroying the window runs WM_DESTROY first, so on_destroy fires and a quit is posted; the icon
// goes afterwards because the window still refers to it.
MainWindow::~MainWindow() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  if (small_icon_ != nullptr) DestroyIcon(small_icon_);
}

Status MainWindow::create() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kApplicationIconId));
  window_class.hIconSm = small_icon_;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.lpszClassName = kWindowClass;
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return Error{"cannot register the window class"};
  }

  const SIZE size = outer_size(config_.inner_size, GetDpiForSystem());
  const DWORD style = config_.resizable ? kStyle : kStyle & ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
  // Passing `this` as creation data lets procedure bind the window to this object at WM_NCCREATE,
  // before CreateWindowExW returns.
  hwnd_ = CreateWindowExW(0, kWindowClass, widen(config_.title).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, size.cx,
                          size.cy, nullptr, nullptr, instance, this);
  if (hwnd_ == nullptr) return Error{"cannot create the main window"};
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
  return success();
}

void MainWindow::show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
  SetForegroundWindow(hwnd_);
}

// Scales logical pixels by dpi / 96 and adds the frame and caption of kStyle: 800 × 600 at 144 dpi
// becomes a 1200 × 900 client area plus borders.
SIZE MainWindow::outer_size(LogicalSize inner, UINT dpi) const {
  RECT rect{0, 0, MulDiv(inner.width, static_cast<int>(dpi), 96), MulDiv(inner.height, static_cast<int>(dpi), 96)};
  AdjustWindowRectExForDpi(&rect, kStyle, FALSE, 0, dpi);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

LRESULT CALLBACK MainWindow::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Messages sent before WM_NCCREATE find no pointer stored yet and get the default handling.
  if (message == WM_NCCREATE) {
    auto* window = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
    // Set here because handle_message uses hwnd_ for messages sent while the window is still being
    // created.
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  try {
    return window->handle_message(message, wparam, lparam);
  } catch (...) {  // nothing may unwind into the system's dispatcher
    return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

LRESULT MainWindow::handle_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_GETMINMAXINFO: {
      const SIZE minimum = outer_size(config_.min_inner_size, GetDpiForWindow(hwnd_));
      reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {minimum.cx, minimum.cy};
      return 0;
    }
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      // Taking the system's suggested rectangle keeps the window's logical size on a monitor of
      // another DPI.
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      if (on_resize) {
        RECT client{};
        GetClientRect(hwnd_, &client);
        on_resize(client);
      }
      return 0;
    case WM_SETFOCUS:
      if (on_focus) on_focus();
      return 0;
    case WM_DESTROY:
      if (on_destroy) on_destroy();
      // Clearing the pointer sends later messages such as WM_NCDESTROY to the default procedure,
      // and the null hwnd_ keeps the destructor from destroying the window twice.
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wparam, lparam);
  }
}

}  // namespace quantrel::win
