#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "core/asset_table.h"
#include "core/result.h"

namespace quantrel {

struct ServedAsset {
  std::string_view content_type;
  std::span<const unsigned char> body;  // valid for the provider's lifetime
};

enum class AssetFailure { not_found, undecodable };

using DiagnosticSink = std::function<void(std::string_view line)>;

// Writes one line to stderr.
void log_to_stderr(std::string_view line);

// Serves UI files from an asset table. Each entry is decoded on first use and kept, so the
// bodies handed out stay valid as long as the provider lives. Safe to call from any thread.
class AssetProvider {
 public:
  explicit AssetProvider(AssetTable table, DiagnosticSink diagnostics = log_to_stderr);

  Result<ServedAsset, AssetFailure> serve(std::string_view request_path) const;

 private:
  struct DecodedEntry {
    std::once_flag decoded;
    bool ok = false;
    std::vector<unsigned char> plain;
  };

  const DecodedEntry& decoded(std::size_t index) const;

  AssetTable table_;
  DiagnosticSink diagnostics_;
  std::unique_ptr<DecodedEntry[]> cache_;
};

}  // namespace quantrel
