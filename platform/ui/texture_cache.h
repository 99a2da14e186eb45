#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/vec.h"

namespace engine {

// A texture with its size in pixels.
struct CachedImage {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
};

// Pictures drawn once and kept by key; one nobody asked for during a few seconds of frames is
// freed. Owns its textures.
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture under `key`, now counted as used; nullptr when there is none.
  const CachedImage* find(std::string_view key);
  void put(std::string key, CachedImage image);
  // Ends a frame: frees what has gone unused too long.
  void endFrame();

 private:
  struct Entry {
    CachedImage image;
    uint64_t lastUsed;
  };
  std::map<std::string, Entry, std::less<>> entries_;
  uint64_t frame_ = 0;
};

// Multiplies every pixel of an ARGB8888 surface by the colour, then makes a blending texture of
// it.
SDL_Texture* tintedTexture(SDL_Renderer* renderer, SDL_Surface* surface, Color tint);

}  // namespace engine
