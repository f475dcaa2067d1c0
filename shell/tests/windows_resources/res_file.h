#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "byte_reader.h"

namespace quantrel::testing {

// A type or name of a compiled resource: an ordinal or a string.
struct ResourceId {
  bool is_ordinal = true;
  std::uint16_t ordinal = 0;
  std::u16string name;

  bool operator==(std::uint16_t other) const { return is_ordinal && ordinal == other; }
};

struct Resource {
  ResourceId type;
  ResourceId name;
  Bytes data;
};

inline constexpr std::uint16_t kRtIcon = 3;
inline constexpr std::uint16_t kRtGroupIcon = 14;
inline constexpr std::uint16_t kRtVersion = 16;
inline constexpr std::uint16_t kRtManifest = 24;

// The resources of a 32-bit .res file, without its leading empty entry.
// Throws on a malformed file.
std::vector<Resource> parse_res_file(const Bytes& file);

// The one resource with this type and ordinal name; throws if there is
// none or more than one.
const Resource& find_resource(const std::vector<Resource>& resources, std::uint16_t type, std::uint16_t name);

}  // namespace quantrel::testing
