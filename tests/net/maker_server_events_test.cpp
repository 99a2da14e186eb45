// The stand-in's analytics side: installs and house-page events kept in SQLite, counted on
// /stats, and the web pages it serves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "tests/net/maker_server_process.h"
#include "tests/net/pump_until_done.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::percentEncode;
using nettest::kMakerServer;
using nettest::MakerServer;
using testing::HasSubstr;
using testing::Not;

// FRENTE_SOURCE_DIR is a string literal, so the two join at compile time and the server reads the
// pages from the source tree.
constexpr const char* kPages = FRENTE_SOURCE_DIR "/tools/maker-server/pages";

// Each test gets its own folder, which holds the configuration, the database and the log. Members
// are destroyed in reverse order, so the server is stopped before that folder object goes.
class MakerServerEvents : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, so start() is not reached and the test body does not run.
    if (!kMakerServer) GTEST_SKIP() << "FRENTE_MAKER_SERVER is not defined for this build";
    config = dir.write("app_config.json", "{}");
    start();
  }

  // Kept apart from SetUp so that a test can start a second server on the same events.db. Port 0
  // asks the system for a free port, so it is read again on each start, and a restarted server may
  // well answer on a different one.
  void start() {
    server = std::make_unique<MakerServer>(std::vector<std::string>{
        "--port", "0", "--app-config", config.string(), "--db", (dir.path() / "events.db").string(),
        "--pages", kPages, "--log", (dir.path() / "requests.log").string()});
    port = server->port();
    ASSERT_GT(port, 0);
  }

  std::shared_ptr<HttpRequest> fetch(const std::string& target) {
    auto request = client.get("http://127.0.0.1:" + std::to_string(port) + target);
    nettest::pumpUntilDone(client, *request);
    return request;
  }

  // One page event as a house page's script reports it.
  long event(const std::string& kind, const std::string& campaign, const std::string& creative) {
    // Only the campaign and the creative are encoded, since tests pass arbitrary text there. The
    // kind goes in as it is and must already be fit for a URL.
    return fetch("/publi/evento?tipo=" + kind + "&id_campanya=" + percentEncode(campaign) +
                 "&id_recurso=" + percentEncode(creative) +
                 "&id_ubicacion=PorDefecto-Interstitial-720x1080px-1&app_origen=7&pais=ES")
        ->status();
  }

  frente_test::TempFolder dir;
  std::filesystem::path config;
  std::unique_ptr<MakerServer> server;
  int port = -1;
  HttpClient client;
};

TEST_F(MakerServerEvents, InstallsAndPageEventsAreKeptAndCountedAcrossRestarts) {
  auto install = fetch("/analytic-recieve?i=7&n=FrenteParty&p=Android&c=ES&l=es&d=abc&v=1");
  EXPECT_EQ(install->status(), 200);
  EXPECT_EQ(install->text(), "recibido");
  // An install with an empty country is still accepted; it is the row counted under (none) below.
  EXPECT_EQ(fetch("/analytic-recieve?i=7&n=FrenteParty&p=Android&c=&l=nl&d=def&v=1")->text(),
            "recibido");

  // For c1/r1 this makes two impressions and one click, a click rate of 1/2, shown as 50.0 %.
  // c2/r9 gets one impression and no click.
  EXPECT_EQ(event("impresion", "c1", "r1"), 204);
  EXPECT_EQ(event("impresion", "c1", "r1"), 204);
  EXPECT_EQ(event("click", "c1", "r1"), 204);
  EXPECT_EQ(event("impresion", "c2", "r9"), 204);

  // The reset must come first: its destructor waits for the old process to end. The assignment
  // inside start() alone would launch the new server while the old one still had the database
  // open.
  server.reset();
  start();
  std::string stats = fetch("/stats")->text();
  EXPECT_THAT(stats, HasSubstr("<td>c1</td><td>r1</td><td class=\"n\">2</td>"
                               "<td class=\"n\">1</td><td class=\"n\">50.0 %</td>"));
  EXPECT_THAT(stats, HasSubstr("<td>c2</td><td>r9</td><td class=\"n\">1</td>"
                               "<td class=\"n\">0</td>"));
  EXPECT_THAT(stats, HasSubstr("<td>7</td><td>FrenteParty</td><td>ES</td><td class=\"n\">1</td>"));
  EXPECT_THAT(stats, HasSubstr("<td>7</td><td>FrenteParty</td><td>(none)</td>"));
}

TEST_F(MakerServerEvents, BadReportsAreRefusedAndOutsideTextStaysText) {
  // In order: no app number, one that is not a number, one too big for 32 bits (the limit is
  // 2147483647), an unknown event kind, and no kind.
  const char* refused[] = {
      "/analytic-recieve?n=x&d=y",           "/analytic-recieve?i=siete&d=y",
      "/analytic-recieve?i=99999999999&d=y", "/publi/evento?tipo=view&id_campanya=c1",
      "/publi/evento?id_campanya=c1",
  };
  for (const char* target : refused) EXPECT_EQ(fetch(target)->status(), 400) << target;
  EXPECT_EQ(fetch("/analytic-recieve?i=7&d=" + std::string(300, 'x'))->status(), 400);

  // Odd text is stored, not refused. The click sent next must still be counted, which shows that
  // the quoted SQL was kept as data and the table is still there.
  EXPECT_EQ(event("impresion", "<script>alert(1)</script>", "x'); DROP TABLE page_events;--"), 204);
  EXPECT_EQ(event("click", "c3", "r3"), 204);
  std::string stats = fetch("/stats")->text();
  EXPECT_THAT(stats, HasSubstr("&lt;script&gt;alert(1)&lt;/script&gt;"));
  EXPECT_THAT(stats, Not(HasSubstr("<script>alert")));
  EXPECT_THAT(stats, HasSubstr("x&#39;); DROP TABLE page_events;--"));
  EXPECT_THAT(stats, HasSubstr("<td>c3</td>"));
}

TEST_F(MakerServerEvents, ServesThePolicyPagesAndTheEventScriptAndNothingOutsideThePages) {
  for (const char* page : {"admob", "facebook", "quillow", "vantor"}) {
    auto answer = fetch(std::string("/vep/htmls/") + page + "_gdpr.html");
    EXPECT_EQ(answer->status(), 200) << page;
    EXPECT_THAT(answer->text(), HasSubstr("Ads Policy</h1>")) << page;
  }
  EXPECT_EQ(fetch("/vep/css/gdpr.css")->status(), 200);
  EXPECT_THAT(fetch("/privacy_policy.txt")->text(), HasSubstr("PRIVACY POLICY"));
  EXPECT_THAT(fetch("/publi/js/eventos.js")->text(), HasSubstr("enviar_eventos"));
  // Decoded, %2e%2e is .. and %2F is a slash, so both targets try to climb out of the pages
  // folder. Any status but 200 will do.
  EXPECT_NE(fetch("/%2e%2e/CMakeLists.txt")->status(), 200);
  EXPECT_NE(fetch("/vep/..%2F..%2FCMakeLists.txt")->status(), 200);
}

TEST_F(MakerServerEvents, ADatabaseThatCannotBeOpenedStopsTheServer) {
  // A plain file stands where the database's folder should be, so no events.db can be created
  // beneath it.
  auto blocked = dir.write("file", "x");
  MakerServer broken(
      {"--port", "0", "--app-config", config.string(), "--db", (blocked / "events.db").string()});
  EXPECT_EQ(broken.exitCode(), 2);
}

}  // namespace
