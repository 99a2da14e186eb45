// frente-store-soak DIR: saves the settings store of DIR over and over, as the game does (a few
// keys, then Save()), and prints "saved N" once save N is durable, until it is killed. What the
// store logs goes to stderr. scripts/soak kills it at random moments and checks what is left.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: frente-store-soak DIR\n";
    return 2;
  }
  engine::Log::addSink([](std::string_view line) { std::cerr << line << std::endl; });
  engine::PrefsStore store(std::filesystem::path(argv[1]) / "settings.db");
  int n = store.GetInt("soak", 0);
  for (;;) {
    ++n;
    store.SetInt("soak", n);
    store.SetString("soakText", std::string(static_cast<size_t>(n % 4096), 'x'));
    store.SetInt("Tiempo", 30 + 30 * (n % 4));
    if (!store.Save()) return 1;
    std::string line = "saved " + std::to_string(n) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return 1;
  }
}
