/*
 * Parses a version resource into a tree of nodes. parse_node reads a node's length, value length
 * and type, then its UTF-16 key and its value after 4-byte alignment. It then recurses into the
 * children up to the node's end. Each length is checked against the enclosing node, so a bad
 * length throws rather than reading outside it. text and child read an already parsed node.
 */
#include "version_info.h"

#include <stdexcept>

namespace quantrel::testing {
namespace {

VersionNode parse_node(const ByteReader& reader, std::size_t at, std::size_t end) {
  const std::uint16_t length = reader.u16_le(at);
  const std::uint16_t value_length = reader.u16_le(at + 2);
  const std::uint16_t type = reader.u16_le(at + 4);
  const std::size_t node_end = at + length;
  if (length < 6 || node_end > end) {
    throw std::runtime_error("version node length out of bounds");
  }

  VersionNode node;
  node.is_text = type == 1;
  std::size_t field = at + 6;
  node.key = reader.utf16z(field, field);
  field = align4(field);
  // Text lengths count UTF-16 units, binary lengths count bytes.
  const std::size_t value_bytes = node.is_text ? value_length * 2U : value_length;
  if (field + value_bytes > node_end) {
    throw std::runtime_error("version value runs past its node");
  }
  node.value = reader.slice(field, value_bytes);

  for (field = align4(field + value_bytes); field < node_end;) {
    node.children.push_back(parse_node(reader, field, node_end));
    // The next sibling starts at this child's length, aligned up to 4.
    field = align4(field + reader.u16_le(field));
  }
  return node;
}

}  // namespace

std::u16string VersionNode::text() const {
  std::u16string result;
  // Decodes little-endian units and stops at the first NUL; an odd trailing byte is ignored.
  for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
    const auto unit = static_cast<char16_t>(value[i] | value[i + 1] << 8);
    if (unit == 0) {
      break;
    }
    result.push_back(unit);
  }
  return result;
}

// Throws unless exactly one child has the key.
const VersionNode& VersionNode::child(const std::u16string& child_key) const {
  const VersionNode* found = nullptr;
  for (const VersionNode& candidate : children) {
    if (candidate.key == child_key) {
      if (found != nullptr) {
        throw std::runtime_error("version key appears twice: " + ascii(child_key));
      }
      found = &candidate;
    }
  }
  if (found == nullptr) {
    throw std::runtime_error("missing version key: " + ascii(child_key));
  }
  return *found;
}

VersionNode parse_version_info(const Bytes& resource) {
  const ByteReader reader(resource);
  return parse_node(reader, 0, resource.size());
}

}  // namespace quantrel::testing
