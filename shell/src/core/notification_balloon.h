#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quantrel {

// The page's notifications shown as the window's own notification balloons: one at a time,
// each under a tray icon of its own while it is up.

// Only the app's own page may notify. A sender origin may come with one trailing slash
// ("http://quantrel.localhost/"); anything else must match the app's origin exactly.
[[nodiscard]] bool is_app_notification_origin(std::string_view sender_origin, std::string_view app_origin);

// What a balloon holds, in UTF-16 units without the closing null.
inline constexpr std::size_t kBalloonTitleUnits = 63;
inline constexpr std::size_t kBalloonTextUnits = 255;

struct BalloonText {
  std::u16string title;
  std::u16string text;

  bool operator==(const BalloonText&) const = default;
};

// `text` within `max_units`: a longer one ends in "…" and is cut before, never inside, a
// surrogate pair.
[[nodiscard]] std::u16string cut_to_units(std::u16string_view text, std::size_t max_units);

// A balloon with no text is taken away rather than shown, so a notification without a body
// (the "N new signals" summary) shows its title as the text; with neither there is nothing
// to show.
[[nodiscard]] std::optional<BalloonText> balloon_text(std::u16string_view title, std::u16string_view body);

// Which balloon is up. Each one gets an icon id of its own, and the shell names that id in
// every message about it: a late message about a balloon that has been replaced or closed
// is thereby told apart from one about the balloon on screen.
class BalloonSlot {
 public:
  struct Shown {
    std::uint16_t id;
    // The balloon the new one takes the place of, still up until its icon goes.
    std::optional<std::uint16_t> replaced;
  };

  Shown show();
  // The shell took no balloon for `shown`: the one it was to replace is still up.
  void take_back(const Shown& shown);
  // True once for the balloon on screen, which is then gone; false for any other id.
  bool end(std::uint16_t id);
  // Takes away the balloon on screen, if any, and gives its id.
  std::optional<std::uint16_t> clear();
  [[nodiscard]] std::optional<std::uint16_t> current() const { return current_; }

 private:
  // Never 0: ids start at 1 and wrap past 65535 back to 1.
  std::uint16_t next_ = 1;
  std::optional<std::uint16_t> current_;
};

}  // namespace quantrel
