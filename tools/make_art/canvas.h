#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "colour.h"
#include "shapes.h"

namespace make_art {

// Coverage values (0..1) on a grid, such as rendered text.
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<float> coverage;

  float at(int x, int y) const { return coverage[static_cast<std::size_t>(y * width + x)]; }
};

// The mask softened by three box-blur passes of `boxRadius` (close to a Gaussian), grown by three
// times `boxRadius` on every side so nothing of the blur is cut off.
Mask blurred(const Mask& mask, int boxRadius);

// A colour per pixel position, for gradients.
using Paint = std::function<Colour(float x, float y)>;

// Vertical gradient from `top` at y = `y0` to `bottom` at y = `y1`.
Paint verticalGradient(Colour top, Colour bottom, float y0, float y1);

// An RGBA picture in floating point, composited with "over"; transparent where nothing is drawn.
class Canvas {
 public:
  Canvas(int width, int height);

  // Fills the shape with an anti-aliased edge.
  void fill(const Shape& shape, const Paint& paint);
  void fill(const Shape& shape, Colour colour);
  // Fills the shape as if blurred by a Gaussian of `sigma` pixels: for glows and shadows.
  void fillSoft(const Shape& shape, Colour colour, float sigma);
  // Paints `colour` through the mask, its top-left corner at (`left`, `top`).
  void paint(const Mask& mask, int left, int top, Colour colour);

  // Writes a 32-bit RGBA PNG; false (and a log line) when it cannot.
  bool savePng(const std::filesystem::path& path) const;

 private:
  void blendPixel(int x, int y, Colour colour, float coverage);

  int width_;
  int height_;
  std::vector<Colour> pixels_;  // premultiplied
};

}  // namespace make_art
