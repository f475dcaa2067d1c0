#pragma once

#include <optional>
#include <string>

namespace quantrel::gtk {

// The OpenGL renderer that the default display offers ("llvmpipe (…)", "Mesa Intel(R) …"),
// or nullopt when no GL context can be made there.
std::optional<std::string> gl_renderer();

}  // namespace quantrel::gtk
