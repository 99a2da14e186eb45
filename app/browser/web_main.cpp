// frente in the browser: the page (app/browser/page.js) turns the address's parameters into
// this command line, with the scenario and build settings it names fetched into files. A page
// cannot block, so the run lives on the heap and the browser calls for its frames.
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/app_run.h"
#include "app/command_line.h"
#include "app/launch_checks.h"
#include "keys/screen_names.h"
#include "platform/core/log.h"
#include "platform/core/services.h"
#include "platform/core/world.h"
#include "platform/device/device_info.h"
#include "platform/media/browser/browser_cameras.h"
#include "platform/media/browser/browser_film.h"
#include "platform/media/browser/page_film.h"
#include "platform/net/browser/fetch_http.h"
#include "platform/store/prefs_listing.h"
#include "platform/web/web_engine.h"

namespace {

// A scenario's frames come as fast as they can be made; the browser gets its turn this often,
// to show the page and print the console's lines.
constexpr std::chrono::milliseconds kScenarioSlice{30};

struct PageRun {
  frente::AppRun run;
  bool scenario;
  engine::Subscription awake;
};

// What the player sees of a problem: a short message over the game, from the page.
void notice(const std::string& text) {
  EM_ASM({ Module.frenteNotice(UTF8ToString($0)); }, text.c_str());
}

// Said once what the run stored is kept in the browser.
void ended(int status) {
  std::fflush(stdout);
  EM_ASM({ Module.frenteRunEnded($0); }, status);
}

// The screen stays awake through a round, where the browser allows it.
void keepAwake(bool on) {
  EM_ASM({ Module.frenteKeepAwake($0); }, on);
}

void frame(void* arg) {
  auto* page = static_cast<PageRun*>(arg);
  auto until = std::chrono::steady_clock::now() + kScenarioSlice;
  bool going = true;
  // What the page's media side said in the browser's turn, and what came of a share then, is
  // logged before the next frame.
  engine::logBrowserMedia();
  engine::logFilmSharing();
  // A scenario's game time waits, in the browser's own time, for what comes on that clock: the
  // player's answer to the page's question for the camera, the camera's first picture, the
  // answers to requests, a film coming into the player or waiting in the share sheet and, while
  // a round is filmed, the browser's clock itself, and a web page coming in or answering a tap
  // (no frame at all). While a round is filmed each frame has a turn of its own.
  auto holding = [page] {
    return page->scenario && (engine::browserMediaWaiting() || engine::filmHoldSeconds() > 0 ||
                              engine::FetchHttp::awaitingAnswer() ||
                              engine::services().web->settling() || engine::pageFilmWaiting());
  };
  if (!holding()) {
    do {
      going = page->run.frame();
    } while (going && page->scenario && !holding() && !engine::filmRecording() &&
             std::chrono::steady_clock::now() < until);
  }
  if (going) {
    // Held by a film, the next turn comes when the next frame is due instead of at once.
    double film = page->scenario ? engine::filmHoldSeconds() : 0;
    if (film > 0)
      emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(film * 1000) + 1);
    else if (page->scenario)
      emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return;
  }
  emscripten_cancel_main_loop();
  keepAwake(false);
  int status = page->run.status();
  delete page;
  ended(status);
}

// Launch input that cannot be read is left out, with its message in the console and a short
// one on the screen: the game goes on with what it has. A scenario that cannot be played ends
// its run as the native one would, and the player gets the game.
bool leaveOutBrokenInput(frente::Options& options) {
  bool scenarioLost = false;
  if (options.scenario) {
    frente::Options scenarioOnly = options;
    scenarioOnly.config.clear();
    if (!frente::checkLaunch(scenarioOnly)) {
      options.scenario.reset();
      scenarioLost = true;
      notice("The scenario could not be played");
      EM_ASM({ Module.frentePlayerPage(); });
    }
  }
  if (!options.config.empty()) {
    frente::Options configOnly = options;
    configOnly.scenario.reset();
    if (!frente::checkLaunch(configOnly)) {
      options.config.clear();
      notice("The build settings could not be read: the game uses its own");
    }
  }
  return scenarioLost;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = frente::parseCommandLine(args);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "frente: " << *error << '\n';
    ended(2);
    return 0;
  }
  frente::Options options = std::get<frente::Options>(parsed);
  engine::DeviceInfo device = engine::readDesktopDevice();
  if (options.command == frente::Options::Command::Prefs) {
    ended(engine::listPrefs(frente::dataFolder(options, device) / "settings.db", std::cout,
                            std::cerr));
    return 0;
  }
  for (const auto& keyValue : options.deviceOverrides) {
    if (auto error = engine::applyDeviceOverride(device, keyValue)) {
      std::cerr << "frente: " << *error << '\n';
      notice("A device setting of the address is wrong: " + keyValue);
    }
  }
  if (leaveOutBrokenInput(options)) ended(2);
  bool scenario = options.scenario.has_value();
  auto* page = new PageRun{frente::AppRun(options, device), scenario, {}};
  if (!page->run.launch()) {
    int status = page->run.status();
    delete page;
    notice("The game could not start in this browser");
    ended(status);
    return 0;
  }
  page->awake = engine::services().world->sceneLoaded.subscribe(
      [](const std::string& screen) { keepAwake(screen == frente::screens::EscenaJuego); });
  emscripten_set_main_loop_arg(frame, page, 0, false);
  // A scenario's frames follow one another at once; a player's come with the display's.
  if (scenario) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
  return 0;
}
