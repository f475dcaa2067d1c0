#pragma once

#include "core/startup.h"

namespace quantrel::probe {

// Test builds only: QUANTREL_PROBE_FAULT=thread|context|run breaks that start-up step, so
// each failure path can be observed from outside the process, and QUANTREL_PROBE_PAGE=<file>
// puts the page in that file in place of the UI, to see how the window treats a hostile one.
void apply_fault_switch(Startup& startup);

}  // namespace quantrel::probe
