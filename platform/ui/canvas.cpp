#include "platform/ui/canvas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr uint64_t kTextKeepFrames = 180;

std::string textKey(const Font& font, int pixels, int wrapWidth, TextAnchor align,
                    std::string_view text) {
  std::string key = font.name();
  key += '|' + std::to_string(pixels) + '|' + std::to_string(wrapWidth) + '|' +
         std::to_string(static_cast<int>(align)) + '|';
  key += text;
  return key;
}

int horizontal(TextAnchor a) {
  return static_cast<int>(a) % 3;
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, Vector2 referenceSize)
    : renderer_(renderer), reference_(referenceSize) {}

Canvas::~Canvas() {
  for (auto& [path, tex] : sprites_) SDL_DestroyTexture(tex);
  for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.image.texture);
}

Vector2 Canvas::resize(int w, int h) {
  pixelWidth_ = std::max(1, w);
  pixelHeight_ = std::max(1, h);
  scale_ = std::min(pixelWidth_ / reference_.x, pixelHeight_ / reference_.y);
  size_ = {pixelWidth_ / scale_, pixelHeight_ / scale_};
  return size_;
}

SDL_FRect Canvas::toPixels(const Rect& r) const {
  return {r.x * scale_, pixelHeight_ - (r.y + r.height) * scale_, r.width * scale_,
          r.height * scale_};
}

Vector2 Canvas::toCanvas(float px, float py) const {
  return {px / scale_, (pixelHeight_ - py) / scale_};
}

SDL_Texture* Canvas::textureFor(const Sprite& sprite) {
  auto it = sprites_.find(sprite.path());
  if (it != sprites_.end()) return it->second;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, sprite.surface());
  if (tex) {
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  sprites_.emplace(sprite.path(), tex);
  return tex;
}

std::vector<std::string> Canvas::wrap(Font& font, int pixels, std::string_view text,
                                      int wrapWidth) {
  std::vector<std::string> lines;
  TTF_Font* ttf = font.atSize(pixels);
  auto width = [&](const std::string& s) {
    int w = 0, h = 0;
    if (ttf) TTF_SizeUTF8(ttf, s.c_str(), &w, &h);
    return w;
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string_view paragraph =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (wrapWidth <= 0) {
      lines.emplace_back(paragraph);
    } else {
      std::string line;
      size_t pos = 0;
      while (pos < paragraph.size()) {
        size_t space = paragraph.find(' ', pos);
        std::string word(
            paragraph.substr(pos, space == std::string_view::npos ? space : space - pos));
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && width(candidate) > wrapWidth) {
          lines.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
      }
      lines.push_back(line);
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

SDL_Point Canvas::measure(Font& font, int pixels, std::string_view text, int wrapWidth) {
  TTF_Font* ttf = font.atSize(pixels);
  if (!ttf) return {0, 0};
  int maxWidth = 0;
  auto lines = wrap(font, pixels, text, wrapWidth);
  for (auto& line : lines) {
    int w = 0, h = 0;
    TTF_SizeUTF8(ttf, line.c_str(), &w, &h);
    maxWidth = std::max(maxWidth, w);
  }
  return {maxWidth, static_cast<int>(lines.size()) * TTF_FontLineSkip(ttf)};
}

Canvas::TextImage Canvas::text(Font& font, int pixels, std::string_view text, int wrapWidth,
                               TextAnchor align) {
  std::string key = textKey(font, pixels, wrapWidth, align, text);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  TextImage image;
  TTF_Font* ttf = font.atSize(pixels);
  if (ttf && !text.empty()) {
    auto lines = wrap(font, pixels, text, wrapWidth);
    SDL_Point size = measure(font, pixels, text, wrapWidth);
    int skip = TTF_FontLineSkip(ttf);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y),
                                                        32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(sheet, nullptr, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      SDL_Surface* line = TTF_RenderUTF8_Blended(ttf, lines[i].c_str(), {255, 255, 255, 255});
      if (!line) continue;
      int x = 0;
      if (horizontal(align) == 1) x = (size.x - line->w) / 2;
      if (horizontal(align) == 2) x = size.x - line->w;
      SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
      SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(line, nullptr, sheet, &dst);
      SDL_FreeSurface(line);
    }
    image.texture = SDL_CreateTextureFromSurface(renderer_, sheet);
    if (image.texture) {
      SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
    }
    image.width = size.x;
    image.height = size.y;
    SDL_FreeSurface(sheet);
  }
  texts_.emplace(std::move(key), CachedText{image, frame_});
  return image;
}

void Canvas::pushClip(const Rect& r) {
  SDL_FRect f = toPixels(r);
  SDL_Rect clip{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                static_cast<int>(std::ceil(f.w)), static_cast<int>(std::ceil(f.h))};
  if (!clips_.empty()) {
    SDL_Rect out;
    if (!SDL_IntersectRect(&clips_.back(), &clip, &out)) out = {0, 0, 0, 0};
    clip = out;
  }
  clips_.push_back(clip);
  SDL_RenderSetClipRect(renderer_, &clips_.back());
}

void Canvas::popClip() {
  clips_.pop_back();
  SDL_RenderSetClipRect(renderer_, clips_.empty() ? nullptr : &clips_.back());
}

void Canvas::endFrame() {
  ++frame_;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > kTextKeepFrames) {
      SDL_DestroyTexture(it->second.image.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
