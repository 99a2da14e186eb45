/*
 * Exercises the key=value texts that applyDeviceOverride turns into camera and microphone settings
 * on a DeviceInfo. An accepted text returns nullopt and changes the object; a rejected one returns
 * a message and leaves the settings as they were. The first test applies its texts to one object,
 * so they add up, while the second takes a new object for each text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/device_info.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

TEST(MediaDeviceOverride, CamerasAndMicrophoneAsTheCommandLineNamesThem) {
  DeviceInfo d;
  for (const char* text :
       {"cameras=rear,front,front", "camera_size=1280x720", "camera_rotation=270",
        "camera_mirrored=1", "camera_fails_after=4", "microphone=none"})
    ASSERT_EQ(applyDeviceOverride(d, text), std::nullopt) << text;
  // A flag is true for a front camera, in the order given: rear,front,front becomes false, true,
  // true.
  EXPECT_EQ(d.media.cameras, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(d.media.cameraWidth, 1280);
  EXPECT_EQ(d.media.cameraHeight, 720);
  EXPECT_EQ(d.media.cameraRotation, 270);
  EXPECT_TRUE(d.media.cameraMirrored);
  EXPECT_EQ(d.media.cameraFailsAfter, 4);
  EXPECT_EQ(d.media.microphone, MediaDeviceSettings::Microphone::None);

  ASSERT_EQ(applyDeviceOverride(d, "cameras=none"), std::nullopt);
  // "none" stores an empty list, which is not the same as the unset value a rejected text leaves.
  EXPECT_EQ(d.media.cameras, std::vector<bool>{});
  ASSERT_EQ(applyDeviceOverride(d, "microphone=tone"), std::nullopt);
  EXPECT_EQ(d.media.microphone, MediaDeviceSettings::Microphone::Tone);
}

TEST(MediaDeviceOverride, AWrongValueNamesTheKeyAndChangesNothing) {
  for (const char* text :
       {"cameras=front,", "cameras=side", "cameras=", "camera_size=640", "camera_size=641x480",
        "camera_size=0x0", "camera_rotation=45", "camera_rotation=360", "camera_mirrored=yes",
        "camera_fails_after=0", "microphone=loud"}) {
    DeviceInfo d;
    auto message = applyDeviceOverride(d, text);
    ASSERT_TRUE(message) << text;
    // The key is what stands before the equals sign, so "camera_size=640" needs a message with
    // "--device camera_size" in it.
    std::string key(text, std::string_view(text).find('='));
    EXPECT_THAT(*message, HasSubstr("--device " + key)) << text;
    EXPECT_FALSE(d.media.cameras);
    EXPECT_EQ(d.media.cameraWidth, 640);
    EXPECT_EQ(d.media.cameraRotation, 0);
    EXPECT_FALSE(d.media.microphone);
  }
}

}  // namespace
}  // namespace engine
