#pragma once

#include <SDL.h>

namespace engine {

// A new ARGB8888 surface of width x height pixels holding the whole of `source` stretched
// smoothly; with `border` > 0 sliced in nine, its corners of `border` source pixels kept at
// `borderPixels` (no more than half the size) and the edges and middle stretched between them.
// Null when out of memory. The caller frees it.
SDL_Surface* slicedSurface(SDL_Surface* source, int width, int height, int border,
                           int borderPixels);

}  // namespace engine
