#include "platform/win/notification_balloons.h"

#include <utility>

#include "core/notification_balloon.h"
#include "platform/win/com_handler.h"
#include "platform/win/wide_text.h"

namespace quantrel::win {

namespace {

using namespace webview2;

// A string the runtime returns, kept as UTF-16: the balloon is measured in its units.
template <typename Object, typename Getter>
std::u16string read_units(Object* object, Getter getter) {
  LPWSTR returned = nullptr;
  (object->*getter)(&returned);
  const CoTaskPtr<wchar_t> owned{returned};
  if (!owned) return {};
  const std::wstring_view text{owned.get()};
  return {text.begin(), text.end()};
}

}  // namespace

NotificationBalloons::NotificationBalloons(HWND window, std::string app_origin)
    : app_origin_(std::move(app_origin)), balloon_(window, [this](TrayBalloon::Ending ending) { ended(ending); }) {}

NotificationBalloons::~NotificationBalloons() { take_shown(); }

void NotificationBalloons::watch(WebView* view) {
  ComPtr<WebView24> newer;
  if (FAILED(view->QueryInterface(kWebView24Iid, reinterpret_cast<void**>(newer.put()))) || !newer) return;
  auto on_notification = make_handler<WebView*, NotificationReceivedEventArgs*>(
      [this](WebView*, NotificationReceivedEventArgs* args) { return receive(args); });
  EventRegistrationToken token{};
  newer->add_NotificationReceived(on_notification.get(), &token);
}

HRESULT NotificationBalloons::receive(NotificationReceivedEventArgs* args) {
  ComPtr<Notification> notification;
  if (FAILED(args->get_Notification(notification.put())) || !notification) return S_OK;
  // Only the app notifies. Left to the runtime, a frame of another site (the chart's) could
  // put a notification on the desktop in the app's name: it is taken and closed unseen.
  if (!is_app_notification_origin(read_string(args, &NotificationReceivedEventArgs::get_SenderOrigin), app_origin_)) {
    args->put_Handled(TRUE);
    return notification->ReportClosed();
  }

  const auto text = balloon_text(read_units(notification.get(), &Notification::get_Title),
                                 read_units(notification.get(), &Notification::get_Body));
  if (!text || !balloon_.show(*text)) return S_OK;  // the runtime draws it
  args->put_Handled(TRUE);

  // The balloon shows one notification at a time: the one it replaced is closed for the page.
  if (const auto replaced = take_shown()) replaced->ReportClosed();
  auto on_close_requested = make_handler<Notification*, IUnknown*>([this](Notification* sender, IUnknown*) {
    if (shown_ && sender == shown_.get()) {
      balloon_.hide();
      take_shown();
    }
    return S_OK;
  });
  notification->add_CloseRequested(on_close_requested.get(), &close_requested_);
  shown_ = std::move(notification);
  return shown_->ReportShown();
}

void NotificationBalloons::ended(TrayBalloon::Ending ending) {
  const auto notification = take_shown();
  if (!notification) return;
  // The window is already forward: the page's click handler then shows the signal.
  if (ending == TrayBalloon::Ending::clicked) {
    notification->ReportClicked();
  } else {
    notification->ReportClosed();
  }
}

ComPtr<Notification> NotificationBalloons::take_shown() {
  auto shown = std::move(shown_);
  if (shown) shown->remove_CloseRequested(close_requested_);
  return shown;
}

}  // namespace quantrel::win
