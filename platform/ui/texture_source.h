#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// A picture that changes at run time on another thread (a camera). ARGB8888 rows.
class TextureSource {
 public:
  using Upload = std::function<void(const uint32_t* argb, int width, int height)>;
  virtual ~TextureSource() = default;
  // Calls `upload` with the picture when there is a newer one than `serial`, and moves
  // `serial` on.
  virtual void readIfNewer(uint64_t& serial, const Upload& upload) = 0;
  // Whether every picture it gives is fully opaque, so nothing drawn under one shows through.
  virtual bool opaque() const { return false; }
};

}  // namespace engine
