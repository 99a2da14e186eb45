/*
 * Measures and renders one line using the given font and a fallback. The line is split into runs
 * wherever the font changes; lineWidth adds up their widths, while renderLine first cuts them to
 * the pixel limit and then places their pictures side by side.
 */
#include "platform/ui/text_line.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/utf8.h"

namespace engine {
namespace {

// Consecutive characters drawn with one font. The font is not closed here and may be null, in
// which case measuring skips the run.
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
    // A negative result marks bytes that do not decode; the replacement character then stands in
    // for them when the font is chosen.
    if (cp < 0) cp = 0xFFFD;
    TTF_Font* use = main;
    // The fallback is used only if it has a glyph the main font lacks; a character missing from
    // both stays with the main font. One such letter between two ordinary ones gives three runs.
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

// Cuts the runs to the characters that fit in kMaxTextPixels; the font library would otherwise
// make a picture of the whole run first.
void keepWithinLimit(std::vector<Run>& pieces) {
  // Width used by the runs so far. After 16000 pixels, the next run is measured against the
  // remaining 384.
  int x = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Run& run = pieces[i];
    int extent = 0, count = 0;
    if (!run.font ||
        TTF_MeasureUTF8(run.font, run.text.c_str(), kMaxTextPixels - x, &extent, &count) != 0)
      continue;
    std::string_view fits = utf8::prefix(run.text, static_cast<size_t>(std::max(0, count)));
    if (fits.size() < run.text.size()) {
      run.text.resize(fits.size());
      // Later runs go too, so nothing is drawn after the cut.
      pieces.resize(i + 1);
      return;
    }
    x += extent;
  }
}

}  // namespace

int lineWidth(Font& font, int pixels, std::string_view line) {
  return width(runs(font, pixels, line));
}

SDL_Surface* renderLine(Font& font, int pixels, std::string_view line) {
  TTF_Font* main = font.atSize(pixels);
  if (!main || line.empty()) return nullptr;
  std::vector<Run> pieces = runs(font, pixels, line);
  keepWithinLimit(pieces);
  // At least 1 wide, so text that measures zero still gets a valid surface.
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, std::clamp(width(pieces), 1, kMaxTextPixels),
                                     TTF_FontHeight(main), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, 0);
  int x = 0;
  for (const Run& run : pieces) {
    if (run.text.empty()) continue;
    SDL_Surface* part = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), {255, 255, 255, 255});
    if (!part) continue;
    // Share the baseline with the game font.
    SDL_Rect dst{x, TTF_FontAscent(main) - TTF_FontAscent(run.font), part->w, part->h};
    // Copied without blending, so the glyphs' alpha reaches the transparent surface unchanged.
    SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(part, nullptr, out, &dst);
    x += part->w;
    SDL_FreeSurface(part);
  }
  return out;
}

}  // namespace engine
