/*
 * Checks the parsing of processor and memory text, the choice of data folder and a full reading of
 * the machine running the test. The first two use fixed input and exact results; the last fixes
 * the locale and otherwise mostly asks for plausible values.
 */
#include "platform/device/device_info.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/device/proc_readings.h"

namespace engine {
namespace {

TEST(DeviceInfoTest, ReadsProcessorAndMemoryFromProcText) {
  const char* cpuinfo =
      "processor\t: 0\nmodel name\t: Example CPU\ncpu MHz\t\t: 800.000\n\n"
      "processor\t: 1\nmodel name\t: Example CPU\ncpu MHz\t\t: 3400.500\n";
  // The highest of the entries counts, rounded: 3400.5 becomes 3401.
  EXPECT_EQ(maxCpuMHz(cpuinfo), 3401);
  EXPECT_EQ(processorEntries(cpuinfo), 2);
  // Text without a "cpu MHz" line gives 0.
  EXPECT_EQ(maxCpuMHz("processor\t: 0\nBogoMIPS\t: 48.00\n"), 0);
  // 16318524 kB / 1024 is a little over 15936, and the fraction is dropped.
  EXPECT_EQ(memTotalMB("MemTotal:       16318524 kB\nMemFree:         1000 kB\n"), 15936);
  EXPECT_EQ(memTotalMB(""), 0);
}

TEST(DeviceInfoTest, DataFolderFollowsXdgThenHome) {
  EXPECT_EQ(desktopDataFolder("/srv/data", "/home/ana"), "/srv/data/frente");
  // A relative XDG path is passed over in favour of the home folder.
  EXPECT_EQ(desktopDataFolder("relative/data", "/home/ana"), "/home/ana/.local/share/frente");
  EXPECT_EQ(desktopDataFolder("", "/home/ana"), "/home/ana/.local/share/frente");
  EXPECT_EQ(desktopDataFolder(nullptr, nullptr).filename(), "frente");
}

// Sets an environment variable for one scope, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before setenv, which may make the pointer from getenv invalid.
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // An unset variable is removed again, not left behind as an empty one.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DeviceInfoTest, ReadsThisDesktop) {
  // LC_ALL overrides the other locale variables, so the language does not depend on the machine.
  ScopedEnv locale("LC_ALL", "es_ES.UTF-8");
  DeviceInfo device = readDesktopDevice();
  EXPECT_EQ(device.systemLanguage, "Spanish");
  EXPECT_EQ(device.displayLanguage, "español");
  EXPECT_EQ(device.country, "ES");
  EXPECT_EQ(device.screenWidth, 540);
  EXPECT_EQ(device.screenHeight, 1170);
  EXPECT_GE(device.processorCount, 1);
  EXPECT_GT(device.systemMemoryMB, 0);
  EXPECT_GT(device.graphicsMemoryMB, 0);
  EXPECT_FALSE(device.productName.empty());
  EXPECT_EQ(device.persistentDataPath.filename(), "frente");
}

}  // namespace
}  // namespace engine
