#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <string_view>

#include "platform/win/com_ptr.h"
#include "platform/win/webview2_abi.h"

namespace quantrel::win {

// The page's alert, confirm and prompt (and the question before leaving a page) answered
// with the app's own dialogs, modal over the main window, in place of WebView2's, which are
// titled with the page's address. Only the UI's own pages may ask: a dialog of any other
// page, such as a frame's, is declined unseen.
class ScriptDialogs {
 public:
  ScriptDialogs(HWND owner, std::string_view ui_origin, std::string_view product_name);
  ~ScriptDialogs();
  ScriptDialogs(const ScriptDialogs&) = delete;
  ScriptDialogs& operator=(const ScriptDialogs&) = delete;

  // Turns WebView2's own dialogs off and answers in their place.
  HRESULT attach(webview2::WebView* view, webview2::Settings* settings);

 private:
  // A dialog the page waits on; its deferral completes when it is dropped, answered or not.
  struct Waiting {
    Waiting(ComPtr<webview2::ScriptDialogOpeningEventArgs> dialog, ComPtr<webview2::Deferral> completion);
    ~Waiting();
    Waiting(Waiting&&) = default;
    Waiting& operator=(Waiting&&) = default;

    ComPtr<webview2::ScriptDialogOpeningEventArgs> args;
    ComPtr<webview2::Deferral> deferral;
  };

  static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  HRESULT take(webview2::ScriptDialogOpeningEventArgs* args);
  void answer_waiting();
  void answer(webview2::ScriptDialogOpeningEventArgs* args) const;

  HWND owner_;
  std::string origin_;
  std::string_view product_name_;
  // WebView2 must not wait inside its event while a modal dialog runs: the dialogs open from
  // this message-only window's queue, once the event has returned.
  HWND queue_window_ = nullptr;
  std::deque<Waiting> waiting_;
  bool asking_ = false;
};

}  // namespace quantrel::win
