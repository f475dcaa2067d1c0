/*
 * Prepares the profile directory and turns its state into a start-up warning.
 * prepare_private_directory creates the directory, sets owner-only permissions and proves it
 * writable by writing and deleting a probe file; storage_warning maps each failure state to a
 * message for the user.
 */
#include "core/profile_storage.h"

#include <fstream>
#include <system_error>

namespace quantrel {

namespace {

constexpr const char* kProbeName = ".quantrel-write-check";

bool takes_writes(const std::filesystem::path& dir) {
  const auto probe = dir / kProbeName;
  bool written = false;
  {
    std::ofstream out{probe, std::ios::binary | std::ios::trunc};
    out << 'x';
    out.flush();
    // True only if the byte got through the flush; a full disk or read-only mount makes it false.
    written = static_cast<bool>(out);
  }
  std::error_code ec;
  // The probe is removed whether or not the write worked, and a failed removal is ignored.
  std::filesystem::remove(probe, ec);
  return written;
}

}  // namespace

StorageState prepare_private_directory(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // An existing path that is not a directory counts as cannot_create.
  if (ec || !std::filesystem::is_directory(dir, ec)) return StorageState::cannot_create;
  // Tightens a directory left open by an earlier version; a refusal shows in the write check.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
  return takes_writes(dir) ? StorageState::usable : StorageState::read_only;
}

std::optional<std::string> storage_warning(const std::filesystem::path& dir, StorageState state) {
  constexpr const char* kConsequence =
      " Quantrel still works, but your sign-in will not be remembered: you will have to sign in again at every start.";
  switch (state) {
    case StorageState::usable:
      return std::nullopt;
    case StorageState::cannot_create:
      return "Quantrel cannot create its data folder " + dir.string() + "." + kConsequence;
    case StorageState::read_only:
      return "Quantrel cannot write to its data folder " + dir.string() + "." + kConsequence;
  }
  // Reached only by a value outside the enum.
  return std::nullopt;
}

}  // namespace quantrel
