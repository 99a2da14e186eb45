#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/check_words/rule_tables.h"

namespace frente_tools {

// Every <list>.txt of a folder, split into its words, by list name.
using WordLists = std::map<std::string, std::vector<std::string>>;

// Reads the lists and checks their line format: UTF-8 without a byte-order mark, LF line ends,
// a line feed after the last word, no empty lines, no blanks at either end or twice in a row, no
// control or invisible characters. Each fault is a problem, "list: why".
WordLists readWordLists(const std::filesystem::path& folder, std::vector<std::string>& problems);

// Checks the lists against the rules: every list its size, no word twice unless the repeats
// allow it, the kept words present, the replaced words absent, the sorted sets in order.
void checkWordLists(const WordLists& lists, const WordRules& rules,
                    std::vector<std::string>& problems);

}  // namespace frente_tools
