/*
 * Draws shapes, gradients and masks into a grid of floating-point pixels and writes it out as a
 * PNG. The fills and paint work out a coverage for a pixel and hand it with a straight colour to
 * blendPixel, which composites it over the premultiplied pixels, so later calls lie on top of
 * earlier ones. savePng turns the pixels back into straight 8-bit ARGB through toArgb. blurred
 * does not touch a canvas: it returns a larger, softer mask for paint to draw.
 */
#include "canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>

namespace make_art {
namespace {

// One box-blur pass along rows (`step` 1) or columns (`step` width) of a padded mask.
void boxPass(std::vector<float>& values, int lines, int count, int lineStride, int step,
             int radius) {
  // A copy of the row or column, because the loop below overwrites values that the sliding window
  // still has to subtract.
  std::vector<float> line(static_cast<std::size_t>(count));
  const float window = static_cast<float>(2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    float* first = values.data() + static_cast<std::ptrdiff_t>(l) * lineStride;
    for (int i = 0; i < count; ++i) line[static_cast<std::size_t>(i)] = first[i * step];
    float sum = 0.0f;
    for (int i = -radius; i <= radius; ++i) {
      if (i >= 0 && i < count) sum += line[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < count; ++i) {
      // The divisor stays the full window even near the ends, so cells outside count as zero. The
      // window then slides by one: with radius 2 at i = 3, index 1 leaves and index 6 enters,
      // giving 2 to 6 for i = 4.
      first[i * step] = sum / window;
      const int leaving = i - radius;
      const int entering = i + radius + 1;
      if (leaving >= 0) sum -= line[static_cast<std::size_t>(leaving)];
      if (entering < count) sum += line[static_cast<std::size_t>(entering)];
    }
  }
}

// Divides the alpha back out, since the PNG holds straight colours; zero alpha returns first
// because it cannot be a divisor. Red 0.25 at alpha 0.5 becomes 0.5, stored as 128.
std::uint32_t toArgb(Colour premultiplied) {
  const float a = std::clamp(premultiplied.a, 0.0f, 1.0f);
  if (a <= 0.0f) return 0;
  const auto channel = [a](float value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value / a, 0.0f, 1.0f) * 255.0f));
  };
  return static_cast<std::uint32_t>(std::lround(a * 255.0f)) << 24 |
         channel(premultiplied.r) << 16 | channel(premultiplied.g) << 8 | channel(premultiplied.b);
}

}  // namespace

Mask blurred(const Mask& mask, int boxRadius) {
  // Each of the three passes carries coverage `boxRadius` further: radius 2 needs 6 cells a side,
  // so 100 x 40 grows to 112 x 52.
  const int pad = boxRadius * 3;
  Mask out{mask.width + 2 * pad, mask.height + 2 * pad, {}};
  out.coverage.assign(static_cast<std::size_t>(out.width * out.height), 0.0f);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      out.coverage[static_cast<std::size_t>((y + pad) * out.width + x + pad)] = mask.at(x, y);
    }
  }
  for (int pass = 0; pass < 3; ++pass) {
    boxPass(out.coverage, out.height, out.width, out.width, 1, boxRadius);
    boxPass(out.coverage, out.width, out.height, 1, out.width, boxRadius);
  }
  return out;
}

Paint verticalGradient(Colour top, Colour bottom, float y0, float y1) {
  // `y0` and `y1` must differ, as their difference is the divisor.
  return [=](float, float y) {
    return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
  };
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), Colour{0.0f, 0.0f, 0.0f, 0.0f}) {}

// `x` and `y` must lie inside the canvas; nothing checks them here. White at coverage 0.5 over
// opaque black gives 0.5 in each colour channel and alpha 1.
void Canvas::blendPixel(int x, int y, Colour colour, float coverage) {
  const float a = colour.a * coverage;
  if (a <= 0.0f) return;
  Colour& dst = pixels_[static_cast<std::size_t>(y * width_ + x)];
  const float keep = 1.0f - a;
  dst = {colour.r * a + dst.r * keep, colour.g * a + dst.g * keep, colour.b * a + dst.b * keep,
         a + dst.a * keep};
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // A straight edge crossing a pixel covers it by about 0.5 minus the centre's distance.
      const float coverage = std::clamp(0.5f - shape(px, py), 0.0f, 1.0f);
      if (coverage > 0.0f) blendPixel(x, y, paint(px, py), coverage);
    }
  }
}

void Canvas::fill(const Shape& shape, Colour colour) {
  fill(shape, [colour](float, float) { return colour; });
}

void Canvas::fillSoft(const Shape& shape, Colour colour, float sigma) {
  // Half of erfc is the Gaussian falloff across a straight edge: 0.5 on the edge, about 0.16 one
  // `sigma` outside. `sigma` must be above zero.
  const float scale = 1.0f / (sigma * std::sqrt(2.0f));
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      blendPixel(x, y, colour, 0.5f * std::erfc(d * scale));
    }
  }
}

void Canvas::paint(const Mask& mask, int left, int top, Colour colour) {
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      const int cx = left + x;
      const int cy = top + y;
      // Parts of the mask beyond the canvas are dropped here, before blendPixel indexes the
      // pixels.
      if (cx >= 0 && cy >= 0 && cx < width_ && cy < height_) {
        blendPixel(cx, cy, colour, mask.at(x, y));
      }
    }
  }
}

bool Canvas::savePng(const std::filesystem::path& path) const {
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888),
      &SDL_FreeSurface);
  if (!surface) {
    std::cerr << "make-art: cannot create a surface for " << path << ": " << SDL_GetError() << "\n";
    return false;
  }
  for (int y = 0; y < height_; ++y) {
    // `pitch` counts bytes and may exceed four times the width, so rows are found by byte offset.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * surface->pitch);
    for (int x = 0; x < width_; ++x)
      row[x] = toArgb(pixels_[static_cast<std::size_t>(y * width_ + x)]);
  }
  if (IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
    std::cerr << "make-art: cannot write " << path << ": " << IMG_GetError() << "\n";
    return false;
  }
  return true;
}

}  // namespace make_art
