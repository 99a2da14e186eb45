#include "platform/ui/canvas.h"

#include "platform/ui/text_line.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr uint64_t kTextKeepFrames = 180;  // a few seconds unused, then a cached picture goes

std::string colourKey(Color c) {
  return std::to_string(colourByte(c.r)) + ',' + std::to_string(colourByte(c.g)) + ',' +
         std::to_string(colourByte(c.b)) + ',' + std::to_string(colourByte(c.a));
}

std::string textKey(const Font& font, int pixels, int wrapWidth, TextAnchor align, Color colour,
                    std::string_view text) {
  std::string key = font.name();
  key += '|' + std::to_string(pixels) + '|' + std::to_string(wrapWidth) + '|' +
         std::to_string(static_cast<int>(align)) + '|' + colourKey(colour) + '|';
  key += text;
  return key;
}

// Multiplies every pixel of an ARGB8888 surface by the colour.
void tintPixels(SDL_Surface* s, Color c) {
  Uint32 k[4] = {colourByte(c.a), colourByte(c.r), colourByte(c.g), colourByte(c.b)};
  if (k[0] == 255 && k[1] == 255 && k[2] == 255 && k[3] == 255) return;
  for (int y = 0; y < s->h; ++y) {
    // In size_t: a tall picture's byte offset does not fit an int.
    size_t offset = static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + offset);
    for (int x = 0; x < s->w; ++x) {
      Uint32 p = row[x];
      Uint32 a = ((p >> 24) * k[0] + 127) / 255, r = (((p >> 16) & 0xff) * k[1] + 127) / 255;
      Uint32 g = (((p >> 8) & 0xff) * k[2] + 127) / 255, b = ((p & 0xff) * k[3] + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface, Color tint) {
  tintPixels(surface, tint);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, surface);
  if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return tex;
}

int horizontal(TextAnchor a) {
  return static_cast<int>(a) % 3;
}

// Size in pixels of wrapped lines drawn `skip` pixels apart.
SDL_Point extent(Font& font, int pixels, const std::vector<std::string>& lines, int skip) {
  int maxWidth = 0;
  for (auto& line : lines) maxWidth = std::max(maxWidth, lineWidth(font, pixels, line));
  return {maxWidth, static_cast<int>(lines.size()) * skip};
}

}  // namespace

Uint8 colourByte(float component) {
  return static_cast<Uint8>(std::lround(std::clamp(component, 0.f, 1.f) * 255));
}

Canvas::Canvas(SDL_Renderer* renderer, Vector2 referenceSize)
    : renderer_(renderer), reference_(referenceSize) {}

Canvas::~Canvas() {
  for (auto* cache : {&texts_, &scaled_})
    for (auto& [key, cached] : *cache) SDL_DestroyTexture(cached.image.texture);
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

namespace {

// Stretches part of a sprite into part of the target, smoothly.
void stretch(SDL_Surface* from, SDL_Rect src, SDL_Surface* to, SDL_Rect dst) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  if (src.w == dst.w && src.h == dst.h) {
    SDL_BlitSurface(from, &src, to, &dst);
    return;
  }
  // Linear stretching wants an intermediate of the source rectangle's own.
  SDL_Surface* piece =
      SDL_CreateRGBSurfaceWithFormat(0, src.w, src.h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (piece && out) {
    SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(from, &src, piece, nullptr);
    if (SDL_SoftStretchLinear(piece, nullptr, out, nullptr) != 0)
      SDL_BlitScaled(piece, nullptr, out, nullptr);
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(out, nullptr, to, &dst);
  }
  SDL_FreeSurface(piece);
  SDL_FreeSurface(out);
}

}  // namespace

SDL_Texture* Canvas::spriteAt(const Sprite& sprite, int width, int height, Color tint, int border,
                              int borderPixels) {
  if (width <= 0 || height <= 0) return nullptr;
  std::string key = sprite.path() + '|' + std::to_string(width) + 'x' + std::to_string(height) +
                    '|' + std::to_string(border) + '|' + std::to_string(borderPixels) + '|' +
                    colourKey(tint);
  auto it = scaled_.find(key);
  if (it != scaled_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image.texture;
  }
  SDL_Surface* src = sprite.surface();
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  SDL_BlendMode mode;
  SDL_GetSurfaceBlendMode(src, &mode);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  if (border > 0) {
    int b = std::min({borderPixels, width / 2, height / 2});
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
  SDL_Texture* tex = toTexture(renderer_, out, tint);
  SDL_FreeSurface(out);
  scaled_.emplace(std::move(key), CachedText{{tex, width, height}, frame_});
  return tex;
}

std::vector<std::string> Canvas::wrap(Font& font, int pixels, std::string_view text,
                                      int wrapWidth) {
  std::vector<std::string> lines;
  auto width = [&](const std::string& s) { return lineWidth(font, pixels, s); };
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
  return extent(font, pixels, wrap(font, pixels, text, wrapWidth), TTF_FontLineSkip(ttf));
}

Canvas::TextImage Canvas::text(Font& font, int pixels, std::string_view text, int wrapWidth,
                               TextAnchor align, Color colour) {
  std::string key = textKey(font, pixels, wrapWidth, align, colour, text);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  TextImage image;
  TTF_Font* ttf = font.atSize(pixels);
  if (ttf && !text.empty()) {
    auto lines = wrap(font, pixels, text, wrapWidth);
    int skip = std::max(1, TTF_FontLineSkip(ttf));
    // Lines past the tallest picture the canvas makes are not drawn.
    lines.resize(std::min(lines.size(), static_cast<size_t>(kMaxTextPixels / skip)));
    SDL_Point size = extent(font, pixels, lines, skip);
    size.x = std::min(size.x, kMaxTextPixels);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size.x), std::max(1, size.y),
                                                        32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) return image;  // out of memory: nothing drawn, tried again next time
    SDL_FillRect(sheet, nullptr, 0);
    for (size_t i = 0; i < lines.size(); ++i) {
      SDL_Surface* line = renderLine(font, pixels, lines[i]);
      if (!line) continue;
      int x = 0;
      if (horizontal(align) == 1) x = (size.x - line->w) / 2;
      if (horizontal(align) == 2) x = size.x - line->w;
      SDL_Rect dst{x, static_cast<int>(i) * skip, line->w, line->h};
      SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(line, nullptr, sheet, &dst);
      SDL_FreeSurface(line);
    }
    image.texture = toTexture(renderer_, sheet, colour);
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
  for (auto* cache : {&texts_, &scaled_}) {
    for (auto it = cache->begin(); it != cache->end();) {
      if (frame_ - it->second.lastUsed > kTextKeepFrames) {
        SDL_DestroyTexture(it->second.image.texture);
        it = cache->erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace engine
