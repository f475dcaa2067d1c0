// Asset lookup + decode per embedded file: the first request (a fresh provider decodes the
// Brotli stream) and a repeated one (the decoded bytes are handed out again).
#include <benchmark/benchmark.h>

#include <string>

#include "core/asset_provider.h"

namespace quantrel {
namespace {

void silent(std::string_view) {}

void first_request(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    AssetProvider provider{embedded_ui_assets(), silent};
    benchmark::DoNotOptimize(provider.serve(path));
  }
}

void repeated_request(benchmark::State& state, const std::string& path) {
  AssetProvider provider{embedded_ui_assets(), silent};
  (void)provider.serve(path);
  for (auto _ : state) benchmark::DoNotOptimize(provider.serve(path));
}

void register_all() {
  for (const auto& asset : embedded_ui_assets()) {
    const std::string path{asset.path};
    benchmark::RegisterBenchmark(("first " + path).c_str(), first_request, path)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("repeated " + path).c_str(), repeated_request, path)->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace
}  // namespace quantrel

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  quantrel::register_all();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
