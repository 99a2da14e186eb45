#include "request_log.h"

#include <iostream>

namespace maker {

RequestLog::RequestLog(const std::string& path) : toStderr_(path.empty()) {
  if (!toStderr_) file_.open(path, std::ios::app);
}

bool RequestLog::ok() const {
  return toStderr_ || file_.is_open();
}

void RequestLog::write(std::string_view line) {
  std::lock_guard lock(mutex_);
  std::ostream& out = toStderr_ ? std::cerr : file_;
  out << line << std::endl;  // flushed, so a test can read it while the server runs
}

std::string printable(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c < 0x20 || c > 0x7e) c = '?';
  }
  return result;
}

}  // namespace maker
