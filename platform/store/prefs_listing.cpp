/*
 * Prints the settings of a store as escaped, tab-separated lines, and opens a settings file
 * read-only to do so for the command line.
 */
#include "platform/store/prefs_listing.h"

#include <string_view>

#include "platform/core/log.h"

namespace engine {
namespace {

void writeEscaped(std::ostream& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      // Escaped too, so that a stored backslash followed by t prints as \\t and is not mistaken
      // for a tab, which prints as \t.
      case '\\':
        out << "\\\\";
        break;
      case '\t':
        out << "\\t";
        break;
      case '\n':
        out << "\\n";
        break;
      case '\r':
        out << "\\r";
        break;
      default:
        out << c;
    }
  }
}

}  // namespace

void printPrefs(const PrefsStore& store, std::ostream& out) {
  for (const PrefsStore::Entry& entry : store.entries()) {
    writeEscaped(out, entry.key);
    if (entry.isInt) {
      out << "\tint\t" << entry.intValue << '\n';
    } else {
      out << "\tstring\t";
      writeEscaped(out, entry.text);
      out << '\n';
    }
  }
}

int listPrefs(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  // The store reports what is wrong through the log while its constructor reads the file, so the
  // sink is needed just around that. It refers to err and is removed before this function returns.
  int sink = Log::addSink([&err](std::string_view line) { err << "frente: " << line << '\n'; });
  PrefsStore store(file, PrefsStore::Access::ReadOnly);
  Log::removeSink(sink);
  if (!store.fromFile()) return 1;
  printPrefs(store, out);
  return 0;
}

}  // namespace engine
