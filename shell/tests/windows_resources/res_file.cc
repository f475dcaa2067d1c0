/*
 * Splits a 32-bit .res file into its resources and finds one of them by ordinal type and name.
 * parse_res_file walks the entries in sequence, each starting on a 4-byte boundary. For each it
 * reads the type and name as an ordinal or a UTF-16 string, checks the declared header size
 * against those fields, and slices out the data. The leading empty entry is checked and dropped.
 * find_resource scans the result and throws unless exactly one entry matches.
 */
#include "res_file.h"

#include <stdexcept>

namespace quantrel::testing {
namespace {

constexpr std::uint16_t kOrdinalMarker = 0xFFFF;

// An id is either 0xFFFF followed by the ordinal (4 bytes) or a NUL-terminated UTF-16 name. `at`
// moves past it either way.
ResourceId read_id(const ByteReader& reader, std::size_t& at) {
  ResourceId id;
  if (reader.u16_le(at) == kOrdinalMarker) {
    id.ordinal = reader.u16_le(at + 2);
    at += 4;
  } else {
    id.is_ordinal = false;
    id.name = reader.utf16z(at, at);
  }
  return id;
}

}  // namespace

std::vector<Resource> parse_res_file(const Bytes& file) {
  const ByteReader reader(file);
  std::vector<Resource> resources;
  std::size_t at = 0;
  bool first = true;
  while (at < reader.size()) {
    const std::uint32_t data_size = reader.u32_le(at);
    const std::uint32_t header_size = reader.u32_le(at + 4);
    std::size_t field = at + 8;
    Resource resource;
    resource.type = read_id(reader, field);
    resource.name = read_id(reader, field);
    // DataVersion, MemoryFlags, LanguageId, Version and Characteristics.
    if (align4(field) + 16 != at + header_size) {
      throw std::runtime_error("resource header size does not match its fields");
    }
    resource.data = reader.slice(at + header_size, data_size);
    // The next entry starts at the first 4-byte boundary after this entry's data.
    at = align4(at + header_size + data_size);

    // 32-bit .res files open with an empty entry that marks the format.
    if (first) {
      if (data_size != 0 || !(resource.type == 0) || !(resource.name == 0)) {
        throw std::runtime_error("not a 32-bit .res file");
      }
      first = false;
      continue;
    }
    resources.push_back(std::move(resource));
  }
  return resources;
}

// Only ordinal ids can match, because ResourceId's == requires is_ordinal.
const Resource& find_resource(const std::vector<Resource>& resources, std::uint16_t type, std::uint16_t name) {
  const Resource* found = nullptr;
  for (const Resource& resource : resources) {
    if (resource.type == type && resource.name == name) {
      if (found != nullptr) {
        throw std::runtime_error("resource " + std::to_string(type) + "/" + std::to_string(name) + " appears twice");
      }
      found = &resource;
    }
  }
  if (found == nullptr) {
    throw std::runtime_error("no resource " + std::to_string(type) + "/" + std::to_string(name));
  }
  return *found;
}

}  // namespace quantrel::testing
