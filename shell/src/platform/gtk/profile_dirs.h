#pragma once

#include <filesystem>
#include <string_view>

namespace quantrel::gtk {

// Where the web view keeps its persistent profile, keyed by the application identifier.
struct ProfileDirs {
  std::filesystem::path data;   // local storage, IndexedDB, our notification decisions
  std::filesystem::path cache;  // disposable caches
  std::filesystem::path state;  // the diagnostic log

  [[nodiscard]] std::filesystem::path notification_decisions() const { return data / "notification-permission"; }
  [[nodiscard]] std::filesystem::path log_file() const { return state / "quantrel.log"; }
};

ProfileDirs profile_dirs_for(std::string_view app_identifier);

}  // namespace quantrel::gtk
