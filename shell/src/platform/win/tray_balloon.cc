#include "platform/win/tray_balloon.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace quantrel::win {

namespace {

constexpr int kApplicationIconId = 32512;  // the icon group of the executable's resources
constexpr UINT_PTR kSubclassId = 0x51;

HICON application_icon(int metric) {
  const int side = GetSystemMetrics(metric);
  // Shared: the system owns it, for the life of the process.
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIconId), IMAGE_ICON, side, side, LR_SHARED));
}

template <std::size_t N>
void copy_into(wchar_t (&field)[N], std::u16string_view text) {
  const std::size_t units = std::min(text.size(), N - 1);
  std::copy_n(text.begin(), units, field);
  field[units] = L'\0';
}

NOTIFYICONDATAW icon_data(HWND window, UINT icon_id) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = icon_id;
  return data;
}

// The click reached us as the shell's message about our own balloon, and the shell lets the
// process whose balloon the user clicked take the foreground.
void bring_forward(HWND window) {
  if (IsIconic(window)) {
    ShowWindow(window, SW_RESTORE);
  } else if (!IsWindowVisible(window)) {
    ShowWindow(window, SW_SHOW);
  }
  SetForegroundWindow(window);
}

}  // namespace

TrayBalloon::TrayBalloon(HWND window, std::function<void(Ending)> on_end)
    : window_(window), on_end_(std::move(on_end)) {
  subclassed_ = SetWindowSubclass(window_, subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

TrayBalloon::~TrayBalloon() {
  hide();
  if (subclassed_) RemoveWindowSubclass(window_, subclass, kSubclassId);
}

bool TrayBalloon::show(const BalloonText& text) {
  if (!subclassed_) return false;
  const auto shown = slot_.show();
  NOTIFYICONDATAW data = icon_data(window_, shown.id);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_SHOWTIP | NIF_INFO;
  data.uCallbackMessage = kMessage;
  data.hIcon = application_icon(SM_CXSMICON);
  GetWindowTextW(window_, data.szTip, ARRAYSIZE(data.szTip));
  copy_into(data.szInfoTitle, text.title);
  copy_into(data.szInfo, text.text);
  data.dwInfoFlags = NIIF_USER | NIIF_LARGE_ICON;
  data.hBalloonIcon = application_icon(SM_CXICON);

  bool added = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
  if (added) {
    // Version 4 names the icon in every message, which is how a balloon is told from another.
    data.uVersion = NOTIFYICON_VERSION_4;
    added = Shell_NotifyIconW(NIM_SETVERSION, &data) != FALSE;
    if (!added) remove_icon(shown.id);
  }
  if (!added) {
    slot_.take_back(shown);
    return false;
  }
  if (shown.replaced) remove_icon(*shown.replaced);
  return true;
}

void TrayBalloon::hide() {
  if (const auto shown = slot_.clear()) remove_icon(*shown);
}

void TrayBalloon::on_message(WORD event, WORD icon_id) {
  if (event != NIN_BALLOONUSERCLICK && event != NIN_BALLOONTIMEOUT && event != NIN_BALLOONHIDE) return;
  if (!slot_.end(icon_id)) return;  // about a balloon already replaced or taken down
  remove_icon(icon_id);
  if (event == NIN_BALLOONUSERCLICK) {
    bring_forward(window_);
    on_end_(Ending::clicked);
  } else {
    on_end_(Ending::dismissed);
  }
}

void TrayBalloon::remove_icon(UINT icon_id) const {
  NOTIFYICONDATAW data = icon_data(window_, icon_id);
  Shell_NotifyIconW(NIM_DELETE, &data);
}

LRESULT CALLBACK TrayBalloon::subclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                       DWORD_PTR self) {
  if (message != kMessage) return DefSubclassProc(window, message, wparam, lparam);
  try {
    reinterpret_cast<TrayBalloon*>(self)->on_message(LOWORD(lparam), HIWORD(lparam));
  } catch (...) {  // nothing may unwind into the system's dispatcher
  }
  return 0;
}

}  // namespace quantrel::win
