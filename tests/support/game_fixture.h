#pragma once

#include <memory>
#include <string>

#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/device/device_info.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_input.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace engine {
class HeadlessBackend;
class WebEngine;
}  // namespace engine

namespace frente {
class FrameLoop;
}

namespace frente_test {

class PacedBackend;
class BoundHttp;

// A running game without the app shell: fresh class-level state, settings in a temporary data
// folder, every screen registered, frames drawn by the software renderer so touches hit what
// is on screen. Frames go through the game's own frame loop (app/frame_loop.h), with a fixed
// step of 1/fps seconds, as --fps sets it.
class GameFixture {
 public:
  explicit GameFixture(uint64_t seed = 1, int width = 540, int height = 1170, int fps = 60);
  ~GameFixture();
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  engine::World& world() { return *world_; }
  engine::UiInput& ui() { return *ui_; }
  const std::filesystem::path& data() const { return data_.path(); }
  LogCapture& log() { return log_; }
  engine::Services& services() { return services_; }
  // The device the run reads, bound to services().device; its data folder is data().
  engine::DeviceInfo& device() { return device_; }
  // The run's web engine (repeatable frames, folders in the data folder); it starts with the
  // first page a test opens.
  engine::WebEngine& web() { return *web_; }
  engine::HeadlessBackend& backend();
  engine::Canvas& canvas();

  // Opens a screen by name, as a button would; the screen's Start runs on the next frame.
  void load(const std::string& screen);
  // One frame drawn `dt` seconds (by default one fixed step) after the last, as the game's loop
  // makes it: the updates of the fixed step that time calls for (each: the time step, the
  // scenario's steps, the transfers of the HTTP service bound in services() and the web pages,
  // the world's update; at most 0.1 s of them), then drawing. False when nothing was drawn (the
  // frame built a new screen, whose components start on the next frame).
  bool frame(double dt = 0);
  // Frames until `seconds` more of game time have passed.
  void runFor(double seconds, double dt = 0);
  // A touch from the centre of the named element (or the screen) moving by dx, dy units.
  void swipe(float dx, float dy, const std::string& from = "");
  // The screen the last press leads to, once the frame has ended.
  std::string nextScreen();
  // A finger on the centre of the first active button of that name; false when there is none,
  // it is disabled or something covers it there.
  bool tap(const std::string& name);
  // The phone's back key, as the app hands it on.
  void back();

 private:
  void layOut();

  TempFolder data_;
  LogCapture log_;
  engine::Services services_;
  engine::DeviceInfo device_;
  std::unique_ptr<engine::PrefsStore> store_;
  std::unique_ptr<PacedBackend> backend_;
  std::unique_ptr<BoundHttp> http_;
  std::unique_ptr<engine::WebEngine> web_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::UiInput> ui_;
  engine::Subscription back_;
  std::unique_ptr<frente::FrameLoop> loop_;
};

}  // namespace frente_test
