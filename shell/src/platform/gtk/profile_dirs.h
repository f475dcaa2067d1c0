#pragma once

#include <filesystem>
#include <optional>
#include <string>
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

// Makes the profile private to its owner and ready before the web view starts; returns
// what the user must be told when it cannot keep the sign-in.
std::optional<std::string> prepare_profile(const ProfileDirs& dirs);

}  // namespace quantrel::gtk
