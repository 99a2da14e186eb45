#pragma once

#include <filesystem>
#include <ostream>

#include "platform/store/prefs_store.h"

namespace engine {

// Lists every stored setting as "key<TAB>int|string<TAB>value", one per line, sorted by key.
// A backslash, tab, newline or carriage return inside a key or value is written as \\, \t, \n or
// \r, so every setting stays on one line of three fields.
void printPrefs(const PrefsStore& store, std::ostream& out);

// `frente prefs`: opens the store only to read it (nothing is created, moved or written), lists
// it on `out` and says on `err` what is wrong with it. The exit status: 0 when the store was
// read (a bad row is named on `err` and left out), 1 when it is missing or cannot be read.
int listPrefs(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace engine
