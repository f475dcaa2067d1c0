// Compositing follows the machine: on with a GPU, off under a CPU rasteriser or without GL.
#include "core/render_policy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quantrel {
namespace {

struct Case {
  const char* name;
  std::optional<std::string_view> renderer;
  bool compositing;
};

class RenderPolicyTest : public testing::TestWithParam<Case> {};

TEST_P(RenderPolicyTest, DecidesCompositingFromTheRenderer) {
  EXPECT_EQ(render_policy_for(GetParam().renderer).accelerated_compositing, GetParam().compositing);
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, RenderPolicyTest,
    testing::Values(Case{"NoGl", std::nullopt, false}, Case{"EmptyName", "", false}, Case{"BlankName", "  \t", false},
                    Case{"MesaLlvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", false},
                    Case{"MesaSoftpipe", "softpipe", false}, Case{"OldSwrast", "Mesa X11 swrast", false},
                    Case{"SwiftShader", "Google SwiftShader", false},
                    Case{"WindowsBasicRender", "Microsoft Basic Render Driver (Software Rasterizer)", false},
                    Case{"UpperCaseSoftware", "LLVMPIPE (LLVM 17)", false},
                    Case{"IntelIris", "Mesa Intel(R) Iris(R) Xe Graphics (TGL GT2)", true},
                    Case{"AmdRadeon", "AMD Radeon RX 6700 XT (radeonsi, navi22, LLVM 15.0.6, DRM 3.49)", true},
                    Case{"Nvidia", "NVIDIA GeForce RTX 3060/PCIe/SSE2", true},
                    Case{"VirtualGpu", "virgl (Intel(R) UHD Graphics 630)", true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace quantrel
