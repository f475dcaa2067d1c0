/*
 * Answers notification permission requests from a remembered decision, a question dialog, or a
 * denial. When a web process starts, initialize hands the app origin's remembered decision to it.
 * For each request, handle asks NotificationDecisions about the page's origin. An ask answer opens
 * a single modal dialog, and every request arriving while it is open waits in waiting_ for the
 * same answer. Allow or Deny is remembered and saved; any close, answered or not, ends in
 * on_dialog_destroyed.
 */
#include "platform/gtk/notification_permissions.h"

#include <iostream>

#include "platform/gtk/callback_guard.h"
#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

namespace {

constexpr const char* kQuestion = "Quantrel would like to show desktop notifications.";

void decide(WebKitPermissionRequest* request, NotificationDecision decision) {
  if (decision == NotificationDecision::allow) {
    webkit_permission_request_allow(request);
  } else {
    webkit_permission_request_deny(request);
  }
}

std::string origin_of_page(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  if (uri == nullptr) return {};
  const SecurityOriginPtr origin{webkit_security_origin_new_for_uri(uri)};
  const GCharPtr text{origin ? webkit_security_origin_to_string(origin.get()) : nullptr};
  return text ? std::string{text.get()} : std::string{};
}

}  // namespace

// decisions_ is declared after file_, so file_ is already set when load_notification_decisions
// reads it.
NotificationPermissions::NotificationPermissions(std::filesystem::path decisions_file, std::string app_origin,
                                                 bool may_ask_user)
    : file_(std::move(decisions_file)),
      may_ask_user_(may_ask_user),
      decisions_(load_notification_decisions(file_, std::move(app_origin))) {}

NotificationPermissions::~NotificationPermissions() {
  // The destroy handler then clears dialog_ and denies whatever still waits.
  if (dialog_ != nullptr) gtk_widget_destroy(dialog_);
}

void NotificationPermissions::watch(WebKitWebContext* context) {
  connections_.connect(context, "initialize-notification-permissions", G_CALLBACK(on_initialize), this);
}

void NotificationPermissions::on_initialize(WebKitWebContext* context, gpointer self) {
  guarded("notification permissions", 0, [&] {
    static_cast<const NotificationPermissions*>(self)->initialize(context);
    return 0;
  });
}

void NotificationPermissions::initialize(WebKitWebContext* context) const {
  std::vector<SecurityOriginPtr> allowed;
  std::vector<SecurityOriginPtr> denied;
  // Only the app's own origin gets here: the web view aborts on an origin it cannot read.
  if (const auto decision = decisions_.decision()) {
    (*decision == NotificationDecision::allow ? allowed : denied)
        .emplace_back(webkit_security_origin_new_for_uri(decisions_.app_origin().c_str()));
  }
  // With nothing remembered, both lists are empty.
  webkit_web_context_initialize_notification_permissions(context, borrowed_list(allowed).get(),
                                                         borrowed_list(denied).get());
}

void NotificationPermissions::handle(WebKitWebView* view, WebKitPermissionRequest* request) {
  // The origin is taken from the view's current address, not from the request.
  switch (decisions_.answer_for(origin_of_page(view))) {
    case NotificationAnswer::allow:
      webkit_permission_request_allow(request);
      break;
    case NotificationAnswer::deny:
      webkit_permission_request_deny(request);
      break;
    case NotificationAnswer::ask:
      // Without leave to ask, an open question counts as deny, and nothing is remembered.
      if (may_ask_user_) {
        ask(view, request);
      } else {
        webkit_permission_request_deny(request);
      }
      break;
  }
}

void NotificationPermissions::ask(WebKitWebView* view, WebKitPermissionRequest* request) {
  // Queued before the dialog check, so a request that arrives while the dialog is open still gets
  // the dialog's answer.
  waiting_.push_back(retain(request));
  if (dialog_ != nullptr) return;  // the open dialog answers this request too

  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  // The dialog is modal to the asking view's window when it has one and is destroyed with it. It
  // starts with no buttons; Deny and Allow are added next.
  dialog_ = gtk_message_dialog_new(GTK_IS_WINDOW(toplevel) ? GTK_WINDOW(toplevel) : nullptr,
                                   static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                   GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s", kQuestion);
  gtk_window_set_title(GTK_WINDOW(dialog_), "Quantrel");
  gtk_dialog_add_buttons(GTK_DIALOG(dialog_), "Deny", GTK_RESPONSE_REJECT, "Allow", GTK_RESPONSE_ACCEPT, nullptr);
  connections_.connect(dialog_, "response", G_CALLBACK(on_response), this);
  connections_.connect(dialog_, "destroy", G_CALLBACK(on_dialog_destroyed), this);
  gtk_widget_show(dialog_);
}

void NotificationPermissions::on_response(GtkDialog* dialog, gint response, gpointer self) {
  guarded("notification permission answer", 0, [&] {
    auto& permissions = *static_cast<NotificationPermissions*>(self);
    // Other responses, such as closing from the window manager or with Escape, store nothing; the
    // destroy below then denies for now.
    if (response == GTK_RESPONSE_ACCEPT || response == GTK_RESPONSE_REJECT) {
      const auto decision = response == GTK_RESPONSE_ACCEPT ? NotificationDecision::allow : NotificationDecision::deny;
      // Stored for the app origin, whichever page asked.
      permissions.decisions_.remember(permissions.decisions_.app_origin(), decision);
      // A failed save is only reported; the answer still holds for this run.
      if (const auto saved = save_notification_decisions(permissions.file_, permissions.decisions_); !saved) {
        std::cerr << "quantrel: notification decision not remembered: " << saved.error().message << '\n';
      }
      // Empties waiting_, so the destroy that follows finds nothing left to deny.
      permissions.answer_waiting(decision);
    }
    gtk_widget_destroy(GTK_WIDGET(dialog));
    return 0;
  });
}

void NotificationPermissions::on_dialog_destroyed(GtkWidget*, gpointer self) {
  auto& permissions = *static_cast<NotificationPermissions*>(self);
  // Cleared first, so the next request opens a fresh dialog.
  permissions.dialog_ = nullptr;
  // Closed without an answer: deny for now and ask again next time.
  permissions.answer_waiting(NotificationDecision::deny);
}

void NotificationPermissions::answer_waiting(NotificationDecision decision) {
  for (auto& request : waiting_) decide(request.get(), decision);
  waiting_.clear();
}

}  // namespace quantrel::gtk
