/*
 * Derives a per-profile instance name from the app identifier and a 64-bit FNV-1a hash of the
 * profile directory, printed as sixteen hex digits.
 */
#include "core/instance_address.h"

#include <cstdint>
#include <cstdio>

namespace quantrel {

namespace {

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

std::string instance_address(std::string_view app_identifier, std::string_view profile_dir) {
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv1a(profile_dir)));
  // The identifier is cut to 64 bytes, so the name is at most 64 + 10 + 16 = 90 bytes however long
  // the identifier is.
  return std::string{app_identifier.substr(0, 64)} + "/instance/" + hash;
}

}  // namespace quantrel
