/*
 * Appends integers to a byte vector in a fixed byte order: low byte first for the _le forms, high
 * byte first for append_u32_be.
 */
#include "bytes.h"

namespace quantrel::icons {

void append_u16_le(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void append_u32_le(Bytes& out, std::uint32_t value) {
  // The low half goes first, so 0x12345678 is written as 78 56 34 12.
  append_u16_le(out, static_cast<std::uint16_t>(value));
  append_u16_le(out, static_cast<std::uint16_t>(value >> 16));
}

void append_u32_be(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

}  // namespace quantrel::icons
