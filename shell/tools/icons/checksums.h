#pragma once

#include <cstddef>
#include <cstdint>

namespace quantrel::icons {

// CRC-32 as used by PNG chunks (reflected polynomial 0xEDB88320).
// Pass the previous result as `crc` to continue over several pieces.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size,
                    std::uint32_t crc = 0);

// Adler-32 as closing a zlib stream.
std::uint32_t adler32(const std::uint8_t* data, std::size_t size);

}  // namespace quantrel::icons
