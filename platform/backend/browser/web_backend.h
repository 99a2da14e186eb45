#pragma once

#include "platform/backend/browser/device_motion.h"
#include "platform/backend/window_backend.h"

namespace engine {

// The page's canvas through SDL2 (WebGL, or SDL's software renderer where the browser has
// none). For a player it fills the page at the screen's real resolution (device pixels) and its
// frames come at the browser's pace, game logic moving in fixed steps as in the window; touches
// and the mouse are the pointer, the phone's motion sensor the tilt. Playing a scenario it is width
// x height pixels and its frames are one step apart, as headless frames are, made as fast as they
// can be; the scenario's screenshots go to the console as PNG data URLs.
class WebBackend final : public WindowBackend {
 public:
  // Throws std::runtime_error when the canvas cannot be drawn on.
  WebBackend(int width, int height, Vector2 reference, int fps, bool frameClock);

  double secondsSinceLastFrame() override;
  bool pollEvents(UiInput& ui) override;

 protected:
  // The browser shows the frame when the frame's callback returns.
  void showFrame() override;
  void screenshotSaved(const std::filesystem::path& name,
                       const std::filesystem::path& file) override;

 private:
  void takePhoneTyping(UiInput& ui);
  bool frameClock_;
  bool typing_ = false;
  DeviceMotion motion_;
};

}  // namespace engine
