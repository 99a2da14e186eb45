#pragma once

#include <filesystem>
#include <string_view>

#include "canvas.h"

namespace make_art {

// The sprite folder of the game: the sprite "A/B/c" is the file A/B/c.png under the root.
class SpriteFolder {
 public:
  explicit SpriteFolder(std::filesystem::path root);

  // Writes the picture under its sprite name, making folders as needed; failures are logged and
  // counted, and the run goes on.
  void save(const Canvas& canvas, std::string_view name);

  int written() const { return written_; }
  int failed() const { return failed_; }

 private:
  std::filesystem::path root_;
  int written_ = 0;
  int failed_ = 0;
};

}  // namespace make_art
