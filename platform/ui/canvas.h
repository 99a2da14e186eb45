#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/core/rect_transform.h"
#include "platform/core/resources.h"
#include "platform/ui/clip_stack.h"
#include "platform/ui/texture_cache.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A colour component from 0 to 1 as a byte, clamped.
Uint8 colourByte(float component);

// The drawing surface of one frame: an SDL renderer (a window's or a software one) seen
// through the canvas scaler. Layout works in canvas units of a phone-shaped reference size;
// the canvas grows the short side so a resized window keeps everything in proportion.
// Its helpers do one job each: texture_cache.h keeps drawn pictures, sprite_slicing.h stretches
// and slices sprites, text_layout.h breaks and measures text, clip_stack.h nests clipping.
class Canvas {
 public:
  Canvas(SDL_Renderer* renderer, Vector2 referenceSize);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Call when the output size changes; returns the canvas size in units.
  Vector2 resize(int pixelWidth, int pixelHeight);
  SDL_Renderer* renderer() const { return renderer_; }
  float scale() const { return scale_; }
  Vector2 size() const { return size_; }
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

  SDL_FRect toPixels(const Rect& r) const;
  Vector2 toCanvas(float px, float py) const;

  // The sprite drawn at exactly width x height pixels in `tint` (corners of `border` sprite
  // pixels kept at `borderPixels` when sliced), cached: the software renderer then only copies
  // pixels, with no stretching or colour work per frame, which is what keeps a frame cheap.
  SDL_Texture* spriteAt(const Sprite& sprite, int width, int height, Color tint, int border = 0,
                        int borderPixels = 0);

  using TextImage = CachedImage;
  // Text in `colour`, laid out in lines no wider than wrapWidth pixels (0: one line), cached.
  TextImage text(Font& font, int pixels, std::string_view text, int wrapWidth, TextAnchor align,
                 Color colour);
  // Size in pixels of what text() would draw.
  SDL_Point measure(Font& font, int pixels, std::string_view text, int wrapWidth);

  void pushClip(const Rect& r);
  void popClip();
  const SDL_Rect* clip() const { return clips_.current(); }

  // Frees cached pictures nobody drew for a while.
  void endFrame();

 private:
  SDL_Renderer* renderer_;
  Vector2 reference_;
  Vector2 size_{};
  float scale_ = 1;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  TextureCache texts_;
  TextureCache sprites_;
  ClipStack clips_;
};

}  // namespace engine
