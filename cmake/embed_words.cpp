// Build step: turns every game/words/<list>.txt into a string in the program. A list that
// breaks the file format (missing final LF, CR, BOM, invalid UTF-8) stops the build here
// rather than on a player's phone.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/utf8.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: embed_words WORDS_DIR OUT.cpp\n";
    return 2;
  }
  std::vector<fs::path> files;
  for (auto& entry : fs::directory_iterator(argv[1]))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::ostringstream out;
  out << "// Generated from game/words at build time.\n#include \"game/embedded_word_lists.h\"\n\n"
         "namespace frente {\n\nconst std::vector<EmbeddedWordList>& embeddedWordLists() {\n"
         "  static const std::vector<EmbeddedWordList> lists = {\n";
  for (auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fail = [&](const char* why) {
      std::cerr << file.string() << ": " << why << '\n';
      return 1;
    };
    if (!text.empty() && text.back() != '\n')
      return fail("the last word must end with a line feed");
    if (text.find('\r') != std::string::npos) return fail("line ends must be LF only");
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) return fail("no byte-order mark, please");
    if (!engine::utf8::valid(text)) return fail("not valid UTF-8");
    if (text.find(")frente_words\"") != std::string::npos) return fail("reserved character run");
    out << "    {\"" << file.stem().string() << "\", R\"frente_words(" << text
        << ")frente_words\"},\n";
  }
  out << "  };\n  return lists;\n}\n\n}  // namespace frente\n";
  // Only touch the output when it changes, so a rebuild recompiles nothing needlessly.
  std::ifstream old(argv[2], std::ios::binary);
  std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (previous != out.str()) std::ofstream(argv[2], std::ios::binary) << out.str();
  return 0;
}
