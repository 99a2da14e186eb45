// House-ad pages report their impression and clicks to the stand-in through the shared event
// script, in the real web engine, when their address asks for it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/net/http_client.h"
#include "platform/web/web_view.h"
#include "tests/net/maker_server_process.h"
#include "tests/net/pump_until_done.h"
#include "tests/support/game_fixture.h"
#include "tests/support/wait_for.h"

namespace frente_test {
namespace {

using testing::HasSubstr;

// A house page as the web helpers' pages are made: the shared script, and its call to action
// marked for the click report. The link fills the page, so a tap anywhere is a click on it.
constexpr const char* kPage = R"(<!doctype html><html><head><meta charset="utf-8">
<style>html, body { margin: 0; height: 100%; } a { display: block; height: 100%;
background: #FFC93C; }</style></head>
<body><a data-evento="click" href="#jugar">Play</a>
<script src="/publi/js/eventos.js"></script></body></html>)";

class PageEventsTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!nettest::kMakerServer) GTEST_SKIP() << "no stand-in server in this build";
    namespace fs = std::filesystem;
    fs::create_directories(pages.path() / "publi" / "js");
    fs::copy_file(FRENTE_SOURCE_DIR "/tools/maker-server/pages/publi/js/eventos.js",
                  pages.path() / "publi" / "js" / "eventos.js");
    pages.write("publi/prueba.html", kPage);
    auto config = pages.write("app_config.json", "{}");
    server = std::make_unique<nettest::MakerServer>(std::vector<std::string>{
        "--port", "0", "--app-config", config.string(), "--pages", pages.path().string()});
    port = server->port();
    ASSERT_GT(port, 0);
  }

  std::string url(const std::string& target) {
    return "http://127.0.0.1:" + std::to_string(port) + target;
  }

  engine::WebView& open(const std::string& target) {
    auto& view = game.world().CreateObject("webView").AddComponent<engine::WebView>();
    view.Init({nullptr, nullptr, [this](const std::string&) { ++loaded; }});
    view.SetVisibility(true);
    view.Load(url(target));
    return view;
  }

  std::string stats() {
    auto request = client.get(url("/stats"));
    nettest::pumpUntilDone(client, *request);
    return request->text();
  }

  // Frames until the stats page holds `part`; false only when something hangs.
  bool framesUntilStats(const std::string& part) {
    return frente_test::waitFor([&] { return stats().find(part) != std::string::npos; },
                                [this] {
                                  for (int i = 0; i < 10; ++i) game.frame();
                                });
  }

  void tapCentre() {
    engine::Vector2 at = game.canvas().toCanvas(270, 585);
    game.ui().pointer({engine::PointerEvent::Phase::Down, 0, at, 0});
    game.ui().pointer({engine::PointerEvent::Phase::Up, 0, at, 0.05});
  }

  TempFolder pages;
  std::unique_ptr<nettest::MakerServer> server;
  int port = -1;
  GameFixture game;
  engine::HttpClient client;
  int loaded = 0;
};

TEST_F(PageEventsTest, APageThatIsAskedReportsItsImpressionAndClickWithItsContext) {
  // Not asked: the page reports nothing.
  engine::WebView& quiet = open("/publi/prueba.html?id_campanya=silencio&id_recurso=r0");
  ASSERT_TRUE(framesUntilStats("No page has reported yet.")) << "the stats page answers";
  ASSERT_TRUE(frente_test::waitFor([this] { return loaded > 0; }, [this] { game.frame(); }));
  EXPECT_EQ(loaded, 1);
  game.world().Destroy(quiet.gameObject());
  game.frame();

  open(
      "/publi/prueba.html?enviar_eventos=true&app_origen=7&id_campanya=c1&id_recurso=r1"
      "&id_ubicacion=PorDefecto-Interstitial-720x1080px-2&pais=ES&idioma=es");
  ASSERT_TRUE(
      framesUntilStats("<td>c1</td><td>r1</td><td class=\"n\">1</td>"
                       "<td class=\"n\">0</td>"));
  tapCentre();
  EXPECT_TRUE(
      framesUntilStats("<td>c1</td><td>r1</td><td class=\"n\">1</td>"
                       "<td class=\"n\">1</td>"));
  EXPECT_THAT(stats(), testing::Not(HasSubstr("silencio")));
}

}  // namespace
}  // namespace frente_test
