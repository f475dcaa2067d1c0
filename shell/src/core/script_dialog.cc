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
  return {product_name, false, "OK", std::nullopt};
}

}  // namespace quantrel
