/*
 * Shapes page notifications into balloon text and tracks which balloon id is on screen.
 * balloon_text trims title and body to the balloon limits through cut_to_units; BalloonSlot hands
 * out ids from show, which records the balloon being replaced so take_back can restore it when the
 * shell declines.
 */
#include "core/notification_balloon.h"

#include <limits>
#include <utility>

namespace quantrel {

namespace {

constexpr char16_t kEllipsis = u'\u2026';

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

bool is_blank(std::u16string_view text) { return text.find_first_not_of(u" \t\r\n") == std::u16string_view::npos; }

}  // namespace

bool is_app_notification_origin(std::string_view sender_origin, std::string_view app_origin) {
  if (app_origin.empty()) return false;
  if (sender_origin.ends_with('/')) sender_origin.remove_suffix(1);
  return sender_origin == app_origin;
}

std::u16string cut_to_units(std::u16string_view text, std::size_t max_units) {
  if (text.size() <= max_units) return std::u16string{text};
  if (max_units == 0) return {};
  std::size_t kept = max_units - 1;  // room for the ellipsis
  // If the last kept unit opens a surrogate pair it goes too: with a limit of 4 and a pair at
  // units 2 and 3, two units and the ellipsis remain.
  if (kept > 0 && is_high_surrogate(text[kept - 1])) --kept;
  std::u16string cut{text.substr(0, kept)};
  cut += kEllipsis;
  return cut;
}

std::optional<BalloonText> balloon_text(std::u16string_view title, std::u16string_view body) {
  if (!is_blank(body)) {
    return BalloonText{.title = cut_to_units(title, kBalloonTitleUnits), .text = cut_to_units(body, kBalloonTextUnits)};
  }
  if (is_blank(title)) return std::nullopt;
  return BalloonText{.title = {}, .text = cut_to_units(title, kBalloonTextUnits)};
}

BalloonSlot::Shown BalloonSlot::show() {
  const Shown shown{.id = next_, .replaced = current_};
  current_ = next_;
  // Wraps from 65535 to 1, skipping 0.
  next_ = next_ == std::numeric_limits<std::uint16_t>::max() ? 1 : static_cast<std::uint16_t>(next_ + 1);
  return shown;
}

void BalloonSlot::take_back(const Shown& shown) {
  // The old balloon comes back only if no later show has replaced this one meanwhile.
  if (current_ == shown.id) current_ = shown.replaced;
}

bool BalloonSlot::end(std::uint16_t id) {
  // A stale id, such as one already replaced, leaves the balloon on screen alone.
  if (current_ != id) return false;
  current_.reset();
  return true;
}

std::optional<std::uint16_t> BalloonSlot::clear() { return std::exchange(current_, std::nullopt); }

}  // namespace quantrel
