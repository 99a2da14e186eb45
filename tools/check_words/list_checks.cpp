/*
 * Loads word lists from disk and holds them against the rule tables, gathering faults as text in
 * the caller's vector instead of stopping at the first. Reading comes first and yields a map from
 * file stem to words; a line with a format fault is still kept as a word, so the later checks see
 * the list at its full length. Checking then compares that map with the rules for size, repeats,
 * replaced words, kept words and order.
 */
#include "tools/check_words/list_checks.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/core/utf8.h"

namespace frente_tools {

namespace {

// What is wrong with the characters of one word, or nothing.
std::string characterFault(const std::string& word) {
  // Must come first: front() and back() below are undefined on an empty string.
  if (word.empty()) return "an empty line";
  if (word.front() == ' ' || word.back() == ' ') return "blanks at an end of '" + word + "'";
  if (word.find("  ") != std::string::npos) return "two blanks in a row in '" + word + "'";
  // The loop header has no step: decode itself moves i on, past malformed bytes too.
  for (size_t i = 0; i < word.size();) {
    int32_t cp = engine::utf8::decode(word, i);
    if (cp < 0) continue;  // reported for the whole file
    // A tab (0x09) is caught here, as the blank checks above look for spaces only.
    bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
    bool invisible = cp == 0xA0 || cp == 0xAD || (cp >= 0x200B && cp <= 0x200F) || cp == 0x2028 ||
                     cp == 0x2029 || cp == 0x2060 || cp == 0xFEFF;
    if (control || invisible) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
      return std::string("a control or invisible character (") + code + ") in '" + word + "'";
    }
  }
  return {};
}

// Folds ASCII letters only, so the bytes of a UTF-8 sequence stay intact and 'Ñ' still differs
// from 'ñ'.
std::string foldCase(std::string text) {
  for (auto& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

void checkRepeats(const std::string& name, const std::vector<std::string>& words,
                  const WordRules& rules, std::vector<std::string>& problems) {
  std::map<std::string, size_t> counts;
  for (const auto& word : words) ++counts[word];
  auto allowed = rules.repeats.find(name);
  for (const auto& [word, count] : counts) {
    size_t times = 1;
    if (allowed != rules.repeats.end() && allowed->second.count(word))
      times = allowed->second.at(word);
    if (count > times)
      problems.push_back(name + ": '" + word + "' stands " + std::to_string(count) + " times");
  }
  // The loop above catches words that stand too often; the one below wants the exact count. With 2
  // allowed, a word standing once passes above and fails here. counts[word] gives 0 for a word the
  // list lacks.
  if (allowed == rules.repeats.end()) return;
  for (const auto& [word, times] : allowed->second)
    if (counts[word] != times)
      problems.push_back(name + ": '" + word + "' must stand " + std::to_string(times) +
                         " times, stands " + std::to_string(counts[word]));
}

void checkSortedSet(const SortedSet& set, const WordLists& lists,
                    std::vector<std::string>& problems) {
  std::vector<std::string> words;
  for (const auto& name : set.lists) {
    auto list = lists.find(name);
    if (list == lists.end()) {
      problems.push_back(name + ": a sorted set names a list that is not there");
      return;
    }
    words.insert(words.end(), list->second.begin(), list->second.end());
  }
  // The lists were joined in the order the rule names them, so the last word of one must also sort
  // before the first of the next. Equal keys fail too: "A-B" and "a b" share the key "a b".
  for (size_t i = 1; i < words.size(); ++i)
    if (sortKey(words[i - 1], set.collation) >= sortKey(words[i], set.collation))
      problems.push_back(set.lists.front() + "..: '" + words[i - 1] + "' stands before '" +
                         words[i] + "'");
}

}  // namespace

WordLists readWordLists(const std::filesystem::path& folder, std::vector<std::string>& problems) {
  WordLists lists;
  // A folder that cannot be opened gives no entries to loop over; the error is reported after the
  // loop.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".txt") continue;
    std::string name = entry.path().stem().string();
    std::ifstream in(entry.path(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fault = [&](const std::string& why) { problems.push_back(name + ": " + why); };
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
      fault("starts with a byte-order mark");
      // Dropped once reported, or the first word would be faulted again for U+FEFF.
      text.erase(0, 3);
    }
    if (text.find('\r') != std::string::npos) fault("has CR line ends");
    if (!text.empty() && text.back() != '\n') fault("the last word has no line feed");
    if (!engine::utf8::valid(text)) fault("is not valid UTF-8");
    // Makes the entry even for an empty file, which then counts as a list of size 0 and not as a
    // missing one.
    auto& words = lists[name];
    for (size_t start = 0; start < text.size();) {
      // min turns npos into the end of the text, so a last word without a line feed is still read.
      size_t end = std::min(text.find('\n', start), text.size());
      std::string word = text.substr(start, end - start);
      // One CR fault for the file is enough; left in place, the CR would be reported again as a
      // control character on every such line.
      if (!word.empty() && word.back() == '\r') word.pop_back();
      if (auto why = characterFault(word); !why.empty())
        fault("line " + std::to_string(words.size() + 1) + ": " + why);
      // Faulty words are pushed as well, which keeps words.size() + 1 equal to the line number in
      // the message above.
      words.push_back(word);
      start = end + 1;
    }
  }
  if (error) problems.push_back(folder.string() + ": " + error.message());
  return lists;
}

void checkWordLists(const WordLists& lists, const WordRules& rules,
                    std::vector<std::string>& problems) {
  for (const auto& [name, size] : rules.sizes) {
    auto list = lists.find(name);
    if (list == lists.end())
      problems.push_back(name + ": the list is missing");
    else if (list->second.size() != size)
      problems.push_back(name + ": " + std::to_string(list->second.size()) + " words, wants " +
                         std::to_string(size));
  }
  for (const auto& [name, words] : lists) {
    if (!rules.sizes.count(name)) problems.push_back(name + ": has no size in sizes.tsv");
    checkRepeats(name, words, rules, problems);
    // Replaced words match in either ASCII case, while the kept words below must match byte for
    // byte.
    for (const auto& denied : rules.replaced) {
      if (denied.list != "*" && denied.list != name) continue;
      for (const auto& word : words)
        if (foldCase(word) == foldCase(denied.word))
          problems.push_back(name + ": '" + word + "' was replaced and must not come back");
    }
  }
  for (const auto& kept : rules.kept) {
    auto list = lists.find(kept.list);
    if (list == lists.end() ||
        std::find(list->second.begin(), list->second.end(), kept.word) == list->second.end())
      problems.push_back(kept.list + ": '" + kept.word + "' must stay");
  }
  for (const auto& set : rules.sorted) checkSortedSet(set, lists, problems);
}

}  // namespace frente_tools
