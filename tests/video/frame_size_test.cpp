#include <gtest/gtest.h>

#include "video/replay_cam.h"

namespace {

struct Case {
  int screenWidth, screenHeight, landscape, quality;
  int width, height;
};

class FrameSize : public testing::TestWithParam<Case> {};

TEST_P(FrameSize, HalvesTheScreenCapsTheShortSideAndKeepsBothEven) {
  const Case& c = GetParam();
  auto size =
      frente::ReplayCam::frameSizeFor(c.screenWidth, c.screenHeight, c.landscape, c.quality);
  EXPECT_EQ(size.width, c.width);
  EXPECT_EQ(size.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FrameSize,
    testing::Values(Case{1080, 2400, 0, 540, 540, 1200}, Case{1080, 2400, 0, 480, 480, 1066},
                    Case{1080, 2400, 0, 360, 360, 800}, Case{2400, 1080, 1, 480, 1066, 480},
                    // turned after launch: the cap lands on the height
                    Case{1080, 1920, 1, 360, 202, 360}, Case{1082, 2340, 0, 540, 540, 1166},
                    Case{1080, 2340, 0, 540, 540, 1170},
                    // already small: only made even
                    Case{542, 1170, 0, 540, 270, 584}));

}  // namespace
