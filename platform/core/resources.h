#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Surface;
struct _TTF_Font;

namespace engine {

// A picture loaded from assets/sprites/<path>.png.
class Sprite {
 public:
  Sprite(std::string path, SDL_Surface* surface);
  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& path() const { return path_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const;
  int height() const;
  // Whether everything inside a border of that many pixels is opaque white, so a tinted, sliced
  // drawing can fill its middle instead of blending it.
  bool solidCentre(int border) const;

 private:
  std::string path_;
  SDL_Surface* surface_;
  mutable std::map<int, bool> solid_;
};

// A TrueType font from assets/fonts/<name>.ttf, opened at each pixel size on first use.
class Font {
 public:
  explicit Font(std::string name, std::filesystem::path file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  _TTF_Font* atSize(int pixels);

 private:
  std::string name_;
  std::filesystem::path file_;
  std::map<int, _TTF_Font*> sizes_;
};

// Sprites and fonts by path; a sprite stays loaded while something holds it. Missing resources
// are logged once and come back empty.
class Resources {
 public:
  static std::shared_ptr<Sprite> sprite(std::string_view path);
  static std::shared_ptr<Font> font(std::string_view name);
  // A system font with wide coverage, for characters the game font lacks; empty if none.
  static std::shared_ptr<Font> fallbackFont();
  static void setAssetDir(std::filesystem::path dir);
  static const std::filesystem::path& assetDir();
  // Drops everything loaded (fonts need TTF to still be open).
  static void clear();
};

}  // namespace engine
