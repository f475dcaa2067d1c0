#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quantrel {

// What the file system says about a folder (from lstat, so a link is not a folder).
struct FolderFacts {
  bool is_folder = false;
  std::uint32_t owner = 0;
  std::uint32_t permissions = 0;  // the mode's permission bits, such as 0700
};

// Why `folder` cannot hold the socket through which a later start reaches the first one,
// or nothing when it can. It must be an absolute path to a real folder of `user`'s that no
// one else may enter: any other user who could create a file there could answer in our
// place, and a later start would take their answer for ours.
std::optional<std::string> socket_folder_problem(std::string_view folder, const std::optional<FolderFacts>& facts,
                                                 std::uint32_t user);

// The socket for the profile in `folder`: the same for the same profile, distinct for
// another (several profiles may share the user's runtime folder), or nothing when the path
// would not fit a socket address.
std::optional<std::string> instance_socket_path(std::string_view folder, std::string_view app_identifier,
                                                std::string_view profile_dir);

// A socket address holds 108 bytes, the terminating NUL among them.
inline constexpr std::size_t kMaxSocketPathBytes = 107;

// The one message a later start may send. Anything else is ignored: the channel
// carries no commands and no addresses.
inline constexpr std::string_view kRaiseRequest = "raise\n";

}  // namespace quantrel
