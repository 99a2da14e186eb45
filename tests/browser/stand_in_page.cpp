/*
 * Runs the page against a local server process and hands back what its console printed.
 * startStandIn has to succeed first: it sets base, from which launch and storedSettings build the
 * addresses they open. Both go through the fixture's one browser and profile folder, so a listing
 * taken after a launch reads the storage that launch left.
 */
#include "tests/browser/stand_in_page.h"

#include <cstdlib>
#include <fstream>

#include "platform/net/percent_encode.h"
#include "tests/house/house_first_launch.h"

namespace page_test {
namespace {

using namespace std::chrono_literals;
using engine::percentEncode;

// The whole URL is encoded, its text included, so that an & or # in a scenario or in JSON stays
// inside one query value.
std::string dataUrl(const char* type, const std::string& text) {
  return percentEncode(std::string("data:") + type + "," + text);
}

}  // namespace

// A skip or failed assertion returns from this method only: base stays empty, and the calling test
// has to check before it launches.
void StandInPageTest::startStandIn(const std::string& appConfig) {
  if (!nettest::kMakerServer) GTEST_SKIP() << "no stand-in server in this build";
  ASSERT_TRUE(std::filesystem::exists(kPage / "index.html"))
      << "no page in " << kPage << ": build it with scripts/build web";
  server = std::make_unique<nettest::MakerServer>(std::vector<std::string>{
      "--port", "0", "--app-config", folder.write("app_config.json", appConfig).string(), "--pages",
      kPages.string(), "--campaigns", FRENTE_SOURCE_DIR "/tools/maker-server/campanas.json", "--db",
      db.string(), "--log", (folder.path() / "requests.log").string(), "--web", kPage.string()});
  const int port = server->port();
  ASSERT_GT(port, 0);
  base = "http://127.0.0.1:" + std::to_string(port);
}

frente_test::PageConsole StandInPageTest::launch(const Launch& launch) {
  const std::string web = launch.webServer.empty() ? base : launch.webServer;
  const std::string analytics = launch.analyticsServer.empty() ? base : launch.analyticsServer;
  // The extra settings go in as they are, after the servers object: "a": {} gives {"servers":
  // {...}, "a": {}}.
  const std::string settings = R"({"servers": {"adServer": ")" + base +
                               R"(", "analyticsServer": ")" + analytics + R"(", "webServer": ")" +
                               web + R"("})" +
                               (launch.settings.empty() ? "" : ", " + launch.settings) + "}";
  std::string query = "seed=3&device=" + percentEncode(launch.device) +
                      "&config=" + dataUrl("application/json", settings) +
                      "&scenario=" + dataUrl("text/plain", launch.scenario);
  if (launch.fresh) query += "&fresh=1";
  return browser.open(base + "/play/index.html?" + query, 240s, {});
}

std::string StandInPageTest::storedSettings() {
  frente_test::PageConsole listing = browser.open(base + "/play/index.html?prefs=1", 60s, {});
  std::string text;
  for (const auto& line : listing.lines) text += line + "\n";
  return text;
}

void keepShots(const frente_test::PageConsole& page) {
  const char* folder = std::getenv("FRENTE_SHOTS");
  if (!folder || !*folder) return;
  const std::string head = "shot ";
  for (const auto& line : page.lines) {
    if (line.rfind(head, 0) != 0) continue;
    // "shot menu.png 9" gives "menu.png"; with no second space, find returns npos and substr stops
    // at the line's end.
    std::string name = line.substr(head.size(), line.find(' ', head.size()) - head.size());
    if (auto png = page.shot(name))
      std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << *png;
  }
}

std::string loggedDeviceId(const std::string& log) {
  const std::string head = "aaa ZelAnalyticaController-65: ID Teléfono->";
  size_t at = log.find(head);
  return at == std::string::npos
             ? ""
             : log.substr(at + head.size(), log.find('\n', at) - at - head.size());
}

// The counts are EXPECTs, so the id is returned even when one fails, and it is empty if the log
// has no id line.
std::string expectSpanishConsentAndRegistration(const std::string& log) {
  EXPECT_EQ(house_test::count(log, "YOQUESE: EU"), 1u) << log;
  EXPECT_EQ(house_test::count(log, "YOQUESE: ESPANA"), 1u);
  EXPECT_EQ(house_test::count(log, "aaa  ZelAnalyticaController-114: instalación registrada"), 1u);
  return loggedDeviceId(log);
}

std::string consoleText(const frente_test::PageConsole& page) {
  std::string text;
  for (const auto& line : page.lines) {
    // The cut is at 400 bytes, so text further along a line cannot be found in the result.
    if (line.rfind("shot ", 0) != 0) text += line.substr(0, 400) + "\n";
  }
  return text;
}

}  // namespace page_test
