/*
 * Appends lines to one file and counts its bytes itself, starting from the size found at opening,
 * so that writing a line need not ask the disk.
 */
#include "app/rotating_log_file.h"

#include <utility>

namespace frente {

RotatingLogFile::RotatingLogFile(std::filesystem::path file, uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {
  open();
}

void RotatingLogFile::open() {
  std::error_code error;
  // A pipe there would hold the launch until something reads it; a device is no log.
  auto kind = std::filesystem::status(file_, error).type();
  if (kind != std::filesystem::file_type::regular && kind != std::filesystem::file_type::not_found)
    return;
  bytes_ = std::filesystem::file_size(file_, error);
  // On error, as for a missing file, file_size gives the largest uintmax_t, which would force a
  // rotation.
  if (error) bytes_ = 0;
  if (bytes_ >= maxBytes_) rotate();
  out_.open(file_, std::ios::app);
}

void RotatingLogFile::rotate() {
  std::error_code error;
  std::filesystem::rename(file_, file_.string() + ".1", error);
  bytes_ = 0;
}

void RotatingLogFile::write(std::string_view line) {
  if (!out_.is_open()) return;
  // With a limit of 100 and 95 bytes held, a 5-byte line plus its newline makes 101 and rotates
  // first; an empty file takes a line of any length.
  if (bytes_ + line.size() + 1 > maxBytes_ && bytes_ > 0) {
    out_.close();
    rotate();
    out_.open(file_, std::ios::app);
    if (!out_.is_open()) return;
  }
  out_ << line << '\n' << std::flush;
  bytes_ += line.size() + 1;
}

}  // namespace frente
