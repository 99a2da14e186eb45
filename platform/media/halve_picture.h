#pragma once

#include <cstdint>

namespace engine {

// Writes the picture at half its width and height: each ARGB8888 pixel of `to` (width x height)
// is the mean of the 2x2 pixels of `from` (at least twice as wide and tall) it covers, per
// channel (the mean of the two rows' means, each rounded up, so at most one above the exact
// mean).
void halvePicture(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch, int width,
                  int height);

}  // namespace engine
