#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The device's gallery, as services().gallery. Saving copies a video there; the original stays
// where it is.
class Gallery {
 public:
  virtual ~Gallery() = default;
  // Copies a playable video into the gallery, in an album (empty: the gallery's default place).
  // Logs where it went, or why nothing happened. Gives the copy's path, empty when there is none.
  virtual std::filesystem::path save(const std::filesystem::path& video,
                                     std::string_view album) = 0;

  // A device with no gallery: nothing is saved, and the log says so.
  static Gallery& none();
};

// The desktop's gallery: a folder of videos; an album is a folder inside it. A video keeps its
// name, or becomes "name (2).mp4" and so on when that is taken: nothing already in the gallery is
// ever overwritten.
class FolderGallery final : public Gallery {
 public:
  explicit FolderGallery(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::filesystem::path save(const std::filesystem::path& video, std::string_view album) override;

 private:
  std::filesystem::path folder_;
};

// The user's videos folder: XDG_VIDEOS_DIR from user-dirs.dirs in the configuration folder
// ($XDG_CONFIG_HOME, or HOME/.config), else HOME/Videos. Empty when HOME is not known.
std::filesystem::path userVideosFolder(const char* home, const char* xdgConfigHome);

}  // namespace engine
