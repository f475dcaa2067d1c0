/*
 * Test helpers: brotli_of compresses text into a valid Brotli stream for hand-made asset tables,
 * and text_of views bytes as text for comparisons.
 */
#pragma once

#include <brotli/encode.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quantrel::testing {

// A valid Brotli stream of text, for hand-made asset tables.
inline std::vector<unsigned char> brotli_of(std::string_view text) {
  // The buffer is sized from the encoder's worst-case bound; the call sets size to the bytes
  // written, which then trims the vector.
  std::vector<unsigned char> packed(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  std::size_t size = packed.size();
  BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, text.size(),
                        reinterpret_cast<const std::uint8_t*>(text.data()), &size, packed.data());
  packed.resize(size);
  return packed;
}

inline std::string_view text_of(std::span<const unsigned char> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace quantrel::testing
