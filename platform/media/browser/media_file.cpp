#include "platform/media/media_file.h"

namespace engine {

// The page has no video decoder (FFmpeg stays native): no file is a video it can play.
std::optional<std::string> unplayableReason(const std::filesystem::path&) {
  return "this page has no video decoder";
}

}  // namespace engine
