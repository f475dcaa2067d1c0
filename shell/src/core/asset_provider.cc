/*
 * Serves embedded UI files. serve resolves the path to a table index, then asks decoded for that
 * entry. decoded fills the entry's cache slot once, guarded by its once_flag, so concurrent first
 * requests decode one time. Responses are views of the cached bytes.
 */
#include "core/asset_provider.h"

#include <iostream>
#include <string>

#include "core/asset_lookup.h"
#include "core/brotli_decode.h"

namespace quantrel {

void log_to_stderr(std::string_view line) { std::cerr << line << '\n' << std::flush; }

// cache_ has one slot per table entry, indexed like the table, and is never resized, so the bodies
// handed out never move.
AssetProvider::AssetProvider(AssetTable table, DiagnosticSink diagnostics)
    : table_(table), diagnostics_(std::move(diagnostics)), cache_(std::make_unique<DecodedEntry[]>(table.size())) {}

Result<ServedAsset, AssetFailure> AssetProvider::serve(std::string_view request_path) const {
  const auto index = resolve_asset(table_, request_path);
  if (!index) return AssetFailure::not_found;

  const auto& entry = decoded(*index);
  // A failed decode answers undecodable on this and every later request, without retrying.
  if (!entry.ok) return AssetFailure::undecodable;
  return ServedAsset{table_[*index].content_type, entry.plain};
}

const AssetProvider::DecodedEntry& AssetProvider::decoded(std::size_t index) const {
  auto& entry = cache_[index];
  // A failed entry also stays decided, so its failure is reported once, not on every request.
  std::call_once(entry.decoded, [&] {
    const auto& asset = table_[index];
    auto plain = brotli_decode(asset.brotli, asset.plain_size);
    if (plain.ok()) {
      entry.plain = std::move(plain).value();
      entry.ok = true;
    } else {
      diagnostics_("quantrel: embedded asset " + std::string{asset.path} +
                   " cannot be decoded: " + plain.error().message);
    }
  });
  return entry;
}

}  // namespace quantrel
