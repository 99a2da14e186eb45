/*
 * Deletes a stored video after checking that its resolved path lies inside the data folder.
 */
#include "shell/round_video_file.h"

#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/device/device_info.h"

namespace frente {

namespace fs = std::filesystem;

void deleteRoundVideo(const std::string& stored) {
  if (stored == "0" || stored.empty()) return;
  fs::path file(stored);
  std::error_code folderError, ec;
  fs::path folder =
      fs::weakly_canonical(engine::services().device->persistentDataPath, folderError);
  fs::path target = fs::weakly_canonical(file, ec);
  auto rel = target.lexically_relative(folder);
  // Resolving first removes ".." steps and links: "data/../x" becomes relative path "../x" and is
  // refused, as is the folder itself (".").
  if (folderError || ec || rel.empty() || rel == "." || *rel.begin() == "..") {
    engine::Log::warning("Error deleting " + stored + ": not a video of this game");
    return;
  }
  if (!fs::exists(file.parent_path(), ec)) {
    engine::Log::warning("Error deleting Could not find a part of the path '" + stored + "'.");
    return;
  }
  // A file already gone sets no error, so nothing is logged for it.
  fs::remove(file, ec);
  if (ec) engine::Log::error("Error deleting " + ec.message());
}

}  // namespace frente
