#include "core/app_context.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/build_config.h"
#include "core/launch_options.h"

namespace quantrel {
namespace {

TEST(AppContext, CarriesOneMainWindowTheUiAndTheNavyIcon) {
  const auto context = build_app_context();
  EXPECT_EQ(context.identity.identifier, "com.lumisk.desktop");
  ASSERT_EQ(context.windows.size(), 1u);
  EXPECT_EQ(context.windows[0].label, "main");
  ASSERT_NE(context.assets, nullptr);
  if constexpr (build::kDevServerUrl.empty()) {
    EXPECT_TRUE(context.assets->serve("").ok());
  }

  EXPECT_EQ(context.icon.rgba.size(), 1024u);
  for (std::size_t i = 0; i < context.icon.rgba.size(); i += 4) {
    ASSERT_EQ(context.icon.rgba[i], 10);
    ASSERT_EQ(context.icon.rgba[i + 1], 14);
    ASSERT_EQ(context.icon.rgba[i + 2], 39);
    ASSERT_EQ(context.icon.rgba[i + 3], 255);
  }
}

TEST(LaunchOptions, OnlyAutomationBuildsListenToTheCommandLine) {
  char program[] = "quantrel";
  char flag[] = "--automation";
  char* with_flag[] = {program, flag};
  char* without_flag[] = {program};
  EXPECT_EQ(launch_options_from(with_flag).automation, build::kAutomation);
  EXPECT_FALSE(launch_options_from(without_flag).automation);
}

}  // namespace
}  // namespace quantrel
