#pragma once

#include <string>

#include "platform/backend/window_backend.h"

namespace engine {

// A real SDL window, portrait and phone-shaped by default. The keyboard and mouse stand in for
// the phone: Down arrow held = screen facing the floor, Up arrow held = facing the ceiling,
// mouse drag = touch, Esc = back key. Frames are drawn at the display's pace (presenting waits
// for its refresh); game logic moves in fixed steps of `fps` a second.
class DesktopBackend : public WindowBackend {
 public:
  // A window of about width x height whose picture is seen as a canvas of `reference` units.
  // Throws std::runtime_error when no window can be opened (no display).
  DesktopBackend(const std::string& title, int width, int height, Vector2 reference, int fps);

  bool pollEvents(UiInput& ui) override;

 protected:
  void showFrame() override;

 private:
  void updateGravity();
};

}  // namespace engine
