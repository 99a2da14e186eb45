#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace frente {

// A built-in list as compiled in from game/words/<name>.txt: one word per line, LF after each.
struct EmbeddedWordList {
  std::string_view name;
  std::string_view text;
};

// Generated at build time.
const std::vector<EmbeddedWordList>& embeddedWordLists();

// The words of the list named after its fill operation, in file order; empty when unknown.
const std::vector<std::string>& builtInWords(std::string_view listName);

}  // namespace frente
