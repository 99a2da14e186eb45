/*
 * Keeps the renderer's clip equal to the top of the stack.
 */
#include "platform/ui/clip_stack.h"

namespace engine {

void ClipStack::push(SDL_Rect clip) {
  if (!clips_.empty()) {
    SDL_Rect out;
    // Without overlap the clip is empty, and so is everything nested in it.
    if (!SDL_IntersectRect(&clips_.back(), &clip, &out)) out = {0, 0, 0, 0};
    clip = out;
  }
  clips_.push_back(clip);
  SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void ClipStack::pop() {
  clips_.pop_back();
  SDL_RenderSetClipRect(renderer_, current());
}

}  // namespace engine
