/*
 * Loads a whole file into memory as raw bytes, and throws runtime_error naming the path when it
 * cannot be opened.
 */
#include "byte_reader.h"

#include <fstream>
#include <iterator>

namespace quantrel::testing {

Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error("cannot open " + path);
  }
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace quantrel::testing
