#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The one diagnostic log. Its texts are the game's own; sinks decide where they go
// (stdout with a time prefix in headless runs, frente.log on the desktop with its warnings and
// errors on stderr, a capture in tests). Nothing in the game reads it back.
class Log {
 public:
  // Warnings: refusals, bad or missing input, a part of the machine missing; the game goes on.
  // Errors: something the game did failed (a save, a recording, a deletion, a caught fault).
  enum class Level { Info, Warning, Error };
  using Sink = std::function<void(std::string_view line)>;

  static void write(std::string_view line) { write(Level::Info, line); }
  static void warning(std::string_view line) { write(Level::Warning, line); }
  static void error(std::string_view line) { write(Level::Error, line); }
  static void write(Level level, std::string_view line);
  // A sink hears the lines of `least` and above. Returns an id for removeSink.
  static int addSink(Sink sink, Level least = Level::Info);
  static void removeSink(int id);
};

}  // namespace engine
