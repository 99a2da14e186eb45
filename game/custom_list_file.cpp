#include "game/custom_list_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/device/current_device.h"

namespace frente {

std::filesystem::path customListPath() {
  return engine::Device::info().persistentDataPath / "list1.txt";
}

std::string sanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80           ? 1
                 : (c >> 5) == 0x6  ? 2
                 : (c >> 4) == 0xE  ? 3
                 : (c >> 3) == 0x1E ? 4
                                    : 0;
    bool ok = len > 0 && i + len <= s.size();
    for (size_t k = 1; ok && k < len; ++k)
      ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && len > 1) {
      // Overlong forms, surrogates and values past U+10FFFF are not text either.
      uint32_t cp = c & (0x7F >> len);
      for (size_t k = 1; k < len; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= minimum[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (ok) {
      out.append(s.substr(i, len));
      i += len;
    } else {
      out += "\xEF\xBF\xBD";
      ++i;
    }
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
