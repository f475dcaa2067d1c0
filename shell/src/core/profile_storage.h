#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quantrel {

// Whether a profile directory can keep what the web view stores in it.
enum class StorageState { usable, cannot_create, read_only };

// Creates the directory if it is missing, leaves it to its owner alone (the bearer token
// is stored below it) and checks that it takes writes.
StorageState prepare_private_directory(const std::filesystem::path& dir);

// What the user must hear at start about the directory that keeps the sign-in; nothing
// when it is usable. Without it the web view accepts the sign-in and silently forgets it.
std::optional<std::string> storage_warning(const std::filesystem::path& dir, StorageState state);

}  // namespace quantrel
