#include "fault_switch.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "unit/brotli_fixture.h"

namespace quantrel::probe {

namespace {

// A one-page asset table: every path falls back to the start page, so the page is all there is.
std::unique_ptr<AssetProvider> provider_of_page(const char* file) {
  std::ifstream in{file, std::ios::binary};
  if (!in) throw std::runtime_error(std::string{"cannot read the probe page "} + file);
  // Static: the table only points at its bytes, and the provider outlives this call.
  static const std::string page{std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
  static const std::vector<unsigned char> stored = testing::brotli_of(page);
  static const std::array<EmbeddedAsset, 1> table{EmbeddedAsset{
      .path = "/index.html", .content_type = "text/html; charset=utf-8", .brotli = stored, .plain_size = page.size()}};
  return std::make_unique<AssetProvider>(table);
}

}  // namespace

void apply_fault_switch(Startup& startup) {
  const char* fault = std::getenv("QUANTREL_PROBE_FAULT");
  const std::string_view name = fault != nullptr ? fault : "";
  if (name == "thread") {
    // No system can map a stack this large, so thread creation really fails.
    startup.context_stack_bytes = std::size_t{1} << 62;
  } else if (name == "context") {
    startup.build_context = []() -> AppContext { throw std::runtime_error("injected context fault"); };
  } else if (name == "run") {
    startup.run_shell = [](const AppContext&) -> Status { return Error{"injected run fault"}; };
  }
  if (const char* page = std::getenv("QUANTREL_PROBE_PAGE"); page != nullptr) {
    startup.build_context = [build = startup.build_context, page] {
      AppContext context = build();
      context.assets = provider_of_page(page);
      return context;
    };
  }
}

}  // namespace quantrel::probe
