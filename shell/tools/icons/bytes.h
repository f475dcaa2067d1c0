/*
 * Declares the byte buffer type and the little- and big-endian integer appenders that the encoders
 * write with.
 */
#pragma once

#include <cstdint>
#include <vector>

namespace quantrel::icons {

using Bytes = std::vector<std::uint8_t>;

void append_u16_le(Bytes& out, std::uint16_t value);
void append_u32_le(Bytes& out, std::uint32_t value);
void append_u32_be(Bytes& out, std::uint32_t value);

}  // namespace quantrel::icons
