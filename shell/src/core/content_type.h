#pragma once

#include <string_view>

namespace quantrel {

// Content type for a UI file, chosen by its extension (case-sensitive, like the asset paths).
std::string_view content_type_for(std::string_view path);

}  // namespace quantrel
