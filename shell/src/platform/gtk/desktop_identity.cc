#include "platform/gtk/desktop_identity.h"

#include <gtk/gtk.h>

#include <string>

namespace quantrel::gtk {

void adopt_desktop_identity(const AppIdentity& identity) {
  const std::string id{identity.identifier};
  g_set_prgname(id.c_str());
  g_set_application_name(std::string{identity.product_name}.c_str());
  // GDK would otherwise capitalise the first letter for the class part.
  gdk_set_program_class(id.c_str());
}

}  // namespace quantrel::gtk
