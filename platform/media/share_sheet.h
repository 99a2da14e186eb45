#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace engine {

class World;

// Offers a video to the device's other applications. A file that is no playable video is
// logged and nothing is offered.
class ShareSheet {
 public:
  // Main thread, later: nothing on this device could take the video.
  using Untaken = std::function<void()>;

  virtual ~ShareSheet() = default;
  void share(const std::filesystem::path& video, Untaken untaken = {});
  // No share sheet on this device: every request is logged and goes nowhere.
  static ShareSheet& none();

 protected:
  virtual void offer(const std::filesystem::path& video, Untaken untaken) = 0;
};

// Headless runs: the request goes to the log.
class LoggedShareSheet final : public ShareSheet {
 protected:
  void offer(const std::filesystem::path& video, Untaken untaken) override;
};

// The desktop's own way: the XDG desktop portal's application chooser (OpenURI.OpenFile with
// "ask"), over D-Bus on a thread of its own so the game never waits for the bus. Where no portal
// answers, the file's folder is opened with the system instead, and the log says so. What
// happened is logged on the main thread, through the world the request came from.
class PortalShareSheet final : public ShareSheet {
 public:
  // Opens a file:// address with the desktop's default application; false with the reason.
  using Opener = std::function<bool(const std::string& uri, std::string& error)>;

  // `busAddress` empty: the user's session bus. `openWithSystem` empty: GIO's default handler.
  explicit PortalShareSheet(World& world, std::string busAddress = {}, Opener openWithSystem = {});
  // Waits for requests still on their way.
  ~PortalShareSheet() override;

 protected:
  void offer(const std::filesystem::path& video, Untaken untaken) override;

 private:
  void run(const std::filesystem::path& video, Untaken untaken);

  World& world_;
  std::string busAddress_;
  Opener openWithSystem_;
  std::vector<std::future<void>> requests_;
};

}  // namespace engine
