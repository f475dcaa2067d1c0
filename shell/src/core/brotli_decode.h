#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/result.h"

namespace quantrel {

// Decodes one complete Brotli stream that must expand to exactly plain_size bytes.
Result<std::vector<unsigned char>> brotli_decode(std::span<const unsigned char> stream, std::size_t plain_size);

}  // namespace quantrel
