#pragma once

#include "core/startup.h"

namespace quantrel::probe {

// Test builds only: QUANTREL_PROBE_FAULT=thread|context|run breaks that start-up step,
// so each failure path can be observed from outside the process.
void apply_fault_switch(Startup& startup);

}  // namespace quantrel::probe
