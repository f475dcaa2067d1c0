#pragma once

#include <optional>
#include <string_view>

namespace quantrel {

// What a page can ask the user through its script: alert(), confirm(), prompt() and the
// question before leaving a page that asks to be kept.
enum class ScriptDialogKind { alert, confirm, prompt, leave_page };

// How the app asks it, whatever the toolkit.
struct ScriptDialogForm {
  // The product's name: the page's address, which engines put there, tells a user nothing.
  std::string_view title;
  bool has_entry;
  std::string_view accept;
  // No refusing an alert: it only informs.
  std::optional<std::string_view> refuse;
};

ScriptDialogForm script_dialog_form(ScriptDialogKind kind, std::string_view product_name);

// What the dialog says: the page's message, except before leaving a page, where engines no
// longer pass on the page's own words (some pass none at all) and the app asks its question.
std::string_view script_dialog_text(ScriptDialogKind kind, std::string_view page_message);

}  // namespace quantrel
