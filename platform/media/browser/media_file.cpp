#include <array>
#include <fstream>
#include <system_error>

#include "platform/media/media_file.h"

namespace engine {

// The page plays films in the browser's own <video>, which says whether it can when it plays:
// here a film only has to be there, with the start of an MP4 or WebM file.
std::optional<std::string> unplayableReason(const std::filesystem::path& file) {
  if (file.empty()) return "no file";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return "no such file";
  std::array<unsigned char, 8> head{};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return "the file is too short";
  bool webm = head[0] == 0x1A && head[1] == 0x45 && head[2] == 0xDF && head[3] == 0xA3;
  bool mp4 = head[4] == 'f' && head[5] == 't' && head[6] == 'y' && head[7] == 'p';
  if (!webm && !mp4) return "not an MP4 or WebM film";
  return std::nullopt;
}

}  // namespace engine
