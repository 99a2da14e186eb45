#include "platform/media/halve_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

uint32_t exactMean(const uint32_t (&four)[4]) {
  uint32_t mean = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sum = 0;
    for (uint32_t p : four) sum += (p >> shift) & 0xff;
    mean |= ((sum + 2) / 4) << shift;
  }
  return mean;
}

// Each channel is averaged on its own, with no carry into its neighbour, within one of the
// exact mean; rows are found through the pitch, and nothing past the width is written. Wide
// enough for the four-at-a-time path and the pixels after it.
TEST(HalvePicture, EachPixelIsTheMeanOfItsFourPerChannel) {
  constexpr int kOut = 7, kPitchPixels = 2 * kOut + 3;
  std::vector<uint32_t> from(2 * kPitchPixels, 0x11111111);
  uint32_t seed = 12345;
  for (auto& p : from) p = seed = seed * 1103515245u + 12345u;
  from[0] = from[1] = from[kPitchPixels] = from[kPitchPixels + 1] = 0xffffffff;
  std::vector<uint32_t> to(kOut + 1, 0xdeadbeef);
  engine::halvePicture(reinterpret_cast<const uint8_t*>(from.data()), kPitchPixels * 4,
                       reinterpret_cast<uint8_t*>(to.data()), (kOut + 1) * 4, kOut, 1);
  EXPECT_EQ(to[0], 0xffffffffu);
  for (int x = 0; x < kOut; ++x) {
    uint32_t four[4] = {from[2 * x], from[2 * x + 1], from[kPitchPixels + 2 * x],
                        from[kPitchPixels + 2 * x + 1]};
    uint32_t want = exactMean(four);
    for (int shift = 0; shift < 32; shift += 8) {
      int got = (to[x] >> shift) & 0xff, exact = (want >> shift) & 0xff;
      EXPECT_GE(got, exact - 1) << "pixel " << x << " shift " << shift;
      EXPECT_LE(got, exact + 1) << "pixel " << x << " shift " << shift;
    }
  }
  EXPECT_EQ(to[kOut], 0xdeadbeefu);
}

}  // namespace
