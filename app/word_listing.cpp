#include "app/word_listing.h"

#include <iostream>

#include "game/category_selection.h"
#include "game/name_generator.h"
#include "platform/core/log.h"
#include "platform/device/current_device.h"

namespace frente {

int printWords(const Options& options, const std::filesystem::path& dataDir, std::ostream& out) {
  engine::DeviceInfo device = engine::Device::info();
  device.persistentDataPath = dataDir;
  engine::Device::set(device);
  NameGenerator round;
  round.categoria = options.wordsCategories;
  round.listaCategorias = splitSelection(round.categoria);
  // Whatever the filling logs (an unreadable custom list) goes to stderr: stdout is the list.
  int sink = engine::Log::addSink([](std::string_view line) { std::cerr << line << '\n'; });
  round.fillWordList(options.wordsLanguage == "es");
  engine::Log::removeSink(sink);
  for (const auto& word : round.listaGeneral) out << word << '\n';
  return 0;
}

}  // namespace frente
