/*
 * Prints the word list a round would be given, one word to a line, without starting the game: it
 * binds a device carrying the data folder, then lets NameGenerator fill its list from the chosen
 * categories and language.
 */
#include "app/word_listing.h"

#include <iostream>

#include "game/category_selection.h"
#include "game/name_generator.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/device/device_info.h"

namespace frente {

int printWords(const Options& options, const std::filesystem::path& dataDir, std::ostream& out) {
  engine::DeviceInfo device;
  device.persistentDataPath = dataDir;
  engine::Services services;
  services.device.bind(&device);
  NameGenerator round;
  round.categoria = options.wordsCategories;
  round.listaCategorias = splitSelection(round.categoria);
  // Whatever the filling logs (an unreadable custom list) goes to stderr: stdout is the list.
  int sink = engine::Log::addSink([](std::string_view line) { std::cerr << line << '\n'; });
  round.fillWordList(options.wordsLanguage == "es");
  // Removed before the printing, so the sink lasts only for the filling.
  engine::Log::removeSink(sink);
  for (const auto& word : round.listaGeneral) out << word << '\n';
  return 0;
}

}  // namespace frente
