#include "platform/gtk/profile_dirs.h"

#include <glib.h>
#include <sys/stat.h>

#include "core/profile_storage.h"

namespace quantrel::gtk {

ProfileDirs profile_dirs_for(std::string_view app_identifier) {
  const std::filesystem::path data_root{g_get_user_data_dir()};
  const std::filesystem::path cache_root{g_get_user_cache_dir()};
  const std::filesystem::path state_root{g_get_user_state_dir()};
  return ProfileDirs{
      .data = data_root / app_identifier, .cache = cache_root / app_identifier, .state = state_root / app_identifier};
}

std::optional<std::string> prepare_profile(const ProfileDirs& dirs) {
  // The web view's processes inherit this: the files that hold local storage, and with it
  // the bearer token, are created readable by their owner only.
  umask(S_IRWXG | S_IRWXO);
  // A cache that cannot be kept only costs speed, so it is not worth a word to the user.
  prepare_private_directory(dirs.cache);
  return storage_warning(dirs.data, prepare_private_directory(dirs.data));
}

}  // namespace quantrel::gtk
