#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzing {

// A folder of the fuzzing process's own for the files a target writes, under $TMPDIR (which
// scripts/fuzz points into build/fuzz), removed when the process ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("frente-fuzz-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

  // `name` in the folder holding exactly these bytes (whatever was there before goes).
  std::filesystem::path write(const std::string& name, const uint8_t* data, size_t size) const {
    std::filesystem::path file = path_ / name;
    std::error_code ignored;
    std::filesystem::remove_all(file, ignored);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace fuzzing
