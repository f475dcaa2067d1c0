#include "platform/win/script_dialog_box.h"

#include <vector>

#include "platform/win/wide_text.h"

namespace quantrel::win {

namespace {

// Layout in dialog units, after the system's own dialogs: 7 to the edge, 50 × 14 buttons.
constexpr short kMargin = 7;
constexpr short kWidth = 250;
constexpr short kInner = kWidth - 2 * kMargin;
constexpr short kLine = 8;  // one line of the message; it grows to fit when the dialog opens
constexpr short kEntryHeight = 14;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kGap = 4;

constexpr WORD kMessageId = 100;
constexpr WORD kEntryId = 101;
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// A dialog template in memory: the header, then each control on a 4-byte boundary.
class DialogTemplate {
 public:
  DialogTemplate(DWORD style, short width, short height) {
    put_dword(style | DS_SETFONT);
    put_dword(0);         // extended style
    words_.push_back(0);  // control count, set as controls are added
    for (const short value : {short{0}, short{0}, width, height}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(0);  // no menu
    words_.push_back(0);  // the standard dialog class
    words_.push_back(0);  // no title yet: set when the dialog opens
    words_.push_back(9);  // point size of the font, as the system's message boxes use
    put_text(L"Segoe UI");
  }

  void add(WORD control_class, WORD id, DWORD style, short x, short y, short width, short height) {
    if (words_.size() % 2 != 0) words_.push_back(0);
    put_dword(style | WS_CHILD | WS_VISIBLE);
    put_dword(0);
    for (const short value : {x, y, width, height}) words_.push_back(static_cast<WORD>(value));
    words_.push_back(id);
    words_.push_back(0xFFFF);  // a predefined class by its atom
    words_.push_back(control_class);
    words_.push_back(0);  // no text yet
    words_.push_back(0);  // no creation data
    ++words_[kCountIndex];
  }

  const DLGTEMPLATE* get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  static constexpr std::size_t kCountIndex = 4;

  void put_dword(DWORD value) {
    words_.push_back(LOWORD(value));
    words_.push_back(HIWORD(value));
  }
  void put_text(std::wstring_view text) {
    words_.insert(words_.end(), text.begin(), text.end());
    words_.push_back(0);
  }

  std::vector<WORD> words_;  // vector storage is aligned for any scalar, a DWORD included
};

DialogTemplate layout(const ScriptDialogForm& form) {
  short y = kMargin + kLine + kGap;
  const short entry_y = y;
  if (form.has_entry) y += kEntryHeight + kGap;
  const short buttons_y = y + kGap;
  DialogTemplate dialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kWidth,
                        static_cast<short>(buttons_y + kButtonHeight + kMargin)};
  dialog.add(kStaticClass, kMessageId, SS_LEFT | SS_NOPREFIX, kMargin, kMargin, kInner, kLine);
  if (form.has_entry) {
    dialog.add(kEditClass, kEntryId, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, kMargin, entry_y, kInner, kEntryHeight);
  }
  // The system's order: the answer that goes ahead first, the one that refuses at the far right.
  short x = kWidth - kMargin - kButtonWidth;
  if (form.refuse) {
    dialog.add(kButtonClass, IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, x, buttons_y, kButtonWidth, kButtonHeight);
    x -= kButtonWidth + kGap;
  }
  dialog.add(kButtonClass, IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, x, buttons_y, kButtonWidth, kButtonHeight);
  return dialog;
}

struct DialogState {
  std::wstring title;
  std::wstring message;
  std::wstring entry;
  std::wstring accept;
  std::wstring refuse;
  bool has_entry;
  std::wstring typed;
};

std::wstring text_of(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

RECT rect_in(HWND window, HWND parent) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The height the message needs at the label's width, in pixels.
int needed_height(HWND label, const std::wstring& text) {
  const RECT bounds = rect_in(label, GetParent(label));
  RECT needed{0, 0, bounds.right - bounds.left, 0};
  const HDC dc = GetDC(label);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
            DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  return needed.bottom;
}

// A longer message pushes the entry and the buttons down; the dialog stays centred.
void fit_message(HWND dialog, const std::wstring& message) {
  const HWND label = GetDlgItem(dialog, kMessageId);
  const RECT bounds = rect_in(label, dialog);
  const int extra = needed_height(label, message) - (bounds.bottom - bounds.top);
  if (extra <= 0) return;
  SetWindowPos(label, nullptr, 0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top + extra,
               SWP_NOMOVE | SWP_NOZORDER);
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT place = rect_in(child, dialog);
    if (child != label && place.top >= bounds.bottom) {
      SetWindowPos(child, nullptr, place.left, place.top + extra, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
  }
  RECT outer{};
  GetWindowRect(dialog, &outer);
  SetWindowPos(dialog, nullptr, outer.left, outer.top - extra / 2, outer.right - outer.left,
               outer.bottom - outer.top + extra, SWP_NOZORDER);
}

void open(HWND dialog, const DialogState& state) {
  SetWindowTextW(dialog, state.title.c_str());
  SetDlgItemTextW(dialog, kMessageId, state.message.c_str());
  SetDlgItemTextW(dialog, IDOK, state.accept.c_str());
  SetDlgItemTextW(dialog, IDCANCEL, state.refuse.c_str());
  fit_message(dialog, state.message);
  if (state.has_entry) {
    const HWND entry = GetDlgItem(dialog, kEntryId);
    SetWindowTextW(entry, state.entry.c_str());
    SendMessageW(entry, EM_SETSEL, 0, -1);
  }
}

INT_PTR CALLBACK dialog_procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  try {  // nothing may unwind into the system's dialog manager
    if (message == WM_INITDIALOG) {
      SetWindowLongPtrW(dialog, DWLP_USER, lparam);
      const auto& state = *reinterpret_cast<const DialogState*>(lparam);
      open(dialog, state);
      if (!state.has_entry) return TRUE;  // the default button takes the focus
      SetFocus(GetDlgItem(dialog, kEntryId));
      return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    const WORD command = LOWORD(wparam);
    if (command == IDOK) {
      if (state->has_entry) state->typed = text_of(GetDlgItem(dialog, kEntryId));
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    if (command == IDCANCEL) {  // the refusing button, Escape and the close box alike
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    return FALSE;
  } catch (...) {
    EndDialog(dialog, IDCANCEL);
    return TRUE;
  }
}

ScriptDialogAnswer ask_in_dialog(HWND owner, const ScriptDialogForm& form, std::string_view message,
                                 std::string_view default_text) {
  DialogState state{widen(form.title),
                    widen(message),
                    widen(default_text),
                    widen(form.accept),
                    widen(form.refuse.value_or("")),
                    form.has_entry,
                    {}};
  const DialogTemplate dialog = layout(form);
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.get(), owner, dialog_procedure,
                                                 reinterpret_cast<LPARAM>(&state));
  if (result != IDOK) return {false, {}};
  return {true, narrow(state.typed)};
}

}  // namespace

ScriptDialogAnswer ask_user(HWND owner, const ScriptDialogQuestion& question, std::string_view product_name) {
  const ScriptDialogForm form = script_dialog_form(question.kind, product_name);
  const std::string_view message = script_dialog_text(question.kind, question.message);
  // These two offer the system's own OK and Cancel, which a message box words in the
  // user's language; the others need buttons of their own.
  if (question.kind == ScriptDialogKind::alert || question.kind == ScriptDialogKind::confirm) {
    const UINT buttons = form.refuse ? MB_OKCANCEL : MB_OK;
    const int pressed = MessageBoxW(owner, widen(message).c_str(), widen(form.title).c_str(), buttons);
    return {pressed == IDOK, {}};
  }
  return ask_in_dialog(owner, form, message, question.default_text);
}

}  // namespace quantrel::win
