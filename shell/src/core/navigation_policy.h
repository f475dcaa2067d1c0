#pragma once

#include <string_view>

namespace quantrel {

// Whether an address belongs to the UI itself: its origin (the app's own, or the
// development server in development builds).
bool is_ui_address(std::string_view uri, std::string_view ui_origin);

// Where the web view may go inside itself. The UI's own origin (and the development server
// in development builds) always; web content too, because frames such as the chart widget
// ask through the same channel and the toolkit does not say which frame is navigating.
// Everything else, file:// from a dropped file above all, stays out.
bool may_navigate_in_view(std::string_view uri, std::string_view app_origin);

// Links that want a new window: only web addresses, and they go to the user's browser.
bool opens_in_browser(std::string_view uri);

}  // namespace quantrel
