#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quantrel::testing {

using Bytes = std::vector<std::uint8_t>;

// Bounds-checked reads of little- and big-endian fields; a read past the
// end throws, so a truncated file fails the test instead of reading junk.
class ByteReader {
 public:
  explicit ByteReader(const Bytes& bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }

  std::uint8_t u8(std::size_t at) const { return bytes_[check(at, 1)]; }

  std::uint16_t u16_le(std::size_t at) const {
    check(at, 2);
    return static_cast<std::uint16_t>(bytes_[at] | bytes_[at + 1] << 8);
  }

  std::uint32_t u32_le(std::size_t at) const { return u16_le(at) | static_cast<std::uint32_t>(u16_le(at + 2)) << 16; }

  std::uint32_t u32_be(std::size_t at) const {
    check(at, 4);
    return static_cast<std::uint32_t>(bytes_[at]) << 24 | static_cast<std::uint32_t>(bytes_[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes_[at + 2]) << 8 | bytes_[at + 3];
  }

  Bytes slice(std::size_t at, std::size_t length) const {
    check(at, length);
    return Bytes(bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(at + length));
  }

  // A NUL-terminated UTF-16LE string starting at `at`; `end` receives the
  // offset just past its terminator.
  std::u16string utf16z(std::size_t at, std::size_t& end) const {
    std::u16string text;
    for (std::uint16_t unit = u16_le(at); unit != 0; unit = u16_le(at)) {
      text.push_back(static_cast<char16_t>(unit));
      at += 2;
    }
    end = at + 2;
    return text;
  }

 private:
  std::size_t check(std::size_t at, std::size_t length) const {
    if (at > bytes_.size() || length > bytes_.size() - at) {
      throw std::out_of_range("read past the end of the data at offset " + std::to_string(at));
    }
    return at;
  }

  const Bytes& bytes_;
};

inline std::size_t align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

// For messages and comparisons of resource texts, which are all ASCII here;
// anything else becomes '?'.
inline std::string ascii(const std::u16string& text) {
  std::string out;
  for (char16_t unit : text) {
    out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  }
  return out;
}

Bytes read_file(const std::string& path);

}  // namespace quantrel::testing
