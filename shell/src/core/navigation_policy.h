#pragma once

#include <string_view>

namespace quantrel {

// Whether an address belongs to the UI itself: its origin (the app's own, or the
// development server in development builds).
bool is_ui_address(std::string_view uri, std::string_view ui_origin);

// What is known about the frame a load goes into. A navigation request does not say which
// frame asks (the chart widget's frame asks through the same channel as the page); the
// response to it does.
enum class FrameScope { main_frame, any_frame };

// Where the web view may go inside itself. The main frame holds the UI and nothing else:
// leaving it would strand the user on a foreign page (no address bar, no way back) that
// could pose as the app. Frames may load web content, such as the chart widget. Anything
// else, file:// from a dropped file above all, stays out of every frame.
bool may_load(std::string_view uri, FrameScope scope, std::string_view ui_origin);

// Links that want a new window: only web addresses, and they go to the user's browser.
bool opens_in_browser(std::string_view uri);

}  // namespace quantrel
