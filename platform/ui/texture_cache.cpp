/*
 * Keeps textures by key and destroys those that go unused for too long. find and put stamp an
 * entry with the current frame number, and endFrame advances that number and drops stale entries,
 * so it has to run once per frame. tintedTexture stands apart: it colours a surface and uploads
 * it.
 */
#include "platform/ui/texture_cache.h"

#include "platform/ui/canvas.h"

namespace engine {
namespace {

constexpr uint64_t kKeepFrames = 180;  // a few seconds unused, then a cached picture goes

// Expects 32-bit pixels with alpha in the top byte. White changes nothing, so it returns early.
void tintPixels(SDL_Surface* s, Color c) {
  Uint32 k[4] = {colourByte(c.a), colourByte(c.r), colourByte(c.g), colourByte(c.b)};
  if (k[0] == 255 && k[1] == 255 && k[2] == 255 && k[3] == 255) return;
  for (int y = 0; y < s->h; ++y) {
    // In size_t: a tall picture's byte offset does not fit an int.
    size_t offset = static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + offset);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      // Adding 127 rounds to the nearest value: 200 * 127 / 255 is 99.6 and gives 100.
      Uint32 a = ((p >> 24) * k[0] + 127) / 255, r = (((p >> 16) & 0xff) * k[1] + 127) / 255;
      Uint32 g = (((p >> 8) & 0xff) * k[2] + 127) / 255, b = ((p & 0xff) * k[3] + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace

// Has to run while the renderer still exists, because destroying an SDL renderer frees its
// textures.
TextureCache::~TextureCache() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.image.texture);
}

// The result points into the cache and is valid only until the entry is dropped.
const CachedImage* TextureCache::find(std::string_view key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return &it->second.image;
}

void TextureCache::put(std::string key, CachedImage image) {
  entries_.emplace(std::move(key), Entry{image, frame_});
}

void TextureCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.image.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Changes the surface's pixels in place and leaves freeing it to the caller. Returns null if the
// upload fails.
SDL_Texture* tintedTexture(SDL_Renderer* renderer, SDL_Surface* surface, Color tint) {
  tintPixels(surface, tint);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return tex;
}

}  // namespace engine
