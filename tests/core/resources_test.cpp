/*
 * Checks how long the sprite cache keeps a picture and how it reports a missing one.
 */
#include "platform/core/resources.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace engine {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  // The cache is shared by the whole process; clearing it on both sides keeps sprites and
  // remembered misses from reaching another test.
  void SetUp() override { Resources::clear(); }
  void TearDown() override { Resources::clear(); }
};

TEST_F(ResourcesTest, ASpriteIsSharedWhileHeldAndFreedOnceNothingHoldsIt) {
  std::shared_ptr<Sprite> held = Resources::sprite("UI/rounded");
  ASSERT_TRUE(held);
  EXPECT_EQ(Resources::sprite("UI/rounded"), held) << "one picture for everyone who shows it";

  // A weak pointer watches the sprite without keeping it alive.
  std::weak_ptr<Sprite> gone = held;
  held.reset();
  EXPECT_TRUE(gone.expired()) << "the cache alone does not keep a picture in memory";
  std::shared_ptr<Sprite> again = Resources::sprite("UI/rounded");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->width(), 128);
}

TEST_F(ResourcesTest, AMissingSpriteIsLoggedOnce) {
  frente_test::LogCapture log;
  EXPECT_FALSE(Resources::sprite("UI/no_such_picture"));
  // The second ask fails as well but adds no line to the log.
  EXPECT_FALSE(Resources::sprite("UI/no_such_picture"));
  EXPECT_EQ(log.count("Sprite not found: UI/no_such_picture"), 1u);
}

}  // namespace
}  // namespace engine
