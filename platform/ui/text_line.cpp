#include "platform/ui/text_line.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/utf8.h"

namespace engine {
namespace {

struct Run {
  TTF_Font* font;
  std::string text;
};

std::vector<Run> runs(Font& font, int pixels, std::string_view line) {
  TTF_Font* main = font.atSize(pixels);
  std::shared_ptr<Font> fallback = Resources::fallbackFont();
  TTF_Font* other = fallback ? fallback->atSize(pixels) : nullptr;
  std::vector<Run> out;
  for (size_t i = 0; i < line.size();) {
    size_t start = i;
    int32_t cp = utf8::decode(line, i);
    if (cp < 0) cp = 0xFFFD;
    TTF_Font* use = main;
    if (other && !TTF_GlyphIsProvided32(main, cp) && TTF_GlyphIsProvided32(other, cp)) use = other;
    if (out.empty() || out.back().font != use) out.push_back({use, ""});
    out.back().text.append(line.substr(start, std::min(i, line.size()) - start));
  }
  return out;
}

int width(const std::vector<Run>& pieces) {
  int total = 0;
  for (const Run& run : pieces) {
    int w = 0, h = 0;
    if (run.font && TTF_SizeUTF8(run.font, run.text.c_str(), &w, &h) == 0) total += w;
  }
  return total;
}

}  // namespace

int lineWidth(Font& font, int pixels, std::string_view line) {
  return width(runs(font, pixels, line));
}

SDL_Surface* renderLine(Font& font, int pixels, std::string_view line) {
  TTF_Font* main = font.atSize(pixels);
  if (!main || line.empty()) return nullptr;
  std::vector<Run> pieces = runs(font, pixels, line);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
      0, std::max(1, width(pieces)), TTF_FontHeight(main), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int x = 0;
  for (const Run& run : pieces) {
    SDL_Surface* part = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), {255, 255, 255, 255});
    if (!part) continue;
    // Share the baseline with the game font.
    SDL_Rect dst{x, TTF_FontAscent(main) - TTF_FontAscent(run.font), part->w, part->h};
    SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(part, nullptr, out, &dst);
    x += part->w;
    SDL_FreeSurface(part);
  }
  return out;
}

}  // namespace engine
