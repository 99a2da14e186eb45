/*
 * Checks the identifier kept in a data folder and the host answers built on it. The first call for
 * a folder makes and stores an id, and later calls read it back. Damaged or odd files are
 * replaced, while a folder that cannot hold the file is an error.
 */
#include "platform/device/device_id.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/core/service_slot.h"
#include "platform/core/services.h"
#include "platform/device/device_info.h"
#include "platform/device/host_platform.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

TEST(DeviceIdTest, IsMadeOnceAndKeptForLaterLaunches) {
  frente_test::TempFolder data;
  std::string id = installationDeviceId(data.path());
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(installationDeviceId(data.path()), id);

  frente_test::TempFolder other;
  EXPECT_NE(installationDeviceId(other.path()), id);
}

TEST(DeviceIdTest, ABrokenFileIsReplacedAndAFolderThatCannotHoldItThrows) {
  frente_test::TempFolder data;
  data.write("device_id", "not an id\n");
  std::string id = installationDeviceId(data.path());
  EXPECT_EQ(id.size(), 16u);
  // The same id again shows that the replacement was stored and not just returned.
  EXPECT_EQ(installationDeviceId(data.path()), id);

  // A pipe or a device in its place is never opened for reading (that would wait for ever): a
  // new id replaces it.
  for (const char* kind : {"pipe", "device"}) {
    frente_test::TempFolder odd;
    // Made into a string so that the text is compared and not the pointers.
    if (kind == std::string("pipe")) {
      ASSERT_EQ(mkfifo((odd.path() / "device_id").c_str(), 0600), 0);
    } else {
      // Reading through this link would never reach an end.
      std::filesystem::create_symlink("/dev/zero", odd.path() / "device_id");
    }
    std::string made = installationDeviceId(odd.path());
    EXPECT_EQ(made.size(), 16u) << kind;
    // symlink_status does not follow links, so this holds only if the link itself was replaced by
    // a real file.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(odd.path() / "device_id")))
        << kind;
  }

  auto file = data.write("plain_file", "x");
  // A file in place of the folder, a folder that does not exist and an empty path must all throw,
  // so no caller gets an id that will be lost.
  EXPECT_THROW(installationDeviceId(file), std::runtime_error);
  EXPECT_THROW(installationDeviceId(data.path() / "absent"), std::runtime_error);
  EXPECT_THROW(installationDeviceId({}), std::runtime_error);
}

TEST(HostPlatformTest, AnswersFromTheDeviceOfTheRun) {
  frente_test::TempFolder data;
  Services services;
  DeviceInfo device;
  device.persistentDataPath = data.path();
  device.localeLanguage = "es";
  device.localeCountry = "";
  services.device.bind(&device);
  EXPECT_EQ(host::defaultLocale().language, "es");
  EXPECT_EQ(host::defaultLocale().country, "");
  // With no androidId set, the answer is the id stored in the data folder.
  EXPECT_EQ(host::secureSetting("android_id"), installationDeviceId(data.path()));
  EXPECT_THROW(host::secureSetting("bluetooth_name"), std::runtime_error);

  // The slot holds a pointer to this device, so the change is seen without binding again, and a
  // set value wins over the stored id.
  device.androidId = "fixed1";
  EXPECT_EQ(host::secureSetting("android_id"), "fixed1");
}

}  // namespace
}  // namespace engine
