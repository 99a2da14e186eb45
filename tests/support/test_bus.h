#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace frente_test {

// A D-Bus message bus of the test's own (dbus-daemon, listening in a temporary folder, with no
// services to start), so desktop services can be spoken to without touching the user's session.
class TestBus {
 public:
  TestBus();
  ~TestBus();
  TestBus(const TestBus&) = delete;
  TestBus& operator=(const TestBus&) = delete;

  const std::string& address() const { return address_; }

 private:
  TempFolder folder_;
  pid_t pid_ = -1;
  std::string address_;
};

}  // namespace frente_test
