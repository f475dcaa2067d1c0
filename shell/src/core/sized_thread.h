#pragma once

#include <cstddef>
#include <functional>

#include "core/result.h"

namespace quantrel {

// Runs job on a new thread with exactly this stack size and waits for it to end.
// The job must not throw; an error means the thread could not be created.
Status run_on_sized_thread(std::size_t stack_bytes, const std::function<void()>& job);

}  // namespace quantrel
