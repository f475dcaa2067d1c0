#include "platform/gtk/profile_dirs.h"

#include <glib.h>

namespace quantrel::gtk {

ProfileDirs profile_dirs_for(std::string_view app_identifier) {
  const std::filesystem::path data_root{g_get_user_data_dir()};
  const std::filesystem::path cache_root{g_get_user_cache_dir()};
  const std::filesystem::path state_root{g_get_user_state_dir()};
  return ProfileDirs{
      .data = data_root / app_identifier, .cache = cache_root / app_identifier, .state = state_root / app_identifier};
}

}  // namespace quantrel::gtk
