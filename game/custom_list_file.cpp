#include "game/custom_list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/core/services.h"
#include "platform/core/temporary_file.h"
#include "platform/core/utf8.h"
#include "platform/device/device_info.h"

namespace frente {
namespace {

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Reads until `size` bytes or the end: how many came, or -1.
ssize_t readUpTo(int fd, char* into, size_t size) {
  size_t have = 0;
  while (have < size) {
    ssize_t got = ::read(fd, into + have, size - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(have);
}

}  // namespace

std::filesystem::path customListPath() {
  return engine::services().device->persistentDataPath / kCustomListName;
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

bool readCustomListLines(const std::filesystem::path& file, CustomListLines& out,
                         std::string& error) {
  // Not blocking, and a plain file only: a pipe or a device would never end, or never start.
  Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) {
    error = std::string("Could not open ") + file.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(in.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = file.string() + " is not a regular file";
    return false;
  }
  // No more room than the file needs: a short list costs no 4 MiB buffer. One byte more says
  // whether the file goes on past what is read, and with what.
  const size_t want =
      std::min<uintmax_t>(static_cast<uintmax_t>(info.st_size), kMaxCustomListBytes);
  std::string bytes(want + 1, '\0');
  ssize_t got = readUpTo(in.fd, bytes.data(), bytes.size());
  if (got < 0) {
    error = "Could not read " + file.string();
    return false;
  }
  const bool more = static_cast<size_t>(got) > want;
  const char next = more ? bytes[want] : '\0';
  bytes.resize(std::min(static_cast<size_t>(got), want));
  out.whole = !more;
  if (!out.whole && bytes.size() < kMaxCustomListBytes) {
    error = "Could not read " + file.string() + ": it changed while it was read";
    return false;
  }
  if (!out.whole) {
    bytes.erase(bytes.find_last_of("\r\n") + 1);  // keep whole lines only
    // A CR LF cut in two: its LF belongs to the line read.
    bool splitLineEnd = bytes.size() == kMaxCustomListBytes && bytes.back() == '\r' && next == '\n';
    out.unreadFrom = bytes.size() + (splitLineEnd ? 1 : 0);
  } else {
    out.unreadFrom = bytes.size();
  }
  std::string_view rest(bytes);
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  while (!rest.empty()) {
    size_t end = rest.find_first_of("\r\n");
    out.lines.emplace_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    size_t skip = rest.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    rest.remove_prefix(end + skip);
  }
  return true;
}

bool readCustomList(const std::filesystem::path& file, std::vector<std::string>& words,
                    std::string& error) {
  CustomListLines read;
  bool ok = readCustomListLines(file, read, error);
  for (const std::string& line : read.lines) words.push_back(sanitizeUtf8(line));
  return ok;
}

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return true;
}

// Copies `from`'s bytes from `offset` to its end.
bool copyRest(const std::filesystem::path& from, uintmax_t offset, int to) {
  Descriptor in{::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0 || ::lseek(in.fd, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
  std::string buffer(1 << 16, '\0');
  for (;;) {
    ssize_t got = ::read(in.fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!writeAll(to, std::string_view(buffer.data(), static_cast<size_t>(got)))) return false;
  }
}

}  // namespace

bool writeCustomList(const std::filesystem::path& file, const std::vector<std::string>& lines,
                     std::optional<uintmax_t> keepFrom, uintmax_t& keptFrom, std::string& error) {
  std::error_code ec;
  auto status = std::filesystem::status(file, ec);
  const bool exists = std::filesystem::exists(status);
  if (exists && !std::filesystem::is_regular_file(status)) {
    error = file.string() + " is not a regular file";
    return false;
  }
  // Through a link to the file it names, so the link stays.
  std::filesystem::path target = exists ? std::filesystem::canonical(file, ec) : file;
  if (ec) target = file;
  struct stat old {};
  if (exists && (::access(target.c_str(), W_OK) != 0 || ::stat(target.c_str(), &old) != 0)) {
    error = "could not open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string temporary;
  Descriptor out{engine::createTemporaryFor(target, temporary)};
  if (out.fd < 0) {
    error = "could not open " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string bytes;
  // A first word that starts like a byte-order mark gets one of its own in front, or the next
  // read would take the word's for the file's.
  if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF")) bytes = "\xEF\xBB\xBF";
  for (const std::string& line : lines) (bytes += line) += '\n';
  bool ok = (!exists || ::fchmod(out.fd, old.st_mode & 07777) == 0) && writeAll(out.fd, bytes) &&
            (!keepFrom || copyRest(target, *keepFrom, out.fd)) && ::fsync(out.fd) == 0;
  ok = ::close(std::exchange(out.fd, -1)) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    error = "could not write " + file.string() + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  keptFrom = bytes.size();
  return true;
}

}  // namespace frente
