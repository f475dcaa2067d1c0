/*
 * Answers the page's script dialogs by deferring each one and handing it to a message-only window.
 * take defers the event, queues the args with their deferral and posts kAnswerWaiting; procedure
 * then calls answer_waiting, which drains the queue one dialog at a time through ask_user. A
 * Waiting completes its deferral when destroyed, so every dialog taken ends completed, answered or
 * not. attach must run first, and the object must outlive the view's events, since the handler
 * keeps `this` and its registration is not removed.
 */
#include "platform/win/script_dialogs.h"

#include <utility>

#include "core/navigation_policy.h"
#include "platform/win/com_handler.h"
#include "platform/win/script_dialog_box.h"
#include "platform/win/wide_text.h"

namespace quantrel::win {

namespace {

using webview2::ScriptDialogOpeningEventArgs;

constexpr wchar_t kQueueWindowClass[] = L"QuantrelScriptDialogQueue";
constexpr UINT kAnswerWaiting = WM_APP + 1;

ScriptDialogKind kind_of(webview2::ScriptDialogKind kind) {
  switch (kind) {
    case webview2::kScriptDialogAlert:
      return ScriptDialogKind::alert;
    case webview2::kScriptDialogConfirm:
      return ScriptDialogKind::confirm;
    case webview2::kScriptDialogPrompt:
      return ScriptDialogKind::prompt;
    case webview2::kScriptDialogBeforeUnload:
      return ScriptDialogKind::leave_page;
  }
  // Any value outside the four cases is shown as an alert.
  return ScriptDialogKind::alert;
}

}  // namespace

ScriptDialogs::Waiting::Waiting(ComPtr<ScriptDialogOpeningEventArgs> dialog, ComPtr<webview2::Deferral> completion)
    : args(std::move(dialog)), deferral(std::move(completion)) {}

// Completing lets the page's script go on; without an Accept before it, the page gets the
// cancelled answer.
ScriptDialogs::Waiting::~Waiting() {
  if (deferral) deferral->Complete();
}

ScriptDialogs::ScriptDialogs(HWND owner, std::string_view ui_origin, std::string_view product_name)
    : owner_(owner), origin_(ui_origin), product_name_(product_name) {}

ScriptDialogs::~ScriptDialogs() {
  if (queue_window_ != nullptr) DestroyWindow(queue_window_);
}

HRESULT ScriptDialogs::attach(webview2::WebView* view, webview2::Settings* settings) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.lpszClassName = kQueueWindowClass;
  if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    return HRESULT_FROM_WIN32(GetLastError());
  }
  // HWND_MESSAGE gives a window that is never shown and only receives messages; `this` becomes its
  // user data at WM_NCCREATE.
  queue_window_ = CreateWindowExW(0, kQueueWindowClass, nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
  if (queue_window_ == nullptr) return HRESULT_FROM_WIN32(GetLastError());

  auto on_dialog = make_handler<webview2::WebView*, ScriptDialogOpeningEventArgs*>(
      [this](webview2::WebView*, ScriptDialogOpeningEventArgs* args) { return take(args); });
  webview2::EventRegistrationToken token{};
  const HRESULT added = view->add_ScriptDialogOpening(on_dialog.get(), &token);
  // If the handler cannot be added, WebView2's own dialogs stay on.
  if (FAILED(added)) return added;
  return settings->put_AreDefaultScriptDialogsEnabled(FALSE);
}

HRESULT ScriptDialogs::take(ScriptDialogOpeningEventArgs* args) {
  // Returning without Accept is the page's Cancel.
  if (!is_ui_address(read_string(args, &ScriptDialogOpeningEventArgs::get_Uri), origin_)) return S_OK;
  // The deferral keeps the page waiting after this handler returns, and the retained args stay
  // valid for the later answer.
  ComPtr<webview2::Deferral> deferral;
  const HRESULT deferred = args->GetDeferral(deferral.put());
  if (FAILED(deferred)) return deferred;
  waiting_.emplace_back(ComPtr<ScriptDialogOpeningEventArgs>::retain(args), std::move(deferral));
  // Without the posted message nothing would drain the queue, so the entry is dropped and
  // completes unaccepted.
  if (!PostMessageW(queue_window_, kAnswerWaiting, 0, 0)) waiting_.pop_back();
  return S_OK;
}

void ScriptDialogs::answer_waiting() {
  // A dialog already open runs a message loop of its own, which brings the next one here;
  // the loop below asks it once the open one is answered.
  if (asking_) return;
  asking_ = true;
  // Done clears asking_ even when answer throws, so a later message can drain the queue again.
  struct Done {
    bool& asking;
    ~Done() { asking = false; }
  } done{asking_};
  while (!waiting_.empty()) {
    // next is destroyed at the end of each pass, completing its deferral after answer has or has
    // not called Accept.
    const Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    answer(next.args.get());
  }
}

void ScriptDialogs::answer(ScriptDialogOpeningEventArgs* args) const {
  if (!IsWindow(owner_)) return;  // the window is closing: nobody left to ask
  webview2::ScriptDialogKind kind{};
  if (FAILED(args->get_Kind(&kind))) return;
  const std::string message = read_string(args, &ScriptDialogOpeningEventArgs::get_Message);
  const std::string default_text = read_string(args, &ScriptDialogOpeningEventArgs::get_DefaultText);
  const ScriptDialogAnswer answer = ask_user(owner_, {kind_of(kind), message, default_text}, product_name_);
  if (!answer.accepted) return;
  // Only a prompt carries text back; the other kinds need just the Accept.
  if (kind == webview2::kScriptDialogPrompt) args->put_ResultText(widen(answer.text).c_str());
  args->Accept();
}

LRESULT CALLBACK ScriptDialogs::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* created = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created->lpCreateParams));
  }
  auto* dialogs = reinterpret_cast<ScriptDialogs*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message != kAnswerWaiting || dialogs == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  try {  // nothing may unwind into the system's dispatcher
    dialogs->answer_waiting();
  } catch (...) {
    dialogs->waiting_.clear();  // each one dropped completes unaccepted
  }
  return 0;
}

}  // namespace quantrel::win
