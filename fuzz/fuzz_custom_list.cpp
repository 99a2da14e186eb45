// The player's own word list: any file reads without a crash, every word of a round is UTF-8,
// and what the editor writes back reads as the same lines (nothing lost, nothing added).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/custom_list_file.h"
#include "platform/core/utf8.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

std::filesystem::path scratch(const char* name) {
  static const std::filesystem::path folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("frente-fuzz-list-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder / name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = scratch("list1.txt");
  std::filesystem::remove(file);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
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
