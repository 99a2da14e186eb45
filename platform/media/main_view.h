#pragma once

#include <cstdint>

#include "platform/core/event.h"

namespace engine {

// The frame the main view has just drawn, readable until the frame is presented. The backend
// that drew it says how its picture is read: headless frames are read where they were drawn in
// memory, the window's are read back from its renderer.
class RenderedFrame {
 public:
  int width() const { return width_; }
  int height() const { return height_; }
  // The picture's ARGB8888 rows and the bytes between them, or null when it cannot be read.
  // Valid until the next call or the next frame.
  virtual const uint8_t* pixels(int& pitch) const = 0;

 protected:
  RenderedFrame() = default;
  ~RenderedFrame() = default;
  void setSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  int width_ = 0, height_ = 0;
};

// The screen's main view: whoever films the game listens to every frame it draws.
class MainView {
 public:
  static Event<const RenderedFrame&>& drawn();
  // The frame loop calls this after drawing and before presenting; an empty frame is not shown
  // to anyone.
  static void frameDrawn(const RenderedFrame& frame);
};

}  // namespace engine
