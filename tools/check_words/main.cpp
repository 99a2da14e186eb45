// Checks the built-in word lists: frente-check-words WORDS_DIR RULES_DIR
// Prints every problem, one a line, and exits 1 when there is any.
#include <algorithm>
#include <iostream>

#include "tools/check_words/list_checks.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: frente-check-words WORDS_DIR RULES_DIR\n";
    return 2;
  }
  std::vector<std::string> problems;
  auto rules = frente_tools::readWordRules(argv[2], problems);
  auto lists = frente_tools::readWordLists(argv[1], problems);
  frente_tools::checkWordLists(lists, rules, problems);
  std::sort(problems.begin(), problems.end());
  for (const auto& problem : problems) std::cout << problem << '\n';
  if (!problems.empty()) return 1;
  size_t words = 0;
  for (const auto& [name, list] : lists) words += list.size();
  std::cout << lists.size() << " word lists, " << words << " words: all as the rules want\n";
  return 0;
}
