/*
 * Turns sprite names into PNG paths under one root and counts how each save ended, so that a
 * caller can go on after a failure and judge the whole run from the totals.
 */
#include "sprite_folder.h"

#include <iostream>
#include <system_error>
#include <utility>

namespace make_art {

SpriteFolder::SpriteFolder(std::filesystem::path root) : root_(std::move(root)) {}

void SpriteFolder::save(const Canvas& canvas, std::string_view name) {
  const std::filesystem::path path = root_ / (std::string(name) + ".png");
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    std::cerr << "make-art: cannot make the folder " << path.parent_path() << ": "
              << error.message() << "\n";
    ++failed_;
    return;
  }
  if (canvas.savePng(path)) {
    ++written_;
  } else {
    ++failed_;
  }
}

}  // namespace make_art
