/*
 * Registers a sink with the log for as long as the object lives and copies each line handed to it,
 * so tests can look at them or count exact matches. The sink holds `this`, so the object cannot be
 * copied.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.h"

namespace frente_test {

// Every log line written while it lives.
class LogCapture {
 public:
  LogCapture()
      : id_(engine::Log::addSink([this](std::string_view line) { lines_.emplace_back(line); })) {}
  ~LogCapture() { engine::Log::removeSink(id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  size_t count(std::string_view line) const {
    return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
  }
  void clear() { lines_.clear(); }

 private:
  // Declared before id_, so it is constructed by the time id_'s initializer registers the sink.
  std::vector<std::string> lines_;
  int id_;
};

}  // namespace frente_test
