#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/check_words/sort_key.h"

namespace frente_tools {

// A word a rule speaks of, in the list it names ("*" in the deny-list: in every list).
struct ListWord {
  std::string list;
  std::string word;
};

// Lists that together hold one complete set in alphabetical order (the countries).
struct SortedSet {
  Collation collation;
  std::vector<std::string> lists;
};

struct WordRules {
  std::map<std::string, size_t> sizes;                           // sizes.tsv: list, words
  std::vector<ListWord> kept;                                    // kept.tsv: list, word
  std::map<std::string, std::map<std::string, size_t>> repeats;  // repeats.tsv: list, word, times
  std::vector<ListWord> replaced;                                // replaced.tsv: list or *, word
  std::vector<SortedSet> sorted;                                 // sorted.tsv: en|es, lists
};

// Reads the rule tables of a folder: tab-separated, one rule a line, '#' starts a comment line.
// A malformed line is a problem, reported as "file:line: why".
WordRules readWordRules(const std::filesystem::path& folder, std::vector<std::string>& problems);

}  // namespace frente_tools
