#include "platform/media/halve_picture.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// The mean of two pixels per channel, rounded up, as the vector instruction rounds.
uint32_t mean(uint32_t a, uint32_t b) {
  return (a | b) - (((a ^ b) & 0xfefefefe) >> 1);
}

}  // namespace

void halvePicture(const uint8_t* from, int fromPitch, uint8_t* to, int toPitch, int width,
                  int height) {
  for (int y = 0; y < height; ++y) {
    const auto* top =
        reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(2 * y) * fromPitch);
    const auto* bottom =
        reinterpret_cast<const uint32_t*>(from + static_cast<size_t>(2 * y + 1) * fromPitch);
    auto* out = reinterpret_cast<uint32_t*>(to + static_cast<size_t>(y) * toPitch);
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time: rows averaged, then each even pixel with the odd one beside it.
    for (; x + 4 <= width; x += 4) {
      __m128i a = _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * x)),
                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * x)));
      __m128i b =
          _mm_avg_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top + 2 * x + 4)),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + 2 * x + 4)));
      __m128 fa = _mm_castsi128_ps(a), fb = _mm_castsi128_ps(b);
      __m128i even = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(2, 0, 2, 0)));
      __m128i odd = _mm_castps_si128(_mm_shuffle_ps(fa, fb, _MM_SHUFFLE(3, 1, 3, 1)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_avg_epu8(even, odd));
    }
#endif
    for (; x < width; ++x)
      out[x] = mean(mean(top[2 * x], bottom[2 * x]), mean(top[2 * x + 1], bottom[2 * x + 1]));
  }
}

}  // namespace engine
