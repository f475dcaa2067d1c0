#pragma once

#include <gtk/gtk.h>

#include <string_view>

namespace quantrel::gtk {

// Title of the notice, distinct from the main window's so both can be told apart.
inline constexpr std::string_view kStorageNoticeTitle = "Quantrel: sign-in not kept";

// Tells the user, over the window and on stderr, that the profile cannot keep data.
// The app stays usable, so the notice does not block the window.
void show_storage_notice(GtkWidget* window, std::string_view message);

}  // namespace quantrel::gtk
