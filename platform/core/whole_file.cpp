/*
 * Reads a regular file into a string under a size limit, and words sizes for the error text. The
 * descriptor is opened first and then examined with fstat, so the checks apply to the very file
 * that is read.
 */
#include "platform/core/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

// Uses a larger unit only when it divides evenly: 1048576 gives "1 MiB", but 1536 leaves 512 over
// a KiB and gives "1536 bytes".
std::string sizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, size_t maxBytes,
                                         std::string& error) {
  // Not blocking: opening a pipe with no writer would otherwise wait for one forever.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = std::string("cannot be read: ") + std::strerror(errno);
    return std::nullopt;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "is a directory";
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "is not a regular file (a pipe or a device)";
    return std::nullopt;
  }
  auto tooLarge = [&] {
    error = "is larger than " + sizeText(maxBytes);
    return std::nullopt;
  };
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
  // One byte more than allowed, in case the file grew since.
  std::string bytes(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t have = 0;
  while (have < bytes.size()) {
    ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = std::string("cannot be read: ") + std::strerror(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
    // A full buffer may mean there is more than fstat reported (files in /proc report size 0), so
    // it doubles. The cap of maxBytes + 1 leaves room for the one byte that proves the limit was
    // passed.
    if (have == bytes.size() && have <= maxBytes) bytes.resize(std::min(maxBytes + 1, have * 2));
  }
  if (have > maxBytes) return tooLarge();
  bytes.resize(have);
  return bytes;
}

}  // namespace engine
