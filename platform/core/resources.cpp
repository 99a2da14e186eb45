/*
 * Loads pictures and fonts on first request and shares them through one function-local cache.
 * Sprites are only watched there, so the callers' pointers keep them alive, while the map itself
 * holds fonts until clear(). Failed lookups are remembered too, which avoids repeated disk reads
 * and log lines.
 */
#include "platform/core/resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <set>

#include "platform/core/log.h"

namespace engine {
namespace {

struct Cache {
  std::filesystem::path dir = FRENTE_ASSET_DIR;
  // Pictures are held by what shows them: one no screen uses any more is freed (the category
  // pictures, for one, are no use during a round), and loaded again when a screen asks.
  std::map<std::string, std::weak_ptr<Sprite>, std::less<>> sprites;
  std::set<std::string, std::less<>> missingSprites;  // logged once
  std::map<std::string, std::shared_ptr<Font>, std::less<>> fonts;
};

Cache& cache() {
  static Cache c;
  return c;
}

// What the map holds for key, loaded (and kept, even when empty) on first use.
template <class T, class Load>
std::shared_ptr<T> cached(std::map<std::string, std::shared_ptr<T>, std::less<>>& map,
                          std::string_view key, Load load) {
  auto it = map.find(key);
  if (it != map.end()) return it->second;
  // A null result is stored as well, so a missing font is looked for and logged once.
  return map.emplace(std::string(key), load()).first->second;
}

}  // namespace

Sprite::Sprite(std::string path, SDL_Surface* surface)
    : path_(std::move(path)), surface_(surface) {}
Sprite::~Sprite() {
  SDL_FreeSurface(surface_);
}
int Sprite::width() const {
  return surface_->w;
}
int Sprite::height() const {
  return surface_->h;
}

bool Sprite::solidCentre(int border) const {
  auto known = solid_.find(border);
  if (known != solid_.end()) return known->second;
  SDL_Surface* s = surface_;
  // A border that leaves no middle counts as not solid: border 4 in a picture 8 pixels wide fails
  // because 8 < 8 is false.
  bool solid = border * 2 < s->w && border * 2 < s->h;
  for (int y = border; solid && y < s->h - border; ++y) {
    auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = border; solid && x < s->w - border; ++x)
      solid = row[x] == 0xFFFFFFFFu;  // ARGB8888 opaque white
  }
  // The scan runs once per border width, so later changes to the pixels would not be noticed.
  solid_[border] = solid;
  return solid;
}

Font::Font(std::string name, std::filesystem::path file)
    : name_(std::move(name)), file_(std::move(file)) {}

Font::~Font() {
  // TTF_Quit leaves open fonts unusable, so closing them is skipped once the library is down.
  if (TTF_WasInit())
    for (auto& [size, font] : sizes_) TTF_CloseFont(font);
}

TTF_Font* Font::atSize(int pixels) {
  auto it = sizes_.find(pixels);
  if (it != sizes_.end()) return it->second;
  // A failed start is not stored, so the next call tries again; a failed open is stored below as
  // null and logged once per size.
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  TTF_Font* font = TTF_OpenFont(file_.c_str(), pixels);
  if (!font) Log::error("Font " + name_ + " could not be opened: " + TTF_GetError());
  sizes_[pixels] = font;
  return font;
}

std::shared_ptr<Sprite> Resources::sprite(std::string_view path) {
  Cache& c = cache();
  auto held = c.sprites.find(path);
  if (held != c.sprites.end()) {
    // An expired entry falls through and is loaded again.
    if (auto sprite = held->second.lock()) return sprite;
  }
  if (c.missingSprites.count(path)) return nullptr;
  auto file = c.dir / "sprites" / (std::string(path) + ".png");
  if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
    // One fixed format lets solidCentre read each pixel as a 32-bit value; a failed conversion
    // ends as a missing sprite.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba) {
      auto sprite = std::make_shared<Sprite>(std::string(path), rgba);
      // An expired entry may still stand under this path, and a plain insert would leave it there.
      c.sprites.insert_or_assign(std::string(path), sprite);
      return sprite;
    }
  }
  Log::warning("Sprite not found: " + std::string(path));
  c.missingSprites.emplace(path);
  return nullptr;
}

std::shared_ptr<Font> Resources::font(std::string_view name) {
  return cached(cache().fonts, name, [name]() -> std::shared_ptr<Font> {
    auto file = cache().dir / "fonts" / (std::string(name) + ".ttf");
    if (std::filesystem::exists(file)) return std::make_shared<Font>(std::string(name), file);
    Log::warning("Font not found: " + std::string(name));
    return nullptr;
  });
}

std::shared_ptr<Font> Resources::fallbackFont() {
  static const char* const candidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
      "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
  };
  // This key shares the map with the named fonts, so the search runs once even when no candidate
  // exists.
  static constexpr std::string_view kName = "(fallback)";
  return cached(cache().fonts, kName, []() -> std::shared_ptr<Font> {
    for (const char* path : candidates)
      if (std::filesystem::exists(path)) return std::make_shared<Font>(std::string(kName), path);
    return nullptr;
  });
}

void Resources::setAssetDir(std::filesystem::path dir) {
  // Affects later loads only; fonts and missing names already cached stay until clear().
  cache().dir = std::move(dir);
}
const std::filesystem::path& Resources::assetDir() {
  return cache().dir;
}

void Resources::clear() {
  // Sprites still held elsewhere live on, but the next request loads a separate copy.
  cache().sprites.clear();
  cache().missingSprites.clear();
  cache().fonts.clear();
}

}  // namespace engine
