/*
 * Gathers what the render policy needs without loading a GL driver: whether /dev/dri holds a
 * render node, and the raw LIBGL_ALWAYS_SOFTWARE value when it is set.
 */
#include "platform/gtk/graphics_facts.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quantrel::gtk {

namespace {

bool has_render_node() {
  std::error_code error;
  // A missing or unreadable /dev/dri sets error and ends the loop, so the answer is simply false.
  for (std::filesystem::directory_iterator it{"/dev/dri", error}, end; !error && it != end; it.increment(error)) {
    if (it->path().filename().string().starts_with("renderD")) return true;
  }
  return false;
}

}  // namespace

GraphicsFacts graphics_facts() {
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  return GraphicsFacts{
      .render_node = has_render_node(),
      .always_software = software != nullptr ? std::optional<std::string_view>{software} : std::nullopt};
}

}  // namespace quantrel::gtk
