#pragma once

#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

namespace maker {

// One line per request, to a file or to stderr. Requests are served on several threads.
class RequestLog {
 public:
  // An empty path logs to stderr. Check ok() after construction.
  explicit RequestLog(const std::string& path);
  bool ok() const;
  void write(std::string_view line);

 private:
  std::mutex mutex_;
  std::ofstream file_;
  bool toStderr_;
};

// Makes a client-supplied text safe for one log line: control and non-ASCII bytes become '?'.
std::string printable(std::string_view text);

}  // namespace maker
