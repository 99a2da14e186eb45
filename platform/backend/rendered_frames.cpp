/*
 * Hands out a drawn frame as ARGB8888 rows and their pitch, from the surface itself or through a
 * buffer refilled on each call. A null result means the pixels could not be had.
 */
#include "platform/backend/rendered_frames.h"

namespace engine {

SurfaceFrame::SurfaceFrame(SDL_Surface* surface) : surface_(surface) {
  setSize(surface->w, surface->h);
}

const uint8_t* SurfaceFrame::pixels(int& pitch) const {
  if (surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  pitch = surface_->pitch;
  return static_cast<const uint8_t*>(surface_->pixels);
}

void ReadBackFrame::track() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
  setSize(width, height);
}

const uint8_t* ReadBackFrame::pixels(int& pitch) const {
  pitch = width() * 4;
  // Uses the size of the last track(); the next call overwrites these bytes.
  readBack_.resize(static_cast<size_t>(pitch) * height());
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), pitch) !=
      0)
    return nullptr;
  return readBack_.data();
}

}  // namespace engine
