#pragma once

#include <string>
#include <string_view>

namespace quantrel {

// The name under which the first start on a profile listens for later starts: an
// abstract UNIX socket name (without its leading NUL), the same for the same profile
// directory and distinct for another, short enough for any socket address.
std::string instance_address(std::string_view app_identifier, std::string_view profile_dir);

// The one message a later start may send. Anything else is ignored: the channel
// carries no commands and no addresses.
inline constexpr std::string_view kRaiseRequest = "raise\n";

}  // namespace quantrel
