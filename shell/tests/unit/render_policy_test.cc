// Compositing follows the machine: on with a GPU, off without one or when software GL is asked for.
#include "core/render_policy.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quantrel {
namespace {

struct Case {
  const char* name;
  GraphicsFacts facts;
  bool compositing;
};

class RenderPolicyTest : public testing::TestWithParam<Case> {};

TEST_P(RenderPolicyTest, DecidesCompositingFromTheGraphicsFacts) {
  EXPECT_EQ(render_policy_for(GetParam().facts).accelerated_compositing, GetParam().compositing);
}

INSTANTIATE_TEST_SUITE_P(Machines, RenderPolicyTest,
                         testing::Values(Case{"NoRenderNode", {false, std::nullopt}, false},
                                         Case{"NoRenderNodeEvenIfSoftwareRefused", {false, "0"}, false},
                                         Case{"RenderNode", {true, std::nullopt}, true},
                                         Case{"SoftwareAskedWithOne", {true, "1"}, false},
                                         Case{"SoftwareAskedWithTrue", {true, "TRUE"}, false},
                                         Case{"SoftwareAskedWithYes", {true, "yes"}, false},
                                         Case{"SoftwareRefusedWithZero", {true, "0"}, true},
                                         Case{"SoftwareRefusedWithFalse", {true, "false"}, true},
                                         Case{"SoftwareVariableEmpty", {true, ""}, true},
                                         Case{"SoftwareVariableUnreadable", {true, "maybe"}, true}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace quantrel
