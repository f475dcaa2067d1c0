/*
 * Checks the two helpers behind page script dialogs. script_dialog_form gives each dialog kind its
 * title, whether it has a text entry and its button labels. script_dialog_text passes the page's
 * words through unchanged, except for the leave-page kind, which shows its own fixed question.
 */
#include "core/script_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "core/app_identity.h"

namespace quantrel {
namespace {

struct FormCase {
  ScriptDialogKind kind;
  bool has_entry;
  std::string_view accept;
  std::optional<std::string_view> refuse;
};

TEST(ScriptDialogForm, EachKindIsTitledWithTheProductAndOffersItsAnswers) {
  // Alert alone has no refuse button and prompt alone has an entry; leave_page names its buttons
  // Leave and Stay instead of OK and Cancel.
  const FormCase cases[] = {
      {ScriptDialogKind::alert, false, "OK", std::nullopt},
      {ScriptDialogKind::confirm, false, "OK", "Cancel"},
      {ScriptDialogKind::prompt, true, "OK", "Cancel"},
      {ScriptDialogKind::leave_page, false, "Leave", "Stay"},
  };
  for (const FormCase& expected : cases) {
    // The title must come out as the product name taken from kAppIdentity, checked below as the
    // literal Quantrel.
    const ScriptDialogForm form = script_dialog_form(expected.kind, kAppIdentity.product_name);
    // The kind's number labels any failure, since all four kinds share one loop.
    SCOPED_TRACE(static_cast<int>(expected.kind));
    EXPECT_EQ(form.title, "Quantrel");
    EXPECT_EQ(form.has_entry, expected.has_entry);
    EXPECT_EQ(form.accept, expected.accept);
    EXPECT_EQ(form.refuse, expected.refuse);
  }
}

TEST(ScriptDialogText, ThePageSpeaksExceptBeforeLeavingWhereTheAppAsks) {
  for (const ScriptDialogKind kind : {ScriptDialogKind::alert, ScriptDialogKind::confirm, ScriptDialogKind::prompt}) {
    EXPECT_EQ(script_dialog_text(kind, "Close price for BTC/USDT?"), "Close price for BTC/USDT?");
    EXPECT_EQ(script_dialog_text(kind, ""), "");
  }
  // Empty and non-empty page words give the same fixed text, so the page's own message is never
  // shown before leaving.
  for (const std::string_view page_words : {"", "Unsaved trades!"}) {
    EXPECT_EQ(script_dialog_text(ScriptDialogKind::leave_page, page_words),
              "Leave this page? Changes you made may not be saved.");
  }
}

}  // namespace
}  // namespace quantrel
