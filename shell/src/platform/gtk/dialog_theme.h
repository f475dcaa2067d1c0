#pragma once

namespace quantrel::gtk {

// The toolkit's dark variant for the app's native dialogs (About, the notification question,
// the page's prompts), so that none opens as a white box over the dark window, whatever the
// desktop's theme. Needs the display open.
void prefer_dark_dialogs();

}  // namespace quantrel::gtk
