#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "byte_reader.h"

namespace quantrel::testing {

// One node of a compiled VERSIONINFO tree: the root (VS_VERSIONINFO), a
// block (StringFileInfo, a string table, VarFileInfo) or a value.
struct VersionNode {
  std::u16string key;
  bool is_text = false;
  Bytes value;
  std::vector<VersionNode> children;

  // A text value up to its terminating NUL.
  std::u16string text() const;
  // The one child with this key; throws if there is none or more than one.
  const VersionNode& child(const std::u16string& child_key) const;
};

// Throws on a malformed tree.
VersionNode parse_version_info(const Bytes& resource);

}  // namespace quantrel::testing
