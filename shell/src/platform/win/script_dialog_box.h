#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/script_dialog.h"

namespace quantrel::win {

struct ScriptDialogQuestion {
  ScriptDialogKind kind;
  std::string_view message;
  std::string_view default_text;  // what a prompt's entry starts with
};

struct ScriptDialogAnswer {
  bool accepted;
  std::string text;  // what a prompt's entry held when it was accepted
};

// Asks the user as the app, modal over owner, and returns once answered: alert and confirm
// as message boxes, a prompt and the question before leaving a page as a small dialog of
// the app's own, whose buttons say what the form says.
ScriptDialogAnswer ask_user(HWND owner, const ScriptDialogQuestion& question, std::string_view product_name);

}  // namespace quantrel::win
