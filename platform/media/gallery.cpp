#include "platform/media/gallery.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/whole_file.h"
#include "platform/media/media_file.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// The value of XDG_VIDEOS_DIR in a user-dirs.dirs file: "$HOME/..." or an absolute path.
std::optional<fs::path> videosEntry(const fs::path& file, const fs::path& home) {
  std::string why;
  std::istringstream in(readWholeFile(file, 1 << 16, why).value_or(""));
  std::string line;
  std::optional<fs::path> found;
  while (std::getline(in, line)) {
    constexpr std::string_view key = "XDG_VIDEOS_DIR=\"";
    if (!line.starts_with(key)) continue;
    size_t end = line.rfind('"');
    if (end < key.size()) continue;
    std::string value = line.substr(key.size(), end - key.size());
    if (value.starts_with("$HOME")) {
      std::string rest = value.substr(5);
      // Set to the home folder itself means the folder is switched off.
      found = rest.empty() || rest == "/" ? std::nullopt
                                          : std::optional(home / fs::path(rest).relative_path());
    } else if (fs::path(value).is_absolute()) {
      found = fs::path(value);
    }
  }
  return found;
}

// An album is one folder name; anything that would lead elsewhere is not one.
bool plainName(std::string_view name) {
  return name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

// Copies into a new file, never over one that exists (even one another program makes between
// two tries), and says why it failed in the system's own words: the library's copy_file calls a
// full disk an input/output error.
std::error_code copyToNew(const fs::path& from, const fs::path& to) {
  auto failure = [] { return std::error_code(errno, std::generic_category()); };
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return failure();
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    std::error_code ec = failure();
    ::close(in);
    return ec;
  }
  std::vector<char> buffer(1 << 16);
  std::error_code ec;
  while (!ec) {
    ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got == 0) break;
    if (got < 0) {
      if (errno != EINTR) ec = failure();
      continue;
    }
    for (ssize_t put = 0; put < got && !ec;) {
      ssize_t n = ::write(out, buffer.data() + put, static_cast<size_t>(got - put));
      if (n >= 0)
        put += n;
      else if (errno != EINTR)
        ec = failure();
    }
  }
  if (::close(out) != 0 && !ec) ec = failure();
  ::close(in);
  return ec;
}

fs::path numbered(const fs::path& folder, const fs::path& name, int n) {
  if (n == 1) return folder / name;
  return folder /
         (name.stem().string() + " (" + std::to_string(n) + ")" + name.extension().string());
}

}  // namespace

fs::path userVideosFolder(const char* home, const char* xdgConfigHome) {
  if (!home || !fs::path(home).is_absolute()) return {};
  fs::path config = xdgConfigHome && fs::path(xdgConfigHome).is_absolute()
                        ? fs::path(xdgConfigHome)
                        : fs::path(home) / ".config";
  if (auto entry = videosEntry(config / "user-dirs.dirs", home)) return *entry;
  return fs::path(home) / "Videos";
}

fs::path FolderGallery::save(const fs::path& video, std::string_view album) {
  if (auto reason = unplayableReason(video)) {
    Log::warning("Gallery: not saving " + video.string() + ": " + *reason);
    return {};
  }
  if (!plainName(album)) {
    Log::warning("Gallery: not saving " + video.string() + ": \"" + std::string(album) +
                 "\" is not an album name");
    return {};
  }
  fs::path folder = album.empty() ? folder_ : folder_ / album;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (folder_.empty() || !fs::is_directory(folder, ec)) {
    Log::warning("Gallery: not saving " + video.string() + ": no gallery folder " +
                 folder.string());
    return {};
  }
  for (int n = 1; n < 1000; ++n) {
    fs::path target = numbered(folder, video.filename(), n);
    ec = copyToNew(video, target);
    if (!ec) {
      Log::write("Gallery: saved " + video.string() + " as " + target.string());
      return target;
    }
    if (ec == std::errc::file_exists) continue;
    std::string why = ec.message();
    fs::remove(target, ec);  // a half-written copy (a full disk) is no video
    Log::error("Gallery: could not save " + video.string() + " to " + folder.string() + ": " + why);
    return {};
  }
  Log::warning("Gallery: not saving " + video.string() + ": too many videos of that name in " +
               folder.string());
  return {};
}

}  // namespace engine
