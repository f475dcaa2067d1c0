#pragma once

#include "core/app_identity.h"

namespace quantrel::gtk {

// Names the program after the application identifier, so the window's class (WM_CLASS,
// the Wayland app id) matches the desktop entry whatever the executable file is called.
// Called after the toolkit starts (which sets a class of its own) and before any window.
void adopt_desktop_identity(const AppIdentity& identity);

}  // namespace quantrel::gtk
