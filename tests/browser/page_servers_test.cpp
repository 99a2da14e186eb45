// The page's requests to the maker's servers, through the browser's fetch: the stand-in serving
// the page at /play/ is its servers by default; a page from elsewhere reaches it across origins.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/net/percent_encode.h"
#include "tests/net/local_servers.h"
#include "tests/net/maker_server_process.h"
#include "tests/support/headless_chromium.h"
#include "tests/support/temp_folder.h"

namespace {

using frente_test::HeadlessChromium;
using frente_test::PageConsole;
using namespace std::chrono_literals;

const std::filesystem::path kPage = FRENTE_WEB_PAGE;
const std::string kInstalled = "aaa  ZelAnalyticaController-114: instalación registrada";
const std::string kConfigFailed = "aaa PubliController: Error leyendo los datos de la app: ";
// Long enough for every request of the launch; the test stops reading once it has its line.
const std::string kScenario = "scenario=data:text/plain,20.0%20quit&fresh=1";

std::string servers(const std::string& origin) {
  return "config=data:application/json," +
         engine::percentEncode("{\"servers\": {\"adServer\": \"" + origin +
                               "\", \"analyticsServer\": \"" + origin + "\", \"webServer\": \"" +
                               origin + "\"}, \"HttpClient\": {\"timeoutSeconds\": 1}}");
}

class PageServersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!nettest::kMakerServer) GTEST_SKIP() << "FRENTE_MAKER_SERVER is not defined";
    ASSERT_TRUE(std::filesystem::exists(kPage / "index.html"))
        << "no page in " << kPage << ": build it with scripts/build web";
  }

  // The stand-in with this configuration document, serving the page.
  nettest::MakerServer& standIn(const std::string& appConfig) {
    auto config = folder_.write("app_config.json", appConfig);
    server_.emplace(std::vector<std::string>{"--port", "0", "--app-config", config.string(),
                                             "--web", kPage.string(), "--log", log_.string()});
    port_ = server_->port();
    return *server_;
  }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Reads the page's console until the line that contains `until`, or the end of the run.
  PageConsole open(const std::string& url, const std::string& until) {
    return browser_.open(url, 90s, {}, [&](const std::string& line) {
      return line.find(until) != std::string::npos || line.rfind("run ended with status", 0) == 0;
    });
  }

  std::string requests() const {
    std::ifstream in(log_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  frente_test::TempFolder folder_, profile_;
  std::filesystem::path log_ = folder_.path() / "requests.log";
  HeadlessChromium browser_{profile_.path()};
  std::optional<nettest::MakerServer> server_;
  int port_ = -1;
};

std::string sampleConfig() {
  std::ifstream in(FRENTE_SOURCE_DIR "/tools/maker-server/app_config.json");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(PageServersTest, APageFromTheStandInUsesItsOriginAsItsServers) {
  standIn(sampleConfig());
  ASSERT_GT(port_, 0);
  PageConsole console = open(origin() + "/play/?" + kScenario, kInstalled);
  ASSERT_TRUE(console.finished) << console.shown();
  EXPECT_NE(console.find(kInstalled), "") << console.shown();
  EXPECT_EQ(console.find(kConfigFailed), "") << console.shown();
  EXPECT_NE(requests().find("GET /get_app_cliente?id=7&version=1&user=admin 200"),
            std::string::npos)
      << requests();
}

// The stand-in answers a page of another origin (CORS), as the maker's servers must.
TEST_F(PageServersTest, APageFromAnotherOriginReachesTheStandIn) {
  standIn(sampleConfig());
  ASSERT_GT(port_, 0);
  nettest::LocalHttpServer elsewhere(
      [](httplib::Server& s) { s.set_mount_point("/", kPage.string()); });
  PageConsole console =
      open(elsewhere.url("/index.html?" + servers(origin()) + "&" + kScenario), kInstalled);
  ASSERT_TRUE(console.finished) << console.shown();
  EXPECT_NE(console.find(kInstalled), "") << console.shown();
  EXPECT_EQ(console.find(kConfigFailed), "") << console.shown();
  EXPECT_NE(requests().find("GET /get_app_cliente?"), std::string::npos) << requests();
}

// No answer, a late one or a garbage one: a line that says which, and the game goes on to the
// end of its scenario.
TEST_F(PageServersTest, BadAnswersAreNamedAndTheGameGoesOn) {
  standIn("this is not a configuration");
  ASSERT_GT(port_, 0);
  nettest::RefusingPort refused;
  nettest::RawTcpServer silent([](int, const std::string&) { return false; });
  const std::string refusedOrigin = refused.url("");
  const std::string silentOrigin = silent.url("");
  struct Case {
    std::string query;
    std::string logged;
  } cases[] = {
      {kScenario, kConfigFailed},
      {servers(refusedOrigin) + "&" + kScenario, kConfigFailed + "no answer from " + refusedOrigin +
                                                     "/get_app_cliente?id=7&version=1&" +
                                                     "user=admin: Couldn't connect to server ("},
      {servers(silentOrigin) + "&" + kScenario,
       kConfigFailed + "no answer from " + silentOrigin + "/get_app_cliente?id=7&version=1&" +
           "user=admin: Timeout was reached (Operation timed out after 1000 milliseconds)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    PageConsole console = browser_.open(origin() + "/play/?" + c.query, 120s, {});
    ASSERT_TRUE(console.finished) << console.shown();
    EXPECT_NE(console.find(c.logged), "") << console.shown();
    EXPECT_EQ(console.endStatus(), 0);
  }
}

}  // namespace
