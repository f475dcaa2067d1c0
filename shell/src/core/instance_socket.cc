/*
 * Checks a runtime folder before a socket goes into it and builds the per-profile socket path
 * there. socket_folder_problem takes folder facts the caller gathered and reports the first failed
 * condition as a phrase; instance_socket_path appends "<app>.<16 hex digits>.sock", hashing the
 * profile directory with FNV-1a.
 */
#include "core/instance_socket.h"

#include <cstdio>

namespace quantrel {

namespace {

// Readable, writable or searchable by the group or by others.
constexpr std::uint32_t kOpenToOthers = 077;

// FNV-1a: stable across builds and versions, unlike std::hash.
std::uint64_t fnv1a(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

}  // namespace

std::optional<std::string> socket_folder_problem(std::string_view folder, const std::optional<FolderFacts>& facts,
                                                 std::uint32_t user) {
  if (folder.empty()) return "is not set";
  if (!folder.starts_with('/')) return "is not an absolute path";
  if (!facts) return "does not exist";
  if (!facts->is_folder) return "is not a folder";
  if (facts->owner != user) return "belongs to another user";
  // Any group or other bit fails: 0700 passes, 0750 and 0701 do not.
  if ((facts->permissions & kOpenToOthers) != 0) return "is open to other users";
  return std::nullopt;
}

std::optional<std::string> instance_socket_path(std::string_view folder, std::string_view app_identifier,
                                                std::string_view profile_dir) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(profile_dir)));
  std::string path{folder};
  // A slash is added only when missing, so "/run/user/1000" and "/run/user/1000/" give the same
  // path.
  if (!path.ends_with('/')) path += '/';
  path += std::string{app_identifier} + '.' + hash + ".sock";
  // The identifier is not cut here, so a long identifier or folder yields nothing rather than a
  // truncated path.
  if (path.size() > kMaxSocketPathBytes) return std::nullopt;
  return path;
}

}  // namespace quantrel
