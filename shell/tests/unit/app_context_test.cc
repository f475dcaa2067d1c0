/*
 * Checks that build_app_context assembles the expected identity, a single window labelled main, an
 * asset provider, and an icon whose every size matches the designed colours at kIconSpots. It also
 * checks that launch_options_from reads --automation only when its second argument is true.
 */
#include "core/app_context.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "../icon_spots.h"
#include "core/build_config.h"
#include "core/launch_options.h"

namespace quantrel {
namespace {

TEST(AppContext, CarriesOneMainWindowTheUiAndTheDesignedIcon) {
  const auto context = build_app_context();
  EXPECT_EQ(context.identity.identifier, "com.lumisk.desktop");
  ASSERT_EQ(context.windows.size(), 1u);
  EXPECT_EQ(context.windows[0].label, "main");
  ASSERT_NE(context.assets, nullptr);
  // The embedded table must answer the root only when the dev server URL is empty; otherwise this
  // check is compiled out.
  if constexpr (build::kDevServerUrl.empty()) {
    EXPECT_TRUE(context.assets->serve("").ok());
  }

  std::vector<int> sides;
  for (const IconImage& image : context.icon) {
    sides.push_back(image.side);
    ASSERT_EQ(image.rgba.size(), std::size_t(image.side) * image.side * 4);
    for (const auto& spot : testing::kIconSpots) {
      // Row-major offset at four bytes per pixel: the tile spot (0.5, 0.08) at 16 px is column 8,
      // row 1, so byte (1*16+8)*4 = 96.
      const std::size_t at = (std::size_t(testing::spot_pixel(spot.y, image.side)) * image.side +
                              testing::spot_pixel(spot.x, image.side)) *
                             4;
      const std::uint8_t alpha = image.rgba[at + 3];
      EXPECT_EQ(alpha, spot.rgba[3]) << spot.what << " at " << image.side << " px";
      if (alpha != 0) {
        EXPECT_EQ((std::array{image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]}),
                  (std::array{spot.rgba[0], spot.rgba[1], spot.rgba[2]}))
            << spot.what << " at " << image.side << " px";
      }
    }
  }
  // The sizes must arrive in exactly this ascending order, not merely as a set.
  EXPECT_EQ(sides, (std::vector<int>{16, 32, 48, 64, 128}));
}

TEST(LaunchOptions, OnlyTheAutomationProgramListensToTheCommandLine) {
  char program[] = "quantrel";
  char flag[] = "--automation";
  char* with_flag[] = {program, flag};
  char* without_flag[] = {program};
  EXPECT_TRUE(launch_options_from(with_flag, true).automation);
  EXPECT_FALSE(launch_options_from(with_flag, false).automation);
  EXPECT_FALSE(launch_options_from(without_flag, true).automation);
}

}  // namespace
}  // namespace quantrel
