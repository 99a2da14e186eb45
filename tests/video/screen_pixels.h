#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/media/main_view.h"

namespace frente_test {

// Keeps a copy of every frame the main view draws, as ARGB8888.
class ScreenPixels {
 public:
  ScreenPixels()
      : subscription_(engine::MainView::drawn().subscribe([this](const engine::RenderedFrame& f) {
          width_ = f.width();
          int pitch = 0;
          const uint8_t* rows = f.pixels(pitch);
          pixels_.resize(static_cast<size_t>(f.width()) * f.height());
          for (int y = 0; rows && y < f.height(); ++y)
            std::memcpy(&pixels_[static_cast<size_t>(y) * width_], rows + y * pitch, width_ * 4);
        })) {}
  uint32_t at(int x, int y) const { return pixels_.at(static_cast<size_t>(y) * width_ + x); }
  static int red(uint32_t argb) { return (argb >> 16) & 0xff; }
  static int blue(uint32_t argb) { return argb & 0xff; }

 private:
  int width_ = 0;
  std::vector<uint32_t> pixels_;
  engine::Subscription subscription_;
};

}  // namespace frente_test
