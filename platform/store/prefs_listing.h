#pragma once

#include <ostream>

#include "platform/store/prefs_store.h"

namespace engine {

// Lists every stored setting as "key<TAB>int|string<TAB>value", one per line, sorted by key.
// A backslash, tab, newline or carriage return inside a key or value is written as \\, \t, \n or
// \r, so every setting stays on one line of three fields.
void printPrefs(const PrefsStore& store, std::ostream& out);

}  // namespace engine
