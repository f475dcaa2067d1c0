#pragma once

#include "core/render_policy.h"

namespace quantrel::gtk {

// Read from /dev/dri and the environment; loads no GL driver.
GraphicsFacts graphics_facts();

}  // namespace quantrel::gtk
