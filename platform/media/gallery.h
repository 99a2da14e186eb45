#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The device's gallery on the desktop: a folder of videos. Saving copies a video there; the
// original stays where it is and nothing already in the gallery is ever overwritten.
class Gallery {
 public:
  explicit Gallery(std::filesystem::path folder) : folder_(std::move(folder)) {}
  const std::filesystem::path& folder() const { return folder_; }

  // Copies a playable video into the gallery (an album is a folder inside it; empty: the gallery
  // itself) under its own name, or "name (2).mp4" and so on when that is taken. Logs where it
  // went, or why nothing happened. Gives the copy's path, empty when there is none.
  std::filesystem::path save(const std::filesystem::path& video, std::string_view album);

 private:
  std::filesystem::path folder_;
};

// The user's videos folder: XDG_VIDEOS_DIR from user-dirs.dirs in the configuration folder
// ($XDG_CONFIG_HOME, or HOME/.config), else HOME/Videos. Empty when HOME is not known.
std::filesystem::path userVideosFolder(const char* home, const char* xdgConfigHome);

}  // namespace engine
