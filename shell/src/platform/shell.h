#pragma once

#include "core/app_context.h"
#include "core/launch_options.h"
#include "core/result.h"

namespace quantrel::platform {

// Opens the context's windows and runs the event loop on the calling thread until the
// last window closes. The context must outlive the call.
Status run_shell(const AppContext& context, const LaunchOptions& options);

}  // namespace quantrel::platform
