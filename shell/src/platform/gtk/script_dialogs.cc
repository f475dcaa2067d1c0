/*
 * Shows a web page's alert, confirm, prompt and leave-page questions as GTK message dialogs that
 * are modal over the view's toplevel. answer_script_dialogs connects on_script_dialog and passes
 * the identity as user data. Inside guarded, the handler runs ask. ask maps the WebKit type to a
 * ScriptDialogKind, takes the title and button labels from script_dialog_form, and runs the
 * dialog. It then writes the answer into the request before the signal returns. Returning TRUE
 * marks the request as handled.
 */
#include "platform/gtk/script_dialogs.h"

#include <string>

#include "core/script_dialog.h"
#include "platform/gtk/callback_guard.h"
#include "platform/gtk/gobject_ptr.h"

namespace quantrel::gtk {

namespace {

// Covers all four WebKit types. A value outside the enumeration falls through the switch and is
// treated as an alert.
ScriptDialogKind kind_of(WebKitScriptDialogType type) {
  switch (type) {
    case WEBKIT_SCRIPT_DIALOG_ALERT:
      return ScriptDialogKind::alert;
    case WEBKIT_SCRIPT_DIALOG_CONFIRM:
      return ScriptDialogKind::confirm;
    case WEBKIT_SCRIPT_DIALOG_PROMPT:
      return ScriptDialogKind::prompt;
    case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
      return ScriptDialogKind::leave_page;
  }
  return ScriptDialogKind::alert;
}

// Runs the dialog to its answer and hands the answer to the page. The page waits for it
// anyway, so the dialog runs here, before the signal returns.
void ask(WebKitWebView* view, WebKitScriptDialog* request, const AppIdentity& identity) {
  const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(request);
  const ScriptDialogForm form = script_dialog_form(kind_of(type), identity.product_name);
  auto* parent = GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view)));
  // The "%s" format keeps a page message that contains % signs from being read as format
  // directives.
  const ToplevelPtr dialog{
      gtk_message_dialog_new(parent, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                             GTK_MESSAGE_OTHER, GTK_BUTTONS_NONE, "%s", webkit_script_dialog_get_message(request))};
  gtk_window_set_title(GTK_WINDOW(dialog.get()), std::string{form.title}.c_str());
  // The refuse button is added before accept, so it comes first in the row. A form without one has
  // accept as its only button.
  if (form.refuse)
    gtk_dialog_add_button(GTK_DIALOG(dialog.get()), std::string{*form.refuse}.c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(dialog.get()), std::string{form.accept}.c_str(), GTK_RESPONSE_OK);
  // With OK as the default, Enter accepts. Because the entry activates the default, Enter typed in
  // a prompt's entry accepts too.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog.get()), GTK_RESPONSE_OK);

  // Stays null when the form has no entry.
  GtkWidget* entry = nullptr;
  if (form.has_entry) {
    entry = gtk_entry_new();
    gtk_entry_set_text(GTK_ENTRY(entry), webkit_script_dialog_prompt_get_default_text(request));
    gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
    GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog.get()));
    gtk_container_add(GTK_CONTAINER(area), entry);
    gtk_widget_show(entry);
    gtk_widget_grab_focus(entry);
  }

  // gtk_dialog_run blocks in a nested main loop until a response arrives. Closing the window gives
  // a response other than OK, so it counts as a refusal.
  const bool accepted = gtk_dialog_run(GTK_DIALOG(dialog.get())) == GTK_RESPONSE_OK;
  // Confirm and leave-page both answer with a boolean. An alert needs no answer.
  if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM || type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(request, accepted);
  } else if (type == WEBKIT_SCRIPT_DIALOG_PROMPT && accepted) {
    // Left unset, the prompt answers null, as a cancelled one should.
    webkit_script_dialog_prompt_set_text(request, gtk_entry_get_text(GTK_ENTRY(entry)));
  }
}

// FALSE is guarded's fallback result, which leaves the request to further handlers.
gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* request, gpointer identity) {
  return guarded("script dialog", FALSE, [&] {
    ask(view, request, *static_cast<const AppIdentity*>(identity));
    return TRUE;
  });
}

}  // namespace

// The const_cast only fits the pointer into gpointer. on_script_dialog casts it back to const and
// only reads it.
SignalConnection answer_script_dialogs(WebKitWebView* view, const AppIdentity& identity) {
  return {view, "script-dialog", G_CALLBACK(on_script_dialog), const_cast<AppIdentity*>(&identity)};
}

}  // namespace quantrel::gtk
