#pragma once

#include <windows.h>

#include <string>

#include "platform/win/com_ptr.h"
#include "platform/win/tray_balloon.h"
#include "platform/win/webview2_abi.h"

namespace quantrel::win {

// The page's notifications drawn by the shell as the window's balloon, so that a click on one
// brings the window forward and reaches the page's own click handler. WebView2 tells its host
// of a click only on notifications the host draws itself.
class NotificationBalloons {
 public:
  NotificationBalloons(HWND window, std::string app_origin);
  ~NotificationBalloons();
  NotificationBalloons(const NotificationBalloons&) = delete;
  NotificationBalloons& operator=(const NotificationBalloons&) = delete;

  // Takes over the notifications of `view`. A runtime older than 1.0.2739 hands none over and
  // draws them itself, and so does this one when the shell has no balloon to give.
  void watch(webview2::WebView* view);

 private:
  HRESULT receive(webview2::NotificationReceivedEventArgs* args);
  void ended(TrayBalloon::Ending ending);
  // The notification on screen, no longer followed.
  ComPtr<webview2::Notification> take_shown();

  std::string app_origin_;
  TrayBalloon balloon_;
  ComPtr<webview2::Notification> shown_;
  webview2::EventRegistrationToken close_requested_{};
};

}  // namespace quantrel::win
