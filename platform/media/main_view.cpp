#include "platform/media/main_view.h"

#include <cstring>

namespace engine {

bool RenderedFrame::read(uint8_t* destination, int pitch) const {
  if (surface_) {
    if (surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const auto* source = static_cast<const uint8_t*>(surface_->pixels);
    size_t row = static_cast<size_t>(width_) * 4;
    if (pitch == surface_->pitch && static_cast<int>(row) == pitch) {
      std::memcpy(destination, source, row * height_);
    } else {
      for (int y = 0; y < height_; ++y)
        std::memcpy(destination + static_cast<size_t>(y) * pitch,
                    source + static_cast<size_t>(y) * surface_->pitch, row);
    }
    return true;
  }
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, destination, pitch) ==
         0;
}

Event<const RenderedFrame&>& MainView::drawn() {
  static Event<const RenderedFrame&> event;
  return event;
}

void MainView::frameDrawn(SDL_Renderer* renderer, SDL_Surface* headlessSurface) {
  int width = 0, height = 0;
  if (headlessSurface) {
    width = headlessSurface->w;
    height = headlessSurface->h;
  } else if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
    return;
  }
  drawn().invoke(RenderedFrame(renderer, headlessSurface, width, height));
}

}  // namespace engine
