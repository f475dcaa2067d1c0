// The app's own answers to the page's script dialogs, opened in this process and driven
// from a second thread as a user would: read what the dialog shows, type, press a button.
#include "platform/win/script_dialog_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "child_process.h"
#include "core/app_identity.h"
#include "platform/win/wide_text.h"

namespace quantrel::testing {
namespace {

// Waits for hangs, not for speed.
constexpr int kPatienceMs = 60'000;
constexpr int kPollMs = 50;

// What the user thread found in the dialog. The defaults (opened false, both layout flags true)
// stand when no dialog appeared or a check did not apply, so only a measured failure flips a
// layout flag.
struct Seen {
  bool opened = false;
  HWND owner = nullptr;
  std::wstring title;
  std::wstring message;
  std::wstring accept;  // our own dialogs only: a message box's buttons are the system's
  std::wstring refuse;
  std::optional<std::wstring> entry;
  bool message_fits = true;       // every line of the message has room
  bool laid_out_in_order = true;  // message above entry above buttons, nothing overlapping
};

// One dialog to ask and how to answer it. `press` is the control id whose click is posted (IDOK or
// IDCANCEL), and `accepted` and `text` are what ask_user must return for that answer.
struct Case {
  const char* name;
  ScriptDialogKind kind;
  const char* message;
  const char* default_text;
  const wchar_t* typed;  // put into the entry, if any, before pressing
  int press;
  bool accepted;
  const char* text;
};

// Lets gtest print the case by its name instead of the struct's raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Returns the first visible window of the thread that has the standard dialog class "#32770", or
// null. The callback writes it through the LPARAM pointer and returns FALSE to stop the
// enumeration. Hidden windows are skipped, so a dialog is found only once it is shown.
HWND dialog_of_thread(DWORD thread) {
  HWND found = nullptr;
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM out) -> BOOL {
        if (!IsWindowVisible(window) || class_name(window) != L"#32770") return TRUE;
        *reinterpret_cast<HWND*>(out) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// Height of one text line in the label's font. It selects the font the label reports through
// WM_GETFONT into the label's DC and reads the metrics, then puts back the previous object and
// releases the DC.
int line_height(HWND label) {
  const HDC dc = GetDC(label);
  const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  return metrics.tmHeight;
}

// Screen rectangle of a window; comparing the rectangles of siblings in one dialog gives their
// vertical order.
RECT rect_of(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Reads the dialog, answers it, and reports what it saw; gives up once the asking ended
// without one.
Seen answer(DWORD thread, const Case& c, const std::atomic<bool>& ended) {
  Seen seen;
  HWND dialog = nullptr;
  // Polls every 50 ms for up to 60 s. It stops early once `ended` is set after ask_user returns,
  // so a call that never showed a dialog does not hold the test for the full wait.
  for (int waited = 0; dialog == nullptr && !ended && waited < kPatienceMs; waited += kPollMs) {
    Sleep(kPollMs);
    dialog = dialog_of_thread(thread);
  }
  if (dialog == nullptr) return seen;
  seen.opened = true;
  // The owner shows whether the dialog is modal over the test's window.
  seen.owner = GetWindow(dialog, GW_OWNER);
  seen.title = window_text(dialog);
  HWND label = nullptr;
  // Walks the children in z order. Every Static with text is appended to the message and the last
  // one is kept as the label, so a Static without text is skipped.
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (class_name(child) == L"Static" && !window_text(child).empty()) {
      seen.message += window_text(child);
      label = child;
    }
  }
  if (label != nullptr) {
    RECT client{};
    GetClientRect(label, &client);
    // Lines are counted from newlines. kClosePrice has two, so it makes three lines, and the
    // label's client height must be at least three line heights.
    const auto lines = std::count(seen.message.begin(), seen.message.end(), L'\n') + 1;
    seen.message_fits = client.bottom >= lines * line_height(label);
  }
  const HWND ok = GetDlgItem(dialog, IDOK);
  const HWND cancel = GetDlgItem(dialog, IDCANCEL);
  // Only prompt and leave_page are the app's own dialogs. Alert and confirm are message boxes
  // whose button captions come from the system, so their captions are left unread.
  const bool own = c.kind == ScriptDialogKind::prompt || c.kind == ScriptDialogKind::leave_page;
  if (own) {
    seen.accept = window_text(ok);
    seen.refuse = cancel == nullptr ? L"" : window_text(cancel);
  }
  // Only a prompt has an entry. Its order check needs the label to end above the entry and the
  // entry to end above OK. The typed text is set before the click so ask_user reads it back.
  if (const HWND entry = FindWindowExW(dialog, nullptr, L"Edit", nullptr); entry != nullptr) {
    seen.entry = window_text(entry);
    if (label != nullptr) seen.laid_out_in_order = rect_of(label).bottom <= rect_of(entry).top;
    seen.laid_out_in_order = seen.laid_out_in_order && rect_of(entry).bottom <= rect_of(ok).top;
    if (c.typed != nullptr) SetWindowTextW(entry, c.typed);
  } else if (own && label != nullptr) {
    seen.laid_out_in_order = rect_of(label).bottom <= rect_of(ok).top;
  }
  const HWND button = GetDlgItem(dialog, c.press);
  // Posted so this thread does not wait on the dialog's thread. The modal loop there takes it as a
  // click, with the button's handle in LPARAM as a real click carries.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(c.press, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  return seen;
}

class ScriptDialogBox : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // A plain visible Static window stands in for the main window as the dialog's owner.
    owner_ = CreateWindowExW(0, L"Static", L"Quantrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 800, 600, nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner_, nullptr);
    // A main window destroyed by an earlier test posted WM_QUIT, which would end a modal
    // loop at once.
    MSG quit{};
    // Only WM_QUIT is removed; other queued messages stay.
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  void TearDown() override { DestroyWindow(owner_); }

  HWND owner_ = nullptr;
};

// The user thread polls while ask_user blocks this thread in its modal loop. `ended` is set and
// the thread is joined before any check, so `seen` is complete and no longer being written when it
// is read.
TEST_P(ScriptDialogBox, AsksAsTheAppOverItsWindowAndReturnsTheAnswer) {
  const Case& c = GetParam();
  Seen seen;
  std::atomic<bool> ended{false};
  // Takes this thread's id before starting, because the dialog is created on the thread that calls
  // ask_user.
  std::thread user{[&seen, &c, &ended, thread = GetCurrentThreadId()] { seen = answer(thread, c, ended); }};
  const win::ScriptDialogAnswer got =
      win::ask_user(owner_, {c.kind, c.message, c.default_text}, kAppIdentity.product_name);
  ended = true;
  user.join();

  ASSERT_TRUE(seen.opened) << "no dialog appeared";
  EXPECT_EQ(seen.owner, owner_) << "not modal over the window";
  EXPECT_EQ(seen.title, L"Quantrel");
  EXPECT_EQ(got.accepted, c.accepted);
  EXPECT_EQ(got.text, c.text);
  EXPECT_TRUE(seen.message_fits);
  EXPECT_TRUE(seen.laid_out_in_order);
  switch (c.kind) {
    case ScriptDialogKind::alert:
    case ScriptDialogKind::confirm:
      EXPECT_EQ(seen.message, win::widen(c.message));
      EXPECT_FALSE(seen.entry.has_value());
      break;
    case ScriptDialogKind::prompt:
      EXPECT_EQ(seen.message, win::widen(c.message));
      EXPECT_EQ(seen.entry, win::widen(c.default_text)) << "the entry holds what the page offered";
      EXPECT_EQ(seen.accept, L"OK");
      EXPECT_EQ(seen.refuse, L"Cancel");
      break;
    case ScriptDialogKind::leave_page:
      // leave_page shows a fixed text whatever message the page passes; the cases pass an empty
      // one.
      EXPECT_EQ(seen.message, L"Leave this page? Changes you made may not be saved.");
      EXPECT_FALSE(seen.entry.has_value());
      EXPECT_EQ(seen.accept, L"Leave");
      EXPECT_EQ(seen.refuse, L"Stay");
      break;
  }
}

// The prompt's message is the one the paper trading page asks, over several lines, and its
// answer goes beyond ASCII both ways.
constexpr char kClosePrice[] = "Close price for BTC/USDT\nEntry 65000.5\nLeave empty for the market price";

// PromptTyped's default has a euro sign as UTF-8, the typed text is UTF-16 and the expected answer
// is UTF-8 again, so conversion is checked both ways. PromptCancel types "1" yet expects an empty
// text, so a refused prompt drops the entry.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ScriptDialogBox,
    ::testing::Values(
        Case{"AlertOk", ScriptDialogKind::alert, "Not a price: abc", "", nullptr, IDOK, true, ""},
        Case{"ConfirmOk", ScriptDialogKind::confirm, "Close the trade?", "", nullptr, IDOK, true, ""},
        Case{"ConfirmCancel", ScriptDialogKind::confirm, "Close the trade?", "", nullptr, IDCANCEL, false, ""},
        Case{"PromptTyped", ScriptDialogKind::prompt, kClosePrice, "65000.5 \xE2\x82\xAC", L"64 999,75 \u20AC", IDOK,
             true, "64 999,75 \xE2\x82\xAC"},
        Case{"PromptUntouched", ScriptDialogKind::prompt, kClosePrice, "65000.5", nullptr, IDOK, true, "65000.5"},
        Case{"PromptCancel", ScriptDialogKind::prompt, kClosePrice, "65000.5", L"1", IDCANCEL, false, ""},
        Case{"LeavePageStay", ScriptDialogKind::leave_page, "", "", nullptr, IDCANCEL, false, ""},
        Case{"LeavePageLeave", ScriptDialogKind::leave_page, "", "", nullptr, IDOK, true, ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace quantrel::testing
