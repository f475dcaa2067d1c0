#pragma once

#include "core/app_context.h"
#include "core/launch_options.h"
#include "core/result.h"

namespace quantrel::platform {

// What a backend owes the program; `gtk/gtk_shell.cc` and `win/win_shell.cc` each define it.
// It opens the context's windows and runs the event loop on the calling thread until the
// last window closes, and while it runs:
//  - one window per configured window, with the app's icon, showing its start page;
//  - the UI served from the embedded assets under the app's own origin (core/asset_answer);
//  - the main frame kept on that origin, new-window links sent to the user's browser
//    (core/navigation_policy), foreign drops refused;
//  - no script-to-native bridge, and every permission but notifications denied;
//  - downloads refused before anything is written;
//  - the page loaded again when its process dies, within core/restart_budget, and a message
//    past it;
//  - the page's alert, confirm and prompt as the app's own dialogs;
//  - one running program per profile, a later start raising its window;
//  - the diagnostic log (core/diagnostic_log), credentials scrubbed.
// The Windows backend opens only the first window and leaves single instance, script dialogs
// and the log to come. A failure comes back as the returned error, and nothing is thrown
// through a toolkit callback. The context must outlive the call.
Status run_shell(const AppContext& context, const LaunchOptions& options);

}  // namespace quantrel::platform
