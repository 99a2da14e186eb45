#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace frente {

// The log file in the data folder. Once it holds maxBytes it becomes FILE.1 (the one before is
// dropped) and a fresh FILE starts: the log can never hold more than twice maxBytes on disk.
class RotatingLogFile {
 public:
  static constexpr uintmax_t kMaxBytes = 8u << 20;

  explicit RotatingLogFile(std::filesystem::path file, uintmax_t maxBytes = kMaxBytes);
  bool isOpen() const { return out_.is_open() && out_.good(); }
  void write(std::string_view line);

 private:
  void open();
  void rotate();

  std::filesystem::path file_;
  uintmax_t maxBytes_;
  uintmax_t bytes_ = 0;
  std::ofstream out_;
};

}  // namespace frente
