#pragma once

#include <string>
#include <string_view>

namespace quantrel {

// The line with bearer tokens, JSON web tokens and the values of password, token, key and
// secret fields replaced by "[hidden]". One pass over the line, so a page that logs a
// megabyte costs a megabyte of work, not its square.
std::string scrub_secrets(std::string_view line);

}  // namespace quantrel
