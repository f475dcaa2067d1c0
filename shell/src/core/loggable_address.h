#pragma once

#include <string>
#include <string_view>

namespace quantrel {

// An address as the log may hold it: scheme, host and path only. A user name or password
// before the host, the query and the fragment can all carry secrets, and a data: address
// carries the content itself, so they are left out.
//   "https://user:pw@host:8443/a/b?token=x#f" -> "https://host:8443/a/b"
//   "blob:quantrel://localhost/5f0c…"         -> "blob:quantrel://localhost/5f0c…"
//   "data:text/plain;base64,…"                -> "data:"
std::string loggable_address(std::string_view uri);

}  // namespace quantrel
