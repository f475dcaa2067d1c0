/*
 * Maps each script dialog kind to its title, entry and button labels, and puts the app's own
 * question in place of the page's text for leave-page dialogs.
 */
#include "core/script_dialog.h"

namespace quantrel {

ScriptDialogForm script_dialog_form(ScriptDialogKind kind, std::string_view product_name) {
  switch (kind) {
    case ScriptDialogKind::alert:
      return {product_name, false, "OK", std::nullopt};
    case ScriptDialogKind::confirm:
      return {product_name, false, "OK", "Cancel"};
    case ScriptDialogKind::prompt:
      return {product_name, true, "OK", "Cancel"};
    case ScriptDialogKind::leave_page:
      return {product_name, false, "Leave", "Stay"};
  }
  // Reached only by a value outside the enum, which falls back to the alert form.
  return {product_name, false, "OK", std::nullopt};
}

std::string_view script_dialog_text(ScriptDialogKind kind, std::string_view page_message) {
  // The page's message is ignored here even when one is passed.
  if (kind == ScriptDialogKind::leave_page) return "Leave this page? Changes you made may not be saved.";
  return page_message;
}

}  // namespace quantrel
