#pragma once

#include <gio/gio.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace frente_test {

// A small desktop portal on a test bus: it owns org.freedesktop.portal.Desktop and answers
// OpenURI.OpenFile as the real one does (a request handle), remembering which file each call
// handed over and whether it asked for the application chooser.
class TestPortal {
 public:
  struct Call {
    std::string file;  // where the handed descriptor points
    bool ask = false;
  };

  explicit TestPortal(const std::string& busAddress);
  ~TestPortal();
  TestPortal(const TestPortal&) = delete;
  TestPortal& operator=(const TestPortal&) = delete;

  std::vector<Call> calls();

 private:
  static void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, void* self);

  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Call> calls_;
};

}  // namespace frente_test
