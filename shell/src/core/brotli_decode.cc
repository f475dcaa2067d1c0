/*
 * Decodes a whole Brotli stream into a buffer sized from the recorded length and rejects output of
 * any other length.
 */
#include "core/brotli_decode.h"

#include <brotli/decode.h>

#include <string>

namespace quantrel {

Result<std::vector<unsigned char>> brotli_decode(std::span<const unsigned char> stream, std::size_t plain_size) {
  // One spare byte tells "longer than recorded" apart from "exactly as recorded".
  std::vector<unsigned char> plain(plain_size + 1);
  std::size_t decoded_size = plain.size();
  const auto outcome = BrotliDecoderDecompress(stream.size(), stream.data(), &decoded_size, plain.data());
  if (outcome != BROTLI_DECODER_RESULT_SUCCESS) {
    return Error{"invalid Brotli stream or larger than recorded"};
  }
  // With plain_size 100, decoding to 90 bytes fails here; decoding to exactly 101 fills the spare
  // byte and also fails here, while anything longer already failed above.
  if (decoded_size != plain_size) {
    return Error{"decoded " + std::to_string(decoded_size) + " bytes, expected " + std::to_string(plain_size)};
  }
  // Drops the spare byte, leaving exactly plain_size bytes.
  plain.pop_back();
  return plain;
}

}  // namespace quantrel
