#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "core/app_context.h"
#include "core/restart_budget.h"
#include "core/result.h"
#include "platform/win/com_ptr.h"
#include "platform/win/notification_balloons.h"
#include "platform/win/script_dialogs.h"
#include "platform/win/webview2_abi.h"
#include "platform/win/window_content.h"

namespace quantrel::win {

// Plain http on a reserved name: a fixed, non-secure-scheme origin whose requests never
// leave the machine, because the host answers them from the embedded assets.
inline constexpr std::string_view kAppOrigin = "http://quantrel.localhost";

// The WebView2 inside the main window: serves the UI, keeps navigation on it, sends
// new-window links to the browser, refuses downloads, shows the page's notifications as the
// window's balloon, answers the page's script dialogs as the app and reloads the page when its
// process dies. Creation is asynchronous; failures arrive through on_failure.
class WebViewHost final : public WindowContent {
 public:
  WebViewHost(const AppContext& context, HWND window);

  Status start(std::function<void(Error)> on_failure) override;
  void resize(RECT client) override;
  void focus() override;
  void close() override;

 private:
  HRESULT attach(webview2::Controller* controller);
  HRESULT configure(webview2::WebView* view);
  HRESULT serve(webview2::WebResourceRequestedEventArgs* args);
  HRESULT recover(webview2::ProcessFailedKind kind);

  const AppContext& context_;
  HWND window_;
  std::string origin_;
  std::function<void(Error)> on_failure_;
  ScriptDialogs script_dialogs_;
  ComPtr<webview2::Environment> environment_;
  ComPtr<webview2::Controller> controller_;
  ComPtr<webview2::WebView> view_;
  std::unique_ptr<NotificationBalloons> balloons_;
  RestartBudget restarts_;
};

}  // namespace quantrel::win
