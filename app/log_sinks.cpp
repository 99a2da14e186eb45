/*
 * Registers with Log the sinks that a run of the given kind needs and keeps their ids, so the
 * destructor takes out exactly those. Timed and Console print to stdout and then may add a file;
 * Window tries its file first, because the terminal's level depends on whether it opened.
 */
#include "app/log_sinks.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/rotating_log_file.h"
#include "platform/core/time.h"

namespace frente {

using engine::Log;

LogSinks::LogSinks(Kind kind, const std::filesystem::path& dataDir,
                   const std::optional<std::filesystem::path>& destination) {
  const bool toTerminal = destination && *destination == kTerminal;
  switch (kind) {
    case Kind::Timed:
      add([](std::string_view line) {
        std::printf("%.3f %.*s\n", engine::Time::unscaledTime(), static_cast<int>(line.size()),
                    line.data());
        std::fflush(stdout);
      });
      break;
    case Kind::Window: {
      // A log with no file to go to is not lost: the terminal takes all of it.
      bool inFile = !toTerminal &&
                    (destination ? openFile(*destination) : openRotating(dataDir / "frente.log"));
      add([](std::string_view line) { std::cerr << line << '\n'; },
          inFile ? Log::Level::Warning : Log::Level::Info);
      // Leaves before the shared step below, which would open the given file a second time and
      // write each line to it twice.
      return;
    }
    case Kind::Console:
      add([](std::string_view line) {
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
      });
      break;
  }
  if (destination && !toTerminal) openFile(*destination);
}

LogSinks::~LogSinks() {
  for (int id : ids_) Log::removeSink(id);
}

void LogSinks::add(Log::Sink sink, Log::Level least) {
  ids_.push_back(Log::addSink(std::move(sink), least));
}

bool LogSinks::openFile(const std::filesystem::path& file) {
  auto out = std::make_shared<std::ofstream>(file, std::ios::app);
  if (!*out) {
    std::cerr << "Log file " << file << " could not be opened\n";
    return false;
  }
  // The lambda shares ownership of the stream, so the file stays open past the end of this
  // function, for as long as the sink exists; the flush puts each line out at once.
  add([out](std::string_view line) { *out << line << '\n' << std::flush; });
  return true;
}

bool LogSinks::openRotating(const std::filesystem::path& file) {
  auto out = std::make_shared<RotatingLogFile>(file);
  if (!out->isOpen()) {
    std::cerr << "Log file " << file << " could not be opened\n";
    return false;
  }
  add([out](std::string_view line) { out->write(line); });
  return true;
}

}  // namespace frente
