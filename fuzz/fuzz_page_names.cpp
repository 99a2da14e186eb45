// The page names a server hands the house ads, as a view loads them: any name is either a web
// address with no spaces, a file:// page copied into the data folder, or refused; nothing is
// read from outside the assets or written outside the data folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "house/house_page_address.h"
#include "scratch_folder.h"

namespace {

void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::ScratchFolder folder("page-names");
  static const bool made = [] {
    std::filesystem::create_directories(folder.path() / "assets" / "publi");
    for (const char* name : {"publi/page.html", "publi/page.js", "publi/page.jpg", "secret.txt"}) {
      std::string bytes = name;
      folder.write(std::string("assets/") + name, reinterpret_cast<const uint8_t*>(bytes.data()),
                   bytes.size());
    }
    return true;
  }();
  check(made);
  const auto data_folder = folder.path() / "data";
  std::error_code ignored;
  std::filesystem::remove_all(data_folder, ignored);
  std::filesystem::create_directories(data_folder);

  std::string name(reinterpret_cast<const char*>(data), size);
  auto loaded = frente::direccionCargable(name, folder.path() / "assets", data_folder);
  if (loaded) {
    if (loaded->starts_with("http")) {
      check(loaded->find(' ') == std::string::npos);
    } else {
      check(loaded->starts_with("file://" + data_folder.string() + "/"));
    }
  }
  // Only the two folders stay beside each other: nothing went up and out of the data folder.
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++entries;
  }
  check(entries == 2);
  return 0;
}
