#include "game/custom_list_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/services.h"
#include "platform/core/utf8.h"
#include "platform/device/device_info.h"

namespace frente {

std::filesystem::path customListPath() {
  return engine::services().device->persistentDataPath / "list1.txt";
}

std::string sanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t start = i;
    if (engine::utf8::decode(s, i) < 0)
      out += "\xEF\xBF\xBD";
    else
      out.append(s.substr(start, i - start));
  }
  return out;
}

bool readCustomList(const std::filesystem::path& file, std::vector<std::string>& words,
                    std::string& error) {
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = file.string() + " is not a regular file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = std::string("Could not open ") + file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string bytes(kMaxCustomListBytes, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) {
    error = "Could not read " + file.string();
    return false;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  if (bytes.size() == kMaxCustomListBytes && in.peek() != std::char_traits<char>::eof())
    bytes.erase(bytes.find_last_of("\r\n") + 1);  // keep whole lines only
  std::string_view rest(bytes);
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  while (!rest.empty()) {
    size_t end = rest.find_first_of("\r\n");
    words.push_back(sanitizeUtf8(rest.substr(0, end)));
    if (end == std::string_view::npos) break;
    size_t skip = rest.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    rest.remove_prefix(end + skip);
  }
  return true;
}

}  // namespace frente
