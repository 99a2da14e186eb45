#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The one diagnostic log. Its texts are the game's own; sinks decide where they go
// (stdout with a time prefix in headless runs, stderr and a file on the desktop, a capture in
// tests). Nothing in the game reads it back.
class Log {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void write(std::string_view line);
  // Returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
};

}  // namespace engine
