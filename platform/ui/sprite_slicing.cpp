/*
 * Scales a sprite into a new surface, either whole or as nine pieces cut at the borders and
 * stretched one by one. Pixels are copied with their alpha rather than blended, so the source's
 * blend mode is switched off during the work and restored at the end.
 */
#include "platform/ui/sprite_slicing.h"

#include <algorithm>

namespace engine {
namespace {

// Stretches part of a sprite into part of the target, smoothly.
void stretch(SDL_Surface* from, SDL_Rect src, SDL_Surface* to, SDL_Rect dst) {
  // Pieces can be empty, for example the middle when two borders fill the whole width.
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  if (src.w == dst.w && src.h == dst.h) {
    SDL_BlitSurface(from, &src, to, &dst);
    return;
  }
  // Linear stretching wants an intermediate of the source rectangle's own.
  SDL_Surface* piece =
      SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
  // If either allocation failed, this piece stays transparent; SDL_FreeSurface accepts null.
  if (piece && out) {
    SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(from, &src, piece, nullptr);
    // Both surfaces share one 32-bit format, as the linear stretch requires; if it still fails, an
    // ordinary scaled blit takes its place.
    if (SDL_SoftStretchLinear(piece, nullptr, out, nullptr) != 0)
      SDL_BlitScaled(piece, nullptr, out, nullptr);
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(out, nullptr, to, &dst);
  }
  SDL_FreeSurface(piece);
  SDL_FreeSurface(out);
}

}  // namespace

SDL_Surface* slicedSurface(SDL_Surface* src, int width, int height, int border, int borderPixels) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  SDL_BlendMode mode;
  SDL_GetSurfaceBlendMode(src, &mode);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  if (border > 0) {
    int b = std::min({borderPixels, width / 2, height / 2});
    // Cut positions in the source and the target. With a source 30 wide, border 10, width 100 and
    // b 5, the columns 0-10, 10-20 and 20-30 land on 0-5, 5-95 and 95-100.
    int sx[4] = {0, border, src->w - border, src->w};
    int sy[4] = {0, border, src->h - border, src->h};
    int dx[4] = {0, b, width - b, width};
    int dy[4] = {0, b, height - b, height};
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col)
        stretch(src, {sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]}, out,
                {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
  } else {
    stretch(src, {0, 0, src->w, src->h}, out, {0, 0, width, height});
  }
  SDL_SetSurfaceBlendMode(src, mode);
  return out;
}

}  // namespace engine
