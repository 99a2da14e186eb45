// frente: the party word-guessing game. See README.md for how to play.
#include <iostream>
#include <string>
#include <vector>

#include "app/app_run.h"
#include "app/command_line.h"
#include "app/word_listing.h"
#include "platform/device/device_info.h"
#include "platform/store/prefs_listing.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = frente::parseCommandLine(args);
  // A bad option gets the usage text as well; a bad --device pair below gets only its message.
  // Both end with status 2.
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "frente: " << *error << '\n' << frente::kUsage;
    return 2;
  }
  frente::Options options = std::get<frente::Options>(parsed);
  engine::DeviceInfo device = engine::readDesktopDevice();
  // Goes before the commands because dataFolder() takes the device as changed here; pairs apply in
  // the order given, and the first bad one ends the run.
  for (const auto& keyValue : options.deviceOverrides) {
    if (auto error = engine::applyDeviceOverride(device, keyValue)) {
      std::cerr << "frente: " << *error << '\n';
      return 2;
    }
  }
  // Help, prefs and words finish here, so only Play goes on to build an AppRun.
  switch (options.command) {
    case frente::Options::Command::Help:
      std::cout << frente::kUsage;
      return 0;
    case frente::Options::Command::Prefs:
      return engine::listPrefs(frente::dataFolder(options, device) / "settings.db", std::cout,
                               std::cerr);
    case frente::Options::Command::Words:
      return frente::printWords(options, frente::dataFolder(options, device), std::cout);
    case frente::Options::Command::Play:
      break;
  }
  return frente::AppRun(options, device).run();
}
