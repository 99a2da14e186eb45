// Saving and sharing the round's film in the page (app/browser/film_sharing.js).
#include <emscripten.h>

#include <cstdlib>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/media/browser/page_film.h"
#include "platform/media/media_file.h"

namespace engine {
namespace fs = std::filesystem;

// The result is the bare file name, not a path to a saved copy. It is empty when unplayableReason
// finds fault with the film, in which case the page is never asked, or when the page declines the
// download.
fs::path PageGallery::save(const fs::path& video, std::string_view) {
  if (auto reason = unplayableReason(video)) {
    Log::warning("Gallery: not saving " + video.string() + ": " + *reason);
    return {};
  }
  bool offered = EM_ASM_INT(
      {
        return Module.frenteSharing.download(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2));
      },
      video.c_str(), video.filename().c_str(), filmType(video).c_str());
  logFilmSharing();
  return offered ? video.filename() : fs::path();
}

void PageShareSheet::offer(const fs::path& video, Untaken untaken) {
  bool taken = EM_ASM_INT(
      { return Module.frenteSharing.share(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)); },
      video.c_str(), video.filename().c_str(), filmType(video).c_str());
  logFilmSharing();
  // The callback is posted to the world instead of being called from inside offer; an empty one is
  // skipped.
  if (!taken && untaken) world_.post(std::move(untaken));
}

void logFilmSharing() {
  // The text is allocated by the page with stringToNewUTF8 and belongs to this function; 0 means
  // there is nothing to log. The stream takes its own copy, so the text is freed before the lines
  // are read.
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    var t = Module.frenteSharing.takeLog();
    return t ? stringToNewUTF8(t) : 0;
  }));
  if (!text) return;
  std::istringstream lines(text);
  std::free(text);
  for (std::string line; std::getline(lines, line);) {
    // A line is a level, a tab and the message: "warning\tfoo" logs "foo" as a warning. Without a
    // tab the whole line is the message.
    size_t tab = line.find('\t');
    std::string level = line.substr(0, tab);
    std::string said = tab == std::string::npos ? line : line.substr(tab + 1);
    Log::write(level == "error"     ? Log::Level::Error
               : level == "warning" ? Log::Level::Warning
                                    : Log::Level::Info,
               said);
  }
}

}  // namespace engine
