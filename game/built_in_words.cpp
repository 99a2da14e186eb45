/*
 * Splits the embedded lists at their newlines on the first call and keeps the words for the life
 * of the process, so later calls are only a map lookup.
 */
#include <map>

#include "game/embedded_word_lists.h"

namespace frente {

const std::vector<std::string>& builtInWords(std::string_view listName) {
  static const std::map<std::string_view, std::vector<std::string>> split = [] {
    std::map<std::string_view, std::vector<std::string>> lists;
    for (const auto& list : embeddedWordLists()) {
      auto& words = lists[list.name];
      size_t start = 0;
      while (start < list.text.size()) {
        size_t end = list.text.find('\n', start);
        words.emplace_back(list.text.substr(start, end - start));
        start = end + 1;
      }
    }
    return lists;
  }();
  // Static, so an unknown name can be answered by reference too.
  static const std::vector<std::string> none;
  auto it = split.find(listName);
  return it == split.end() ? none : it->second;
}

}  // namespace frente
