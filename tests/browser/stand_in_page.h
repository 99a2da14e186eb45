#pragma once
// The page served by the stand-in for the maker's servers at /play/, opened in headless
// Chromium as a player's launches: the stand-in's records and the browser's storage last from
// one launch to the next of a test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "tests/net/maker_server_process.h"
#include "tests/support/headless_chromium.h"
#include "tests/support/temp_folder.h"

namespace page_test {

inline const std::filesystem::path kPage = FRENTE_WEB_PAGE;
inline const std::filesystem::path kPages = FRENTE_SOURCE_DIR "/tools/maker-server/pages";

// What a launch's address carries.
struct Launch {
  Launch(std::string steps, std::string groups = "", std::string pairs = "locale=es_ES")
      : scenario(std::move(steps)), settings(std::move(groups)), device(std::move(pairs)) {}
  std::string scenario;
  // Groups of build settings besides the servers, as members of a JSON object: "\"a\": {...}".
  std::string settings;
  // --device KEY=VALUE pairs, joined by ";".
  std::string device;
  // Starts with empty storage; a launch without it is the next launch on the same device.
  bool fresh = true;
  // The maker's web pages and the install report go here; empty: the stand-in.
  std::string webServer;
  std::string analyticsServer;
};

class StandInPageTest : public testing::Test {
 protected:
  // Starts the stand-in with this app configuration, its records in the test's folder.
  void startStandIn(const std::string& appConfig);
  frente_test::PageConsole launch(const Launch& launch);
  // What the page's storage holds, as `frente prefs` lists it.
  std::string storedSettings();

  frente_test::TempFolder folder;
  frente_test::TempFolder profile;
  frente_test::HeadlessChromium browser{profile.path()};
  std::filesystem::path db = folder.path() / "events.db";
  std::unique_ptr<nettest::MakerServer> server;
  std::string base;  // http://127.0.0.1:PORT
};

// Writes the launch's screenshots to the folder FRENTE_SHOTS names, to look at; none without.
void keepShots(const frente_test::PageConsole& page);

// The device id a launch's log says the installation has, or empty.
std::string loggedDeviceId(const std::string& log);

// Expects of a Spanish player's first launch's log the consent popup, shown once with its
// Spanish texts, and the installation registered once; gives the launch's device id.
std::string expectSpanishConsentAndRegistration(const std::string& log);

// The console's lines, shots left out and long lines cut, for a failure message and searching.
std::string consoleText(const frente_test::PageConsole& page);

}  // namespace page_test
