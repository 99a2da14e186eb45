// The player's own word list: any file reads without a crash, every word of a round is UTF-8,
// and what the editor writes back reads as the same lines (nothing lost, nothing added).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/custom_list_file.h"
#include "platform/core/utf8.h"
#include "scratch_folder.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::ScratchFolder folder("list");
  const std::filesystem::path file = folder.write("list1.txt", data, size);
  std::string error;
  std::vector<std::string> words;
  check(frente::readCustomList(file, words, error));
  for (const std::string& word : words) check(engine::utf8::valid(word));

  frente::CustomListLines read;
  check(frente::readCustomListLines(file, read, error));
  check(read.lines.size() == words.size());
  uintmax_t keptFrom = 0;
  check(frente::writeCustomList(file, read.lines, std::nullopt, keptFrom, error));
  frente::CustomListLines again;
  check(frente::readCustomListLines(file, again, error));
  check(again.lines == read.lines);
  return 0;
}
