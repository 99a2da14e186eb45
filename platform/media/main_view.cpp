#include "platform/media/main_view.h"

#include <vector>

namespace engine {

const uint8_t* RenderedFrame::pixels(int& pitch) const {
  if (surface_) {
    if (surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    pitch = surface_->pitch;
    return static_cast<const uint8_t*>(surface_->pixels);
  }
  // The window's picture lives with its renderer: read it back into memory kept for it.
  static std::vector<uint8_t> readBack;
  pitch = width_ * 4;
  readBack.resize(static_cast<size_t>(pitch) * height_);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack.data(), pitch) !=
      0)
    return nullptr;
  return readBack.data();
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
